#include "game/match/ui/ResourcesPlayerHUD_View.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/match/Survivalist.h"
#include "game/ui/UIBuilder.h"
#include "game/match/ui/HudStandIn.h"

namespace nk {

const TemplateRegistration ResourcesPlayerHUD_View::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<ResourcesPlayerHUD_View>();
        Build(root, placeholder, TemplatePath, Shape::Element);
        HudStandIn::Fit(root, {{0, 1}, {24, -24}, {330, 84}, "", "icon_coin"});
    }};

void ResourcesPlayerHUD_View::Init(Survivalist& survivalist) {
    Record("Init", {}, {&survivalist});
    _survivalist = &survivalist;
    UIBuilder::Icon(gameObject(), "IconEnergy", "icon_energy", {45, 0}, {60, 60});
    UIBuilder::Label(gameObject(), "TextEnergy", "", 40, {122, 0}, {84, 84}, UIBuilder::BodyColor, TextAnchor::MiddleLeft);
    Update();
}

void ResourcesPlayerHUD_View::Update() {
    Survivalist* survivalist = _survivalist.Get();
    if (!survivalist) return;
    if (nk::Text* coins = HudStandIn::Caption(gameObject())) {
        coins->SetText(std::to_string(static_cast<int>(survivalist->CountCoins.Value())));
        UIBuilder::Place(coins->gameObject(), {-35, 0}, {100, 84});
        coins->SetAlignment(TextAnchor::MiddleLeft);
    }
    if (Transform* energy = transform().Find("TextEnergy"))
        if (auto* text = energy->GetGameObject().GetComponent<nk::Text>())
            text->SetText(std::to_string(static_cast<int>(survivalist->CountEnergy.Value())));
}

}  // namespace nk
