#pragma once
#include <stdexcept>
#include <string>

#include "game/data/BalanceTable.h"

namespace nk {

// A failed cell lookup: the address is beyond the table, or the cell does not hold what the
// reader needs. Nothing is defaulted; the message names the table, row and column.
class BalanceTableError : public std::runtime_error {
public:
    enum class Kind { Range, Format };

    BalanceTableError(Kind kind, BalanceTable table, int row, int column, const std::string& what);

    Kind ErrorKind() const { return _kind; }
    BalanceTable Table() const { return _table; }
    int Row() const { return _row; }
    int Column() const { return _column; }

private:
    Kind _kind;
    BalanceTable _table;
    int _row;
    int _column;
};

}  // namespace nk
