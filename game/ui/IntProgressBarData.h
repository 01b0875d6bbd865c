/*
 * Pairs a whole-number progress value with its maximum, both starting at zero.
 */
#pragma once

namespace nk {

struct IntProgressBarData {
    int MaxProgress = 0;
    int CurrentProgress = 0;
};

}  // namespace nk
