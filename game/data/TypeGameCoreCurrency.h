#pragma once

namespace nk {
// The currencies of a night.
enum class TypeGameCoreCurrency { Coin = 0, Energy = 1 };
}  // namespace nk
