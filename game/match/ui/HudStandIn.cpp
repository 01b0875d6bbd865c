/*
 * Lays out a small HUD piece from a place description and finds its parts by name. Fit positions
 * the root, adds an icon if one is named, and gives the caption the width left beside icon and
 * close button. A piece without a caption or close button skips that step.
 */
#include "game/match/ui/HudStandIn.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UIBuilder.h"

namespace nk {

namespace {
constexpr float kCloseSize = 40;
}

void HudStandIn::Fit(GameObject& root, const HudPlace& place) {
    if (auto* rect = root.GetComponent<RectTransform>()) rect->Place(place.anchor, place.offset, place.size, place.anchor);
    // For a size of 300 x 100 the icon is 80 wide, centred in the 100 x 100 square at the left
    // end.
    const float iconSize = place.icon.empty() ? 0 : place.size.y * 0.8f;
    if (!place.icon.empty())
        UIBuilder::Icon(root, "Icon", place.icon, {-place.size.x / 2 + place.size.y / 2, 0}, {iconSize, iconSize});
    if (nk::Text* caption = Caption(root)) {
        caption->SetText(place.caption);
        // A height of 80 gives a font size of 33.6; a height of 100 would give 42 and is held at
        // 40.
        caption->SetFontSize(std::min(place.size.y * 0.42f, 40.0f));
        // the caption fills what the icon and the close button leave
        const float left = iconSize > 0 ? place.size.y : 10;
        const float width = std::max(place.size.x - left - kCloseSize, 10.0f);
        // For 300 x 100 with an icon, left is 100, width is 160 and the centre lies at -150 + 100
        // + 80 = 30.
        UIBuilder::Place(caption->gameObject(), {-place.size.x / 2 + left + width / 2, 0}, {width, place.size.y});
    }
    if (Transform* close = root.transform().Find("ButtonClose")) {
        UIBuilder::Place(close->GetGameObject(), {place.size.x / 2 - kCloseSize / 2, place.size.y / 2 - kCloseSize / 2},
                         {kCloseSize, kCloseSize});
        // a HUD piece is no window: its close button stays a quiet mark in the corner
        if (auto* image = close->GetGameObject().GetComponent<Image>()) image->SetColor(Color::Rgb(222, 61, 96, 110));
        for (auto* label : close->GetGameObject().GetComponentsInChildren<nk::Text>()) {
            label->SetFontSize(18);
            label->SetColor(Color::Rgb(255, 255, 255, 150));
        }
    }
}

nk::Text* HudStandIn::Caption(GameObject& root) {
    Transform* title = root.transform().Find("TextTitle");
    return title ? title->GetGameObject().GetComponent<nk::Text>() : nullptr;
}

Image* HudStandIn::Icon(GameObject& root) {
    Transform* icon = root.transform().Find("Icon");
    return icon ? icon->GetGameObject().GetComponent<Image>() : nullptr;
}

std::string HudStandIn::Clock(int seconds) {
    seconds = std::max(seconds, 0);
    const int s = seconds % 60;
    // Minutes do not roll over into hours: 65 gives 1:05 and 3600 gives 60:00.
    return std::to_string(seconds / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

}  // namespace nk
