/*
 * Splits table text into grids and converts single cells to numbers without consulting the locale.
 * The grid parsers build on Split, and the number parsers trim first, strip one plus, then require
 * from_chars to consume the whole rest. A failed parse gives an empty optional, which only the
 * float grid turns into 0.
 */
#include "game/data/CsvTable.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace nk {

namespace {
bool IsWhite(char c) {
    // The range from tab to carriage return also covers line feed, vertical tab and form feed.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
    return text;
}

// from_chars takes a leading minus but no plus; strip one plus so "+5" and "5" read alike.
bool StripPlus(std::string_view& text) {
    if (text.empty() || text.front() != '+') return true;
    text.remove_prefix(1);
    // Refuses a lone "+" and double signs such as "+-5", which from_chars would otherwise read as
    // -5.
    return !text.empty() && text.front() != '+' && text.front() != '-';
}
}  // namespace

std::vector<std::string> CsvTable::Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            // The rest is added even when empty, so n separators give n + 1 pieces: "a,,b," gives
            // "a", "", "b", "". Text ending in a line feed thus gets a last row with one empty
            // cell.
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

StringGrid CsvTable::ParseStringGrid(std::string_view text) {
    StringGrid grid;
    for (const auto& line : Split(text, '\n')) grid.push_back(Split(line, ','));
    return grid;
}

FloatGrid CsvTable::ParseFloatGrid(std::string_view text) {
    FloatGrid grid;
    for (const auto& line : Split(text, '\n')) {
        std::vector<float> row;
        for (const auto& cell : Split(line, ',')) row.push_back(TryParseFloat(cell).value_or(0.0f));
        grid.push_back(std::move(row));
    }
    return grid;
}

std::optional<float> CsvTable::TryParseFloat(std::string_view text) {
    text = Trim(text);
    if (!StripPlus(text) || text.empty()) return std::nullopt;
    float value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // from_chars accepts "inf" and "nan", hence the finite check; the end check rejects "12abc".
    if (ec != std::errc{} || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> CsvTable::TryParseInt(std::string_view text) {
    text = Trim(text);
    if (!StripPlus(text) || text.empty()) return std::nullopt;
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
    // "5.0" fails because parsing stops at the point; a number beyond the int range fails through
    // ec.
    if (ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

bool CsvTable::IsBlank(std::string_view text) {
    return Trim(text).empty();
}

int CsvTable::TruncateToInt(float value) {
    // NaN would pass both range checks below and reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    // As a double the int limits are exact; as a float the maximum would round up to 2147483648.
    // So -2.7 gives -2 and 3e9 gives 2147483647.
    double truncated = std::trunc(static_cast<double>(value));
    if (truncated >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (truncated <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(truncated);
}

}  // namespace nk
