#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace nk {

class Transform;

// A hit-point bar in the world: a background sprite and, on a pivot at its left edge, a fill
// sprite. The pivot's x scale is the filled part, so the fill shrinks towards the left.
//
//   Bar (WorldHealthBar, SpriteRenderer "hp_bar_back")
//     FillPivot            <- Fill(): scale x = filled part
//       Fill (SpriteRenderer "hp_bar_fill")
class WorldHealthBar : public Component {
public:
    static WorldHealthBar& Create(Transform& parent, Vector3 localPosition, Vector2 size,
                                  Color fillColor = Color::Rgb(214, 64, 64));

    Transform& Fill() const;
    float Fraction() const;
    // Clamped to 0..1.
    void SetFraction(float fraction);

private:
    Ref<GameObject> _pivot;
};

}  // namespace nk
