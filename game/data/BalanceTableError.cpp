/*
 * Builds the message text for the base class and keeps the same address in fields, so a caller
 * need not parse the text.
 */
#include "game/data/BalanceTableError.h"

#include "engine/core/Log.h"

namespace nk {

namespace {
std::string Message(BalanceTable table, int row, int column, const std::string& what) {
    // Row 20 with column -1 gives "nights table, row 20: ..."; column 9 would add ", column 9".
    if (column < 0) return Str(BalanceTableName(table), " table, row ", row, ": ", what);
    return Str(BalanceTableName(table), " table, row ", row, ", column ", column, ": ", what);
}
}  // namespace

BalanceTableError::BalanceTableError(Kind kind, BalanceTable table, int row, int column,
                                     const std::string& what)
    : std::runtime_error(Message(table, row, column, what)),
      _kind(kind),
      _table(table),
      _row(row),
      _column(column) {}

}  // namespace nk
