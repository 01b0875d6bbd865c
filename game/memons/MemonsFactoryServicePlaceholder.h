#pragma once
#include "game/memons/IMemonsFactoryService.h"

namespace nk {

// Stands in until the service is built; does nothing.
class MemonsFactoryServicePlaceholder final : public IMemonsFactoryService {};

}  // namespace nk
