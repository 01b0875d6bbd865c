/*
 * Parses numeric option values strictly and holds one process-wide set of launch options. Whole
 * and Seconds drop one leading plus, convert with from_chars and accept only when the conversion
 * used the whole text and the value lies within min and max, both inclusive. A refused value goes
 * to Range for the message, with IsNumber choosing between its two wordings.
 */
#include "engine/driver/LaunchOptions.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <system_error>

namespace nk {

LaunchOptions& LaunchOptions::Current() {
    static LaunchOptions options;
    return options;
}

namespace OptionValue {
namespace {

// A leading '+' is a sign people type; from_chars does not take it.
std::string_view WithoutPlus(std::string_view text) {
    return !text.empty() && text[0] == '+' ? text.substr(1) : text;
}

// Whether the text reads as a number of any kind, even one too big for a double.
bool IsNumber(std::string_view text) {
    text = WithoutPlus(text);
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reports 1e999 as out of range yet still moves end past it, so only
    // invalid_argument counts as not a number; trailing text, as in 12x, leaves end short.
    return !text.empty() && ec != std::errc::invalid_argument && end == text.data() + text.size();
}

template <typename Number>
std::string Range(std::string_view option, std::string_view text, std::string_view what, Number min,
                  Number max, std::string_view note, bool isNumber) {
    std::ostringstream out;
    // The stream's default of six digits would print a double limit of 1234567 as 1.23457e+06.
    out.precision(15);
    if (isNumber)
        out << option << " must be " << what << " from " << min << " to " << max;
    else
        out << option << ": not a number (\"" << text << "\"); it must be " << what << " from " << min
            << " to " << max;
    if (!note.empty()) out << " (" << note << ")";
    if (isNumber) out << ", not \"" << text << "\"";
    return out.str();
}

}  // namespace

std::optional<uint64_t> Whole(std::string_view option, std::string_view text, uint64_t min, uint64_t max,
                              std::string& error, std::string_view what, std::string_view note) {
    const std::string_view digits = WithoutPlus(text);
    uint64_t value = 0;
    // An unsigned from_chars takes no minus and stops at a point, so -1 and 1.5 fail here, though
    // IsNumber still accepts them and the message gives the range.
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (!digits.empty() && ec == std::errc() && end == digits.data() + digits.size() && value >= min &&
        value <= max)
        return value;
    error = Range(option, text, what, min, max, note, IsNumber(text));
    return std::nullopt;
}

std::optional<double> Seconds(std::string_view option, std::string_view text, double min, double max,
                              std::string& error) {
    const std::string_view number = WithoutPlus(text);
    double value = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (!number.empty() && ec == std::errc() && end == number.data() + number.size() &&
        std::isfinite(value) && value >= min && value <= max)
        return value;
    error = Range(option, text, "a number of seconds", min, max, {}, IsNumber(text));
    return std::nullopt;
}

}  // namespace OptionValue
}  // namespace nk
