#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace nk {

// The small rich-text subset of labels: <color=#RRGGBB> (or #RRGGBBAA, or a colour name),
// <b>, <size=N>, each closed by its end tag. Anything else stays as written.
class RichText {
public:
    struct Run {
        std::string text;
        std::optional<Color> color;
        bool bold = false;
        float size = 0;  // 0: the label's own size
        bool operator==(const Run&) const = default;
    };

    // Splits text into runs of one style; without rich text the whole text is one run.
    static std::vector<Run> Parse(const std::string& text, bool rich = true);
    // The text with the tags taken out.
    static std::string Strip(const std::string& text);
    // "#RRGGBB", "#RRGGBBAA" or a name (white, black, red, green, blue, yellow, orange, grey, ...).
    static std::optional<Color> ParseColor(const std::string& value);
};

}  // namespace nk
