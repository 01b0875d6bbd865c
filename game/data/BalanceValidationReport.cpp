/*
 * Joins the failures with newlines between them and none at the end; an empty report gives an
 * empty string.
 */
#include "game/data/BalanceValidationReport.h"

namespace nk {

std::string BalanceValidationReport::ToString() const {
    std::string text;
    for (const auto& failure : Failures) {
        if (!text.empty()) text += '\n';
        text += failure;
    }
    return text;
}

}  // namespace nk
