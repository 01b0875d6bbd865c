/*
 * Opens fonts, lays styled text out as positioned pieces and renders strings to textures, keeping
 * the results of all three for later calls. A layout starts from the parsed runs, cuts them into
 * tokens, breaks these into lines by measured width, drops lines that do not fit the height, then
 * places merged pieces by the label's anchor. Layouts and textures share the font cache, so a size
 * is opened once for both. A returned layout or texture entry stays valid until a later call
 * empties its full cache.
 */
#include "render/TextCache.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RichText.h"

namespace nk {
namespace {
// Layouts and textures are counted apart. The test comes before the insert and is a greater-than,
// so a cache can hold 4001 entries before the next new key empties it.
constexpr size_t kMaxEntries = 4000;

SDL_Color ToSdl(Color c) {
    // Clamping comes first because a value above 1 would not fit a Uint8. 0.5 gives 127.5, which
    // rounds to 128.
    auto to8 = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return SDL_Color{to8(c.r), to8(c.g), to8(c.b), 255};
}
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer) : _renderer(renderer) {
    // When SDL_ttf is already running, _ownsTtf stays false and the destructor leaves it running.
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) {
            SDL_Log("text is off: %s", TTF_GetError());
            return;
        }
        _ownsTtf = true;
    }
    // Opening one font is the test for usable text; the handle stays in _fonts for later use.
    _ok = Font(false, 16) != nullptr;
    if (!_ok) SDL_Log("text is off: cannot open %s: %s", kRegularFont, TTF_GetError());
}

// The renderer must still exist here, since the textures belong to it. Fonts are closed before
// TTF_Quit, which ends the library they depend on.
TextCache::~TextCache() {
    for (auto& [key, t] : _textures)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [key, font] : _fonts)
        if (font) TTF_CloseFont(font);
    if (_ownsTtf) TTF_Quit();
}

TTF_Font* TextCache::Font(bool bold, int px) {
    // Clamped before the key is built, so requests for 1 and 4 share one font.
    px = std::clamp(px, 4, 400);
    auto key = std::make_pair(bold, px);
    auto it = _fonts.find(key);
    if (it != _fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(bold ? kBoldFont : kRegularFont, px);
    if (!font && bold) font = TTF_OpenFont(kRegularFont, px);
    // A failed open is stored as null too, so the file is not tried again on the next call.
    // Callers must check for null.
    _fonts[key] = font;
    return font;
}

// Gives 0 for empty text or a font that did not open, so layout goes on without one.
int TextCache::Measure(bool bold, int px, const std::string& text) {
    TTF_Font* font = Font(bold, px);
    int w = 0, h = 0;
    if (font && !text.empty()) TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return w;
}

// Null means empty text. A failed render still returns an entry, with a null texture and kept like
// the others, so callers check both. Rehashing does not move map entries, but emptying the cache
// ends them.
const TextCache::Texture* TextCache::Get(bool bold, int px, SDL_Color color, const std::string& text) {
    if (text.empty()) return nullptr;
    std::string key;
    key.reserve(text.size() + 16);
    key += bold ? 'b' : 'r';
    key += std::to_string(px);
    key += ':';
    // Packs the colour into one number: red 255, green 128, blue 0 gives 16744448. The colons end
    // the numbers, and the text comes last, so it may hold a colon itself.
    key += std::to_string((color.r << 16) | (color.g << 8) | color.b);
    key += ':';
    key += text;
    auto it = _textures.find(key);
    if (it != _textures.end()) return &it->second;
    if (_textures.size() > kMaxEntries) {
        // The map holds raw pointers, so clearing it alone would leak the textures.
        for (auto& [k, t] : _textures)
            if (t.texture) SDL_DestroyTexture(t.texture);
        _textures.clear();
    }
    Texture t;
    if (TTF_Font* font = Font(bold, px)) {
        if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), color)) {
            t.texture = SDL_CreateTextureFromSurface(_renderer, surface);
            t.width = surface->w;
            t.height = surface->h;
            // The size is read before this; the texture has its own copy of the pixels.
            SDL_FreeSurface(surface);
            if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        }
    }
    return &_textures.emplace(std::move(key), t).first->second;
}

