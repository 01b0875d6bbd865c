#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nk {

using StringGrid = std::vector<std::vector<std::string>>;
using FloatGrid = std::vector<std::vector<float>>;

// The balance tables' text format: rows split at every line feed, cells at every comma, no
// quoting and no trimming, so a carriage return stays at the end of a row's last cell.
class CsvTable {
public:
    static StringGrid ParseStringGrid(std::string_view text);
    // Every cell as a float; a cell that does not parse (an empty one included) reads 0.
    static FloatGrid ParseFloatGrid(std::string_view text);

    // Float in the invariant style whatever the process locale: white space around, a leading
    // sign, "." as the decimal point, an exponent; nothing else (no thousands separator, no
    // infinities). Empty when the text is not such a number.
    static std::optional<float> TryParseFloat(std::string_view text);
    // Strict integer: optional white space around an optional sign and decimal digits.
    static std::optional<int> TryParseInt(std::string_view text);
    // True for an empty cell or one holding only white space (a carriage return, say).
    static bool IsBlank(std::string_view text);
    // int(value) truncated toward zero, clamped to the int range instead of overflowing.
    static int TruncateToInt(float value);
    static std::vector<std::string> Split(std::string_view text, char separator);
};

}  // namespace nk
