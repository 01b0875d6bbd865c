#pragma once
#include "engine/tween/Tween.h"

namespace nk {

class NavMeshAgent;
class Transform;

// The stand-in for a walk animation: while the agent moves faster than walkingSqrSpeed (squared
// speed), the skin rocks by tiltDegrees either side; standing, it is upright. `walking` keeps
// the state between calls, `tween` the rocking.
void UpdateWalkWobble(const NavMeshAgent& agent, Transform& skin, float walkingSqrSpeed, float tiltDegrees,
                      bool& walking, Tween& tween);

}  // namespace nk
