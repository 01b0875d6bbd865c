#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace nk {

class CombaterInArea;

// One shot in flight: it flies on game time and lands its damage on the area it was aimed at,
// on whatever life record that area holds when it arrives.
class BulletCombat final : public Component {
public:
    // Makes the bullet at the start position; it lands `durationMicros` of game time after
    // `departMicros`. With no target it removes itself.
    static BulletCombat* Create(Vector3 startPosition, int damage, CombaterInArea* target, int numberMemonShutter,
                                int64_t departMicros, int64_t durationMicros);

    void Update() override;
    float _randomOffsetKoef = 0.7f;

private:
    void Arrive();

    Ref<CombaterInArea> _target;
    Vector3 _start, _aim;
    int _damage = 0;
    int64_t _departMicros = 0, _arriveMicros = 0;
};

}  // namespace nk
