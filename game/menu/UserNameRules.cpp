/*
 * Checks a user name by trimming its end spaces, decoding the rest as UTF-8 and testing each code
 * point. Check runs the steps in order and reports the first rule broken: empty, then malformed or
 * control characters, then too long.
 */
#include "game/menu/UserNameRules.h"

#include <cstdint>

namespace nk {
namespace {
// The code points of UTF-8 text; false when the bytes are not well-formed UTF-8.
template <typename F>
bool ForEachCodePoint(const std::string& text, F&& each) {
    // The lead byte gives the sequence length and its first bits; each following byte adds six
    // more. E2 82 AC starts with 0x2, becomes 0x82, then 0x20AC.
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        uint32_t cp = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            cp = lead & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused here, before the loop below could
        // read past it.
        if (i + static_cast<size_t>(extra) >= text.size() && extra > 0) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (next & 0x3F);
        }
        // overlong forms, surrogates and values past the last code point are not text
        static constexpr uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        // kLeast is indexed by the number of extra bytes: C0 80 decodes to 0, below 0x80, so it is
        // refused.
        if (cp < kLeast[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
        each(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

bool IsControl(uint32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029 ||
           (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}
}  // namespace

std::string UserNameRules::Trim(const std::string& name) {
    const size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    const size_t last = name.find_last_not_of(' ');
    return name.substr(first, last - first + 1);
}

std::optional<int> UserNameRules::Check(const std::string& name) {
    const std::string trimmed = Trim(name);
    if (trimmed.empty()) return EmptyTextId;
    int count = 0;
    bool control = false;
    if (!ForEachCodePoint(trimmed, [&](uint32_t cp) {
            ++count;
            if (IsControl(cp)) control = true;
        }))
        return ControlCharactersTextId;
    if (control) return ControlCharactersTextId;
    // The count is in code points, not bytes, so 16 two-byte letters pass although they fill 32
    // bytes.
    if (count > MaxCharacters) return TooLongTextId;
    return std::nullopt;
}

}  // namespace nk
