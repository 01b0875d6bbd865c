#pragma once
#include <string>
#include <vector>

#include "game/data/BalanceTable.h"
#include "game/data/CsvTable.h"

namespace nk {

// Checked cell reads on parsed grids: an address beyond the grid, or a cell that is not the
// integer a reader needs, throws a BalanceTableError naming the table, row and column.
class BalanceCells {
public:
    static const std::vector<std::string>& Row(const StringGrid& grid, BalanceTable table, int row);
    static const std::string& Text(const StringGrid& grid, BalanceTable table, int row, int column);
    static int Int(const StringGrid& grid, BalanceTable table, int row, int column);
    static float Float(const FloatGrid& grid, BalanceTable table, int row, int column);

    // A cell of a row already taken from the grid; row is only for the message.
    static const std::string& InRow(const std::vector<std::string>& cells, BalanceTable table, int row,
                                    int column);
    // Parses one piece of a cell (a part of "1-1-2", say) as a strict integer.
    static int ParseInt(const std::string& text, BalanceTable table, int row, int column);
    // A cell as messages show it: quoted, cut short, control characters escaped.
    static std::string Quote(const std::string& text);
};

}  // namespace nk
