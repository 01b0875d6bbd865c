/*
 * Draws a health bar by resizing and shifting one fill object inside a fixed background. Create
 * builds and links the parts, and UpdateValue then sets the fill from the current and maximum
 * health.
 */
#include "game/match/DisplayHp.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/world/SpriteRenderer.h"

namespace nk {

DisplayHp& DisplayHp::Create(Transform& parent, Vector3 localPosition, Vector2 size, Color fillColor) {
    GameObject& bar = parent.GetGameObject().AddChild("DisplayHp");
    bar.transform().SetLocalPosition(localPosition);
    // The size is applied to the parent, so inside it the bar is always 1 wide and UpdateValue
    // needs no knowledge of the real width.
    bar.transform().SetLocalScale(size);
    auto& display = bar.AddComponent<DisplayHp>();
    GameObject& back = bar.AddChild("Back");
    auto& backSprite = back.AddComponent<SpriteRenderer>("hp_bar_back", Vector2{1, 1}, Color::Rgb(30, 24, 28, 220));
    backSprite.SetSortingOrder(40);
    backSprite.SetPlaceholder(false);
    GameObject& fill = bar.AddChild("Fill");
    fill.transform().SetLocalPosition({0, 0, -0.01f});
    auto& fillSprite = fill.AddComponent<SpriteRenderer>("hp_bar_fill", Vector2{1, 1}, fillColor);
    fillSprite.SetSortingOrder(41);
    fillSprite.SetPlaceholder(false);
    display.SetFill(fill);
    return display;
}

void DisplayHp::SetFill(GameObject& fill) {
    _fill = &fill;
}

Transform* DisplayHp::Fill() const {
    GameObject* fill = _fill.Get();
    return fill ? &fill->transform() : nullptr;
}

void DisplayHp::UpdateValue(int maxHp, int currentHp) {
    Transform* fill = Fill();
    if (!fill) return;
    // A bar with no maximum has nothing to show (and no division by zero).
    float r = maxHp > 0 ? static_cast<float>(currentHp) / static_cast<float>(maxHp) : 0.0f;
    // Health above the maximum shows a full bar and negative health an empty one.
    r = std::clamp(r, 0.0f, 1.0f);
    Vector3 position = fill->LocalPosition();
    // Half the missing width is taken off to the left so that the left edge stays put. With 30 of
    // 120 health r is 0.25, the centre is -0.375 and the fill covers -0.5 to -0.25.
    position.x = r * 0.5f - 0.5f;
    fill->SetLocalPosition(position);
    Vector2 scale = fill->LocalScale();
    scale.x = r;
    fill->SetLocalScale(scale);
}

}  // namespace nk
