/*
 * Splits marked-up text into runs of one style in a single left-to-right scan. A stack holds the
 * nesting: an opening tag pushes a copy of the current style with one property changed, and an end
 * tag pops the top. Pending text must be flushed before the stack changes, because flush takes its
 * style from the top. Strip joins the text of the same runs, so it removes just the tags that
 * Parse accepts.
 */
#include "engine/ui/RichText.h"

#include <cstdlib>

namespace nk {
namespace {
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct Style {
    std::optional<Color> color;
    bool bold = false;
    float size = 0;
};
}  // namespace

std::optional<Color> RichText::ParseColor(const std::string& value) {
    if (!value.empty() && value[0] == '#') {
        // A '#' and three or four digit pairs; the odd length also keeps value[i + 2] in range
        // below.
        if (value.size() != 7 && value.size() != 9) return std::nullopt;
        int channels[4] = {255, 255, 255, 255};
        // In #FF8000 the pair at i = 2 is "80", so channel 1 becomes 8 * 16 + 0 = 128. With six
        // digits alpha stays 255.
        for (size_t i = 0; i + 1 < value.size(); i += 2) {
            int hi = Hex(value[i + 1]), lo = Hex(value[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            channels[i / 2] = hi * 16 + lo;
        }
        return Color::Rgb(channels[0], channels[1], channels[2], channels[3]);
    }
    struct Named {
        const char* name;
        Color color;
    };
    static const Named names[] = {
        {"white", Color::Rgb(255, 255, 255)}, {"black", Color::Rgb(0, 0, 0)},   {"red", Color::Rgb(255, 0, 0)},
        {"green", Color::Rgb(0, 128, 0)},     {"lime", Color::Rgb(0, 255, 0)},  {"blue", Color::Rgb(0, 0, 255)},
        {"yellow", Color::Rgb(255, 255, 0)},  {"orange", Color::Rgb(255, 165, 0)}, {"grey", Color::Rgb(128, 128, 128)},
        {"gray", Color::Rgb(128, 128, 128)},  {"cyan", Color::Rgb(0, 255, 255)}, {"magenta", Color::Rgb(255, 0, 255)},
        {"purple", Color::Rgb(128, 0, 128)},  {"brown", Color::Rgb(165, 42, 42)},
    };
    // Names must match exactly, in lower case.
    for (auto& n : names)
        if (value == n.name) return n.color;
    return std::nullopt;
}

std::vector<RichText::Run> RichText::Parse(const std::string& text, bool rich) {
    std::vector<Run> runs;
    if (!rich) {
        if (!text.empty()) runs.push_back(Run{text, std::nullopt, false, 0});
        return runs;
    }
    // The base style at the bottom is never popped, so stack.back() is always valid.
    std::vector<Style> stack{Style{}};
    std::string current;
    auto flush = [&] {
        if (current.empty()) return;
        const Style& s = stack.back();
        // Text on either side of an empty tag pair joins up again: "a<b></b>b" gives one run,
        // "ab".
        if (!runs.empty() && runs.back().color == s.color && runs.back().bold == s.bold && runs.back().size == s.size)
            runs.back().text += current;
        else
            runs.push_back(Run{current, s.color, s.bold, s.size});
        current.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string::npos) {
                std::string tag = text.substr(i + 1, close - i - 1);
                bool handled = false;
                Style next = stack.back();
                if (tag == "b") {
                    next.bold = true;
                    handled = true;
                } else if (tag.rfind("color=", 0) == 0) {
                    std::string value = tag.substr(6);
                    // The length test stops a lone quote from counting as both the opening and the
                    // closing one.
                    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                        value = value.substr(1, value.size() - 2);
                    if (auto c = ParseColor(value)) {
                        next.color = c;
                        handled = true;
                    }
                } else if (tag.rfind("size=", 0) == 0) {
                    char* end = nullptr;
                    std::string value = tag.substr(5);
                    float size = std::strtof(value.c_str(), &end);
                    // The number must use up the whole value, so "12px" is refused, and an empty
                    // value fails as zero. A refused tag stays in the text.
                    if (end && *end == '\0' && size > 0) {
                        next.size = size;
                        handled = true;
                    }
                }
                if (handled) {
                    flush();
                    stack.push_back(next);
                    i = close + 1;
                    continue;
                }
                // With no style open, an end tag falls through and is kept as text.
                if ((tag == "/b" || tag == "/color" || tag == "/size") && stack.size() > 1) {
                    flush();
                    stack.pop_back();
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only the '<' of an unknown tag is copied before scanning goes on, so in "1 < 2 <b>x</b>"
        // the later bold tag is still found.
        current += text[i];
        ++i;
    }
    flush();
    return runs;
}

std::string RichText::Strip(const std::string& text) {
    std::string out;
    for (auto& run : Parse(text, true)) out += run.text;
    return out;
}

}  // namespace nk
