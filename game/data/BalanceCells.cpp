/*
 * Reads cells of parsed grids and throws a BalanceTableError for a bad address or a non-integer.
 * Text and Float check the row first and then the column, so a missing row is told apart from a
 * short one. Int passes the text it finds on to ParseInt. The references returned point into the
 * caller's grid or row and last no longer than it does.
 */
#include "game/data/BalanceCells.h"

#include "engine/core/Log.h"
#include "game/data/BalanceTableError.h"

namespace nk {

namespace {
template <typename Grid>
const auto& CheckedRow(const Grid& grid, BalanceTable table, int row) {
    // Column -1 marks a failure of the whole row, so the message leaves the column out.
    if (row < 0 || row >= static_cast<int>(grid.size()))
        throw BalanceTableError(BalanceTableError::Kind::Range, table, row, -1,
                                Str("no such row (the table has ", grid.size(), " rows)"));
    return grid[static_cast<size_t>(row)];
}

template <typename Cells>
const auto& CheckedCell(const Cells& cells, BalanceTable table, int row, int column) {
    // Rows can differ in length, so the column is checked against this row's own size.
    if (column < 0 || column >= static_cast<int>(cells.size()))
        throw BalanceTableError(BalanceTableError::Kind::Range, table, row, column,
                                Str("no such column (the row has ", cells.size(), " cells)"));
    return cells[static_cast<size_t>(column)];
}

}  // namespace

// Cells come from downloads too: keep what a message quotes short and printable.
std::string BalanceCells::Quote(const std::string& text) {
    std::string out = "\"";
    // The limit counts source bytes: 40 are shown whole, while 41 show the first 40 and then
    // "...".
    for (size_t i = 0; i < text.size() && i < 40; ++i) {
        char c = text[i];
        if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (static_cast<unsigned char>(c) < 0x20)
            out += '?';
        else
            out += c;
    }
    if (text.size() > 40) out += "...";
    return out + "\"";
}

const std::vector<std::string>& BalanceCells::Row(const StringGrid& grid, BalanceTable table, int row) {
    return CheckedRow(grid, table, row);
}

const std::string& BalanceCells::Text(const StringGrid& grid, BalanceTable table, int row, int column) {
    return CheckedCell(CheckedRow(grid, table, row), table, row, column);
}

int BalanceCells::Int(const StringGrid& grid, BalanceTable table, int row, int column) {
    return ParseInt(Text(grid, table, row, column), table, row, column);
}

float BalanceCells::Float(const FloatGrid& grid, BalanceTable table, int row, int column) {
    return CheckedCell(CheckedRow(grid, table, row), table, row, column);
}

const std::string& BalanceCells::InRow(const std::vector<std::string>& cells, BalanceTable table, int row,
                                       int column) {
    return CheckedCell(cells, table, row, column);
}

int BalanceCells::ParseInt(const std::string& text, BalanceTable table, int row, int column) {
    auto value = CsvTable::TryParseInt(text);
    // This tests whether a value is present, not its size, so a cell of 0 passes.
    if (!value)
        throw BalanceTableError(BalanceTableError::Kind::Format, table, row, column,
                                Str("cell ", Quote(text), " is not an integer"));
    return *value;
}

}  // namespace nk
