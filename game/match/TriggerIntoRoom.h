#pragma once
#include "engine/core/Component.h"

namespace nk {

// Marks a collider as the inside of a room for bosses: a boss is "into room" while its own
// trigger touches one.
class TriggerIntoRoom final : public Component {};

}  // namespace nk
