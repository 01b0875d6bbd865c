#pragma once
#include <string>

#include "game/data/BalanceTable.h"
#include "game/data/BalanceTableTexts.h"
#include "game/data/BalanceValidationReport.h"

namespace nk {

class TextAssetsStaticData;

// Checks a set of balance tables before the game reads them: every cell the game looks up, for
// every building kind and level up to its last level, every level a boss can reach, every
// night and every other-balance cell read by a service, must exist and parse. Float cells are
// checked strictly here even though play would read a malformed one as 0, so a broken download
// (an error page, a cut-off file) is refused instead of turning prices into zeros.
class BalanceTableValidator {
public:
    static constexpr int CountNights = 15;

    static BalanceValidationReport Validate(const BalanceTableTexts& texts);
    // The set the static data would read with this one table replaced by a downloaded candidate.
    static BalanceValidationReport ValidateReplacement(const TextAssetsStaticData& current,
                                                       BalanceTable table, const std::string& candidate);
};

}  // namespace nk
