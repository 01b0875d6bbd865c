#pragma once
#include <string>

namespace nk {

// A/B test membership, drawn once per install.
struct AB_TestData {
    bool IsDefinitely = false;
    bool IsTestSubject = false;
    // The test group's downloaded night table, kept for later starts.
    std::string AbTestNightBalance;
    bool operator==(const AB_TestData&) const = default;
};

}  // namespace nk
