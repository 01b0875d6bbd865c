#pragma once
#include "game/match/IGameCoreService.h"

namespace nk {

// Stands in until the service is built; does nothing.
class GameCoreServicePlaceholder final : public IGameCoreService {};

}  // namespace nk
