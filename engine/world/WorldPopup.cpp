/*
 * Builds the popup's object tree and keeps references to the parts a caller will change. The
 * accessors use those references unchecked, so they need a popup made by Create whose parts still
 * exist. Icon and text both hang under the panel, so moving it carries them along while the root
 * keeps its place.
 */
#include "engine/world/WorldPopup.h"

#include "engine/core/GameObject.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldText.h"

namespace nk {
namespace {
constexpr int kPopupOrder = 60;
}

WorldPopup& WorldPopup::Create(Transform& parent, Vector3 localPosition) {
    auto& root = parent.GetGameObject().AddChild("Popup");
    root.transform().SetLocalPosition(localPosition);
    auto& panel = root.AddChild("Panel");
    auto& icon = panel.AddChild("Icon");
    // The 0.4 wide icon spans -0.55 to -0.15, left of the text's centre at 0.2.
    icon.transform().SetLocalPosition({-0.35f, 0, 0});
    auto& iconSprite = icon.AddComponent<SpriteRenderer>("icon_coin", Vector2{0.4f, 0.4f});
    iconSprite.SetSortingOrder(kPopupOrder);
    auto& text = panel.AddChild("Text");
    text.transform().SetLocalPosition({0.2f, 0, 0});
    // Starts empty; the caller fills it through Label.
    auto& label = text.AddComponent<WorldText>("", 0.4f, Color::Rgb(255, 230, 120));
    label.SetSortingOrder(kPopupOrder + 1);
    auto& popup = root.AddComponent<WorldPopup>();
    popup._panel = &panel;
    popup._icon = &iconSprite;
    popup._label = &label;
    return popup;
}

Transform& WorldPopup::Panel() const {
    return _panel->transform();
}
SpriteRenderer& WorldPopup::Icon() const {
    return *_icon;
}
WorldText& WorldPopup::Label() const {
    return *_label;
}

}  // namespace nk
