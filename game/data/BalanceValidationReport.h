#pragma once
#include <string>
#include <vector>

namespace nk {

// What a balance check found: one line per failing cell, each naming its table, row and column.
class BalanceValidationReport {
public:
    std::vector<std::string> Failures;

    bool IsValid() const { return Failures.empty(); }
    void Add(std::string failure) { Failures.push_back(std::move(failure)); }
    // Every failure on its own line.
    std::string ToString() const;
};

}  // namespace nk
