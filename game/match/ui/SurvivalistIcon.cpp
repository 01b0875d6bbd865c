#include "game/match/ui/SurvivalistIcon.h"

#include <cctype>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/EnumNames.h"
#include "game/match/Survivalist.h"
#include "game/match/ui/HudStandIn.h"

namespace nk {

const TemplateRegistration SurvivalistIcon::_template{
    TemplatePath, [](GameObject& root) {
        auto& placeholder = root.AddComponent<SurvivalistIcon>();
        Build(root, placeholder, TemplatePath, Shape::Element);
        HudStandIn::Fit(root, {{0, 0.5f}, {0, 0}, {120, 120}, "", "survivalist"});
    }};

void SurvivalistIcon::Run(Survivalist& survivalist, GameCoreCamera* gameCoreCamera) {
    Record("Run", {}, {&survivalist, gameCoreCamera});
    std::string name = EnumNames::Name(survivalist.GetSurvivalistType());
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (Image* icon = HudStandIn::Icon(gameObject())) icon->SetSprite("survivalist_" + name);
    // the n-th portrait of the group, from the left
    const int index = transform().SiblingIndex();
    if (auto* rect = gameObject().GetComponent<RectTransform>())
        rect->Place({0, 0.5f}, {10.0f + 130.0f * static_cast<float>(index), 0}, {120, 120}, {0, 0.5f});
}

}  // namespace nk
