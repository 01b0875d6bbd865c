#pragma once
#include "game/online/AdapterAnalyticsService.h"

namespace nk {

// The adapter's earlier name, still used by tests written before the back ends existed.
using AdapterAnalyticsServicePlaceholder = AdapterAnalyticsService;

}  // namespace nk
