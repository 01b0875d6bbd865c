/*
 * Rocks a skin while its agent walks, acting only when walking starts or stops so the tween is not
 * restarted on every call.
 */
#include "game/match/WalkWobble.h"

#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/tween/Tweens.h"

namespace nk {

void UpdateWalkWobble(const NavMeshAgent& agent, Transform& skin, float walkingSqrSpeed, float tiltDegrees,
                      bool& walking, Tween& tween) {
    const bool now = agent.Velocity().SqrLength() > walkingSqrSpeed;
    if (now == walking) return;
    walking = now;
    tween.Kill();
    if (now) {
        // Starting at one extreme makes the swing even: 15 goes to -15 in one second and back in
        // the next.
        skin.SetLocalRotation(tiltDegrees);
        tween = Tweens::LocalRotate(skin, -tiltDegrees, 1.0f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    } else {
        skin.SetLocalRotation(0);
    }
}

}  // namespace nk
