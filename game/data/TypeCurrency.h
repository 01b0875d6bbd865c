#pragma once

namespace nk {
// The spendable currencies of the menu.
enum class TypeCurrency { Attempt = 0, Rubies = 1, SkipAds = 2, CardsBoss = 3 };
}  // namespace nk
