/*
 * Assembles the bar from child objects and shows the filled part by scaling a pivot. That scale is
 * the only record of the fraction, so anything else that changes it changes what Fraction returns.
 * Create is what sets the pivot the other methods need.
 */
#include "engine/world/WorldHealthBar.h"

#include "engine/core/GameObject.h"
#include "engine/world/SpriteRenderer.h"

namespace nk {
namespace {
constexpr int kBarOrder = 50;
}

WorldHealthBar& WorldHealthBar::Create(Transform& parent, Vector3 localPosition, Vector2 size,
                                       Color fillColor) {
    auto& bar = parent.GetGameObject().AddChild("DisplayHp");
    bar.transform().SetLocalPosition(localPosition);
    auto& back = bar.AddComponent<SpriteRenderer>("hp_bar_back", size, Color::Rgb(30, 30, 36));
    back.SetSortingOrder(kBarOrder);
    back.SetPlaceholder(false);
    auto& pivot = bar.AddChild("FillPivot");
    pivot.transform().SetLocalPosition({-size.x * 0.5f, 0, 0});
    auto& fill = pivot.AddChild("Fill");
    // Undoes the pivot's offset at full scale. With width 2 the pivot sits at -1; at fraction 0.5
    // the fill is 1 wide and centred at -0.5, so it spans -1 to 0.
    fill.transform().SetLocalPosition({size.x * 0.5f, 0, 0});
    auto& fillSprite =
        fill.AddComponent<SpriteRenderer>("hp_bar_fill", Vector2{size.x, size.y * 0.7f}, fillColor);
    fillSprite.SetSortingOrder(kBarOrder + 1);
    fillSprite.SetPlaceholder(false);
    auto& component = bar.AddComponent<WorldHealthBar>();
    component._pivot = &pivot;
    return component;
}

Transform& WorldHealthBar::Fill() const {
    return _pivot->transform();
}

float WorldHealthBar::Fraction() const {
    return _pivot->transform().LocalScale().x;
}

void WorldHealthBar::SetFraction(float fraction) {
    // Above 1 the fill would stick out past the background, and below 0 it would flip to the left.
    float f = Clamp01(fraction);
    _pivot->transform().SetLocalScale({f, 1});
}

}  // namespace nk
