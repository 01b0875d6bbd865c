/*
 * Shows a survivalist's coins and energy as two counters side by side. Build lays the view out on
 * an object, at the HUD size from the template or at a size chosen by the caller, and Init then
 * ties each label to its value through a subscription that the view holds.
 */
#include "game/match/ui/ResourcesPlayerHUD_View.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/match/Survivalist.h"
#include "game/ui/UIBuilder.h"

namespace nk {

namespace {
constexpr Vector2 kHudSize{420, 96};
}

// In the HUD: the upper left corner, clear of the house.
const TemplateRegistration ResourcesPlayerHUD_View::_template{
    TemplatePath, [](GameObject& root) {
        root.AddComponent<RectTransform>().Place({0, 1}, {24, -24}, kHudSize, {0, 1});
        Build(root, kHudSize);
    }};

ResourcesPlayerHUD_View& ResourcesPlayerHUD_View::Build(GameObject& root, Vector2 size) {
    auto& view = root.AddComponent<ResourcesPlayerHUD_View>();
    auto& back = root.AddComponent<Image>("ui_panel", Color::Rgb(20, 16, 34, 200));
    back.SetRaycastTarget(false);
    const float half = size.x / 2, icon = size.y * 0.66f;
    // x is the middle of the counter's half. For the 420 by 96 HUD, half is 210 and icon 63.36:
    // the coins icon starts 10 in from the left edge, its label follows after a gap of 5 and ends
    // 5 short of the centre.
    auto counter = [&](const char* name, const char* sprite, float x) -> Text& {
        UIBuilder::Icon(root, std::string("Icon") + name, sprite, {x - half / 2 + icon / 2 + 10, 0}, {icon, icon});
        auto& label = UIBuilder::Label(root, std::string("Count") + name + "Text", "0", size.y * 0.46f,
                                       {x + icon / 2 + 5, 0}, {half - icon - 20, size.y}, UIBuilder::BodyColor,
                                       TextAnchor::MiddleLeft);
        label.SetBold(true);
        return label;
    };
    view.CountCoinsText = &counter("Coins", "icon_coin", -half / 2);
    view.CountEnergyText = &counter("Energy", "icon_energy", half / 2);
    return view;
}

std::string ResourcesPlayerHUD_View::Format(float value) {
    char buffer[32];
    // to_chars writes the shortest digits that read back as the same float, ignores the locale and
    // adds no terminator, so the string must end at result.ptr.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general);
    return std::string(buffer, result.ptr);
}

void ResourcesPlayerHUD_View::Init(Survivalist& survivalist) {
    _subCoins = survivalist.CountCoins.Subscribe([this](const float& value) {
        if (Text* text = CountCoinsText.Get()) text->SetText(Format(value));
    });
    _subEnergy = survivalist.CountEnergy.Subscribe([this](const float& value) {
        if (Text* text = CountEnergyText.Get()) text->SetText(Format(value));
    });
}

void ResourcesPlayerHUD_View::OnDestroy() {
    // Both callbacks capture this, so they must be cut off before the view is gone.
    _subCoins.Dispose();
    _subEnergy.Dispose();
}

}  // namespace nk
