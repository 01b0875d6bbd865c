/*
 * Holds one flag, true by default, with comparison by value.
 */
#pragma once

namespace nk {

struct CheckingFirstStartInGameData {
    bool IsFirstStartForAds = true;
    bool operator==(const CheckingFirstStartInGameData&) const = default;
};

}  // namespace nk