const TextCache::Layout& TextCache::LayoutFor(const Text& text, int px, float boxWidth, float boxHeight) {
    const TextOverflow overflow = text.Overflow();
    const TextAnchor alignment = text.Alignment();
    std::string key = text.GetText();
    // A control character parts the text from the numbers after it. The box is cut to whole
    // pixels, so widths 200.2 and 200.9 find the same layout.
    key += '\x1f';
    key += std::to_string(px) + ',' + std::to_string(static_cast<int>(boxWidth)) + ',' +
           std::to_string(static_cast<int>(boxHeight)) + ',' + std::to_string(static_cast<int>(overflow)) + ',' +
           std::to_string(static_cast<int>(alignment)) + (text.Bold() ? "b" : "r") + (text.RichTextEnabled() ? "1" : "0");
    auto found = _layouts.find(key);
    if (found != _layouts.end()) return found->second;
    if (_layouts.size() > kMaxEntries) _layouts.clear();

    // Words, spaces and line breaks, each with its style.
    const float baseSize = text.FontSize();
    std::vector<Token> tokens;
    for (auto& run : RichText::Parse(text.GetText(), text.RichTextEnabled())) {
        bool bold = run.bold || text.Bold();
        // Run sizes are in the label's own units and scale with it: a run of 40 in a label of size
        // 20 drawn at 30 px becomes 60 px.
        int runPx = run.size > 0 ? std::max(4, static_cast<int>(std::lround(px * run.size / baseSize))) : px;
        bool hasColor = run.color.has_value();
        // White is a filler when the run names no colour; hasColor tells it from a run that asked
        // for white.
        SDL_Color color = hasColor ? ToSdl(*run.color) : SDL_Color{255, 255, 255, 255};
        std::string word;
        // Does nothing for an empty word, so the calls around spaces and breaks add no empty
        // tokens.
        auto flush = [&](bool space) {
            if (!word.empty()) tokens.push_back({word, bold, runPx, hasColor, color, space, false});
            word.clear();
        };
        for (char c : run.text) {
            if (c == '\n') {
                flush(false);
                tokens.push_back({"", bold, runPx, hasColor, color, false, true});
            } else if (c == ' ') {
                flush(false);
                // A space is a token of its own, so two in a row give two tokens that can be
                // dropped singly at a line's end.
                word = " ";
                flush(true);
            } else {
                word += c;
            }
        }
        // Closes the word at the end of the run. A style change inside a word thus gives two
        // tokens, and a line can break between them.
        flush(false);
    }

    const bool wrap = overflow != TextOverflow::Overflow;
    struct Line {
        std::vector<Token> tokens;
        float width = 0;
        int ascent = 0, height = 0;
    };
    // Starts with one line, so lines.back() is valid even for empty text.
    std::vector<Line> lines(1);
    auto lineMetrics = [&](Line& line, const Token& t) {
        if (TTF_Font* f = Font(t.bold, t.px)) {
            line.ascent = std::max(line.ascent, TTF_FontAscent(f));
            line.height = std::max(line.height, TTF_FontLineSkip(f));
        }
    };
    for (auto& t : tokens) {
        Line& line = lines.back();
        if (t.newline) {
            // The break's own style counts, so a blank line gets the height of the font it was
            // written in.
            lineMetrics(line, t);
            lines.emplace_back();
            continue;
        }
        float w = static_cast<float>(Measure(t.bold, t.px, t.text));
        // A word wider than the box stays on an empty line instead of leaving a blank one above
        // it. With a box of 100, a line of 80 ending in a space of 5 and a word of 30, 110 passes
        // 100.5: the line shrinks to 75 and the word moves down.
        if (wrap && !t.space && !line.tokens.empty() && line.width + w > boxWidth + 0.5f) {
            // Trailing spaces do not count towards the line that breaks.
            while (!line.tokens.empty() && line.tokens.back().space) {
                line.width -= static_cast<float>(Measure(line.tokens.back().bold, line.tokens.back().px, " "));
                line.tokens.pop_back();
            }
            lines.emplace_back();
        }
        // Fetched again because emplace_back may move the lines and leave the earlier reference
        // dangling.
        Line& target = lines.back();
        if (t.space && target.tokens.empty() && lines.size() > 1) continue;  // no space opens a wrapped line
        target.tokens.push_back(t);
        target.width += w;
        lineMetrics(target, t);
    }
    // A line without tokens, as for empty text or after a final break, takes the label's own font.
    for (auto& line : lines)
        if (line.height == 0) {
            if (TTF_Font* f = Font(text.Bold(), px)) {
                line.height = TTF_FontLineSkip(f);
                line.ascent = TTF_FontAscent(f);
            }
        }

    if (overflow == TextOverflow::Truncate || overflow == TextOverflow::Ellipsis) {
        float total = 0;
        size_t keep = 0;
        for (; keep < lines.size(); ++keep) {
            // The first line stays even when it is taller than the box. Lines of 20 in a box of 50
            // keep two, as 60 passes 50.5.
            if (keep > 0 && total + static_cast<float>(lines[keep].height) > boxHeight + 0.5f) break;
            total += static_cast<float>(lines[keep].height);
        }
        bool cut = keep < lines.size();
        lines.resize(std::max<size_t>(1, keep));
        if (cut && overflow == TextOverflow::Ellipsis) {
            Line& last = lines.back();
            // A copy, because the loop below may pop the token it comes from.
            const Token style = last.tokens.empty() ? Token{"", text.Bold(), px, false, {}, false, false}
                                                    : last.tokens.back();
            float dots = static_cast<float>(Measure(style.bold, style.px, "..."));
            // Drops whole tokens until the dots fit and follow no space. In a box of 100 with dots
            // of 12, the rest must be at most 88 wide; if no token is left, the dots stand alone.
            while (!last.tokens.empty() && (last.width + dots > boxWidth || last.tokens.back().space)) {
                last.width -= static_cast<float>(Measure(last.tokens.back().bold, last.tokens.back().px, last.tokens.back().text));
                last.tokens.pop_back();
            }
            Token ellipsis = style;
            ellipsis.text = "...";
            ellipsis.space = false;
            last.tokens.push_back(ellipsis);
            last.width += dots;
        }
    }

    Layout layout;
    float totalHeight = 0;
    for (auto& line : lines) {
        totalHeight += static_cast<float>(line.height);
        layout.width = std::max(layout.width, line.width);
    }
    layout.height = totalHeight;
    // Shares out the spare height: with a factor of 0.5, text 40 high in a box of 100 starts at
    // 30. Text taller than the box makes the spare negative and can start above it.
    float y = (boxHeight - totalHeight) * AnchorY(alignment);
    for (auto& line : lines) {
        float x = (boxWidth - line.width) * AnchorX(alignment);
        // Neighbouring tokens of one style become one piece (one texture).
        size_t i = 0;
        while (i < line.tokens.size()) {
            const Token& first = line.tokens[i];
            std::string merged;
            size_t j = i;
            while (j < line.tokens.size() && line.tokens[j].bold == first.bold && line.tokens[j].px == first.px &&
                   line.tokens[j].hasColor == first.hasColor && line.tokens[j].color.r == first.color.r &&
                   line.tokens[j].color.g == first.color.g && line.tokens[j].color.b == first.color.b) {
                merged += line.tokens[j].text;
                ++j;
            }
            // Measured on the joined text, whose width may differ from the sum of its tokens.
            int w = Measure(first.bold, first.px, merged);
            TTF_Font* f = Font(first.bold, first.px);
            int ascent = f ? TTF_FontAscent(f) : 0;
            int height = f ? TTF_FontHeight(f) : first.px;
            Piece piece{merged, first.bold, first.px, first.hasColor, first.color,
                        x, y + static_cast<float>(line.ascent - ascent), w, height};
            layout.pieces.push_back(std::move(piece));
            x += static_cast<float>(w);
            i = j;
        }
        // Overwritten for each line, so the last line's end remains.
        layout.endX = x;
        layout.endY = y;
        layout.endHeight = static_cast<float>(line.height);
        y += static_cast<float>(line.height);
    }
    return _layouts.emplace(std::move(key), std::move(layout)).first->second;
}

}  // namespace nk
