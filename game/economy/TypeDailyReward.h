/*
 * Gives the kinds of daily reward explicit, fixed numbers.
 */
#pragma once

namespace nk {

enum class TypeDailyReward { Rubies = 0, SkipAds = 1, CardsBoss = 2, Attempts = 3 };

}  // namespace nk
