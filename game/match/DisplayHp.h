#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace nk {

class GameObject;
class Transform;

// A hit-point bar above a door or a boss: the fill is 1 unit wide in the bar's space and shrinks
// towards its left end.
//
//   DisplayHp (DisplayHp; scaled to the bar's size)
//     Back (SpriteRenderer "hp_bar_back")
//     Fill (SpriteRenderer "hp_bar_fill")   <- _fill
class DisplayHp final : public Component {
public:
    // Builds a bar under parent at the local position, size world units across.
    static DisplayHp& Create(Transform& parent, Vector3 localPosition, Vector2 size = {1.2f, 0.16f},
                             Color fillColor = Color::Rgb(214, 64, 64));

    void SetFill(GameObject& fill);
    Transform* Fill() const;

    // The filled part is currentHp / maxHp, clamped to 0..1 (a bar with no maximum is empty).
    void UpdateValue(int maxHp, int currentHp);

private:
    Ref<GameObject> _fill;
};

}  // namespace nk
