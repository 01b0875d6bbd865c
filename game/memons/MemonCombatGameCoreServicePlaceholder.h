#pragma once

namespace nk {

// The arena set-up and result; stands in until the arena is built.
class MemonCombatGameCoreServicePlaceholder {};

}  // namespace nk
