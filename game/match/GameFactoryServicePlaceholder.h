#pragma once
#include "game/match/IGameFactoryService.h"

namespace nk {

// Stands in until the service is built; does nothing.
class GameFactoryServicePlaceholder final : public IGameFactoryService {};

}  // namespace nk
