/*
 * Draws square cards for sprite names: an emoji on a tier colour with a label in the corner.
 * Describe only reads the name and settles glyph, colour and label, or returns nothing. Draw
 * starts from that answer, opens the fonts on first use and layers card, emoji and label onto one
 * ARGB surface, which DrawPixels copies into a vector. The fonts are the state that calls share;
 * they stay open until the destructor.
 */
#include "render/MemonPictures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "render/SpriteGlyphs.h"
#include "render/TextCache.h"

namespace nk {
namespace {

// One creature per picture number of a tier; the packs draw from their own set.
constexpr const char* kCreatures[] = {"🐵", "🐒", "🦍", "🦧", "🐶", "🐕", "🦮", "🐩", "🐺", "🦊", "🦝", "🐱", "🐈", "🦁", "🐯", "🐅", "🐆", "🐴", "🐎", "🦄", "🦓", "🦌", "🦬", "🐮", "🐂", "🐃", "🐄", "🐷", "🐖", "🐗", "🐽", "🐏", "🐑", "🐐", "🐪", "🐫", "🦙", "🦒", "🐘", "🦣", "🦏", "🦛", "🐭", "🐁", "🐀", "🐹", "🐰", "🐇", "🦫", "🦔", "🦇", "🐻", "🐨", "🐼", "🦥", "🦦", "🦨", "🦘", "🦡", "🦃", "🐔", "🐓", "🐣", "🐤", "🐥", "🐦", "🐧", "🦅", "🦆", "🦢", "🦉", "🦤", "🦩", "🦚", "🦜", "🐸", "🐊", "🐢", "🦎", "🐍", "🐲", "🐉", "🦕", "🦖", "🐳", "🐋", "🐬", "🦭", "🐟", "🐠", "🐡", "🦈", "🐙", "🐚", "🐌", "🦋", "🐛", "🐜", "🐝", "🪲", "🐞", "🦗", "🪳", "🦂", "🦟", "🪰", "🪱", "🦠"};
// Three packs of nine pictures use these 27 entries once each; with a shorter list, Describe's
// modulo would repeat creatures across packs.
constexpr const char* kPackCreatures[] = {"👹", "👺", "👻", "👽", "👾", "🤖", "🎃", "💀", "🧟", "🧛", "🧜", "🧚", "🧞", "🧙", "🦹", "🥷", "🤡", "👿", "😈", "🦑", "🦐", "🦞", "🦀", "🪼", "🪸", "🐡", "🦂"};
constexpr int kCreatureCount = static_cast<int>(std::size(kCreatures));
constexpr int kPackCreatureCount = static_cast<int>(std::size(kPackCreatures));

struct TierLook {
    int tier;
    // Picture numbers run from 1 to count. Zero marks a tier without memon pictures that still has
    // a colour for its bottles.
    int count;  // pictures of the tier
    uint8_t red, green, blue;
};
// The tiers with pictures, each with the colour its cards and bottles wear.
constexpr TierLook kTiers[] = {
    {1, 100, 76, 153, 92},  {2, 59, 64, 112, 186},   {3, 0, 150, 90, 190},
    {4, 0, 200, 150, 50},   {5, 0, 190, 70, 70},     {100, 9, 230, 130, 40},
    {101, 9, 140, 70, 170}, {102, 9, 200, 50, 90},
};
constexpr int kBottleTiers = 5;

const TierLook* FindTier(int tier) {
    for (const auto& look : kTiers)
        if (look.tier == tier) return &look;
    return nullptr;
}

// A whole decimal number, digits only, of at most six digits.
std::optional<int> ParseNumber(const std::string& text) {
    // Six digits keep the value at 999999 or less, so the sum below cannot overflow an int. Empty
    // text has to be refused here, since the loop would make it 0. Leading zeros pass: "007" gives
    // 7.
    if (text.empty() || text.size() > 6) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    // compare stops at the end of a shorter text and reports a difference, so no length check is
    // needed first.
    return text.compare(0, prefix.size(), prefix) == 0;
}

// A vertical gradient card with rounded corners, lighter at the top.
void FillCard(SDL_Surface* surface, uint8_t red, uint8_t green, uint8_t blue) {
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    // SDL's pitch is in bytes and may include padding; divided by 4 it steps over whole pixels.
    const int pitch = surface->pitch / 4;
    const float size = static_cast<float>(MemonPictures::kSize);
    const float radius = size * 0.12f;
    for (int y = 0; y < MemonPictures::kSize; ++y) {
        // Runs from 1.15 in the top row to about 0.80 in the bottom one. Bright channels pass the
        // limit at the top, where 230 * 1.15 = 264.5 is clamped to 255.
        const float shade = 1.15f - 0.35f * static_cast<float>(y) / size;
        auto channel = [shade](uint8_t v) {
            return static_cast<Uint32>(std::clamp(static_cast<float>(v) * shade, 0.0f, 255.0f));
        };
        const Uint32 rgb = (channel(red) << 16) | (channel(green) << 8) | channel(blue);
        for (int x = 0; x < MemonPictures::kSize; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            // (cx, cy) is the nearest point of the card inset by the radius, so the distance to it
            // exceeds the radius only outside the rounded outline. The added half softens the
            // edge: a pixel centre exactly one radius away gets coverage 0.5 and alpha 128.
            const float cx = std::clamp(px, radius, size - radius);
            const float cy = std::clamp(py, radius, size - radius);
            const float coverage = std::clamp(radius - std::hypot(px - cx, py - cy) + 0.5f, 0.0f, 1.0f);
            pixels[y * pitch + x] = (static_cast<Uint32>(std::lround(coverage * 255)) << 24) | rgb;
        }
    }
}

// box is taken by value because SDL writes the clipped rectangle back into it.
void BlitInto(SDL_Surface* source, SDL_Surface* target, SDL_Rect box) {
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
    SDL_BlitScaled(source, nullptr, target, &box);
}

}  // namespace

MemonPictures::~MemonPictures() {
    // The fonts must be closed while SDL_ttf is still up. TTF_Quit answers only this object's own
    // successful start, as the library counts starts and stops.
    if (_emoji) TTF_CloseFont(_emoji);
    if (_label) TTF_CloseFont(_label);
    if (_ttfStarted) TTF_Quit();
}

std::optional<MemonPictures::Design> MemonPictures::Describe(const std::string& name) {
    static const std::string memonPrefix = "MemonImages/Tier";
    static const std::string bottlePrefix = "BottleImages/";
    static const std::string backgroundPrefix = "BackgroundOfferImage/";
    Design design;
    if (StartsWith(name, memonPrefix)) {
        const std::string rest = name.substr(memonPrefix.size());
        const size_t slash = rest.find('/');
        // "MemonImages/Tier1/16" leaves "1/16", which splits into tier 1 and number 16. A second
        // slash would end up in the number and be refused by ParseNumber.
        if (slash == std::string::npos) return std::nullopt;
        const auto tier = ParseNumber(rest.substr(0, slash));
        const auto number = ParseNumber(rest.substr(slash + 1));
        const TierLook* look = tier ? FindTier(*tier) : nullptr;
        if (!look || !number || *number < 1 || *number > look->count) return std::nullopt;
        design.kind = Kind::Memon;
        design.tier = *tier;
        design.number = *number;
        if (*tier < 100) {
            // Tier 2 starts further along the list, so its first memons are new creatures.
            const int offset = *tier == 1 ? 0 : 50;
            // Tier 1 number 16 takes entry 15, and tier 2 number 1 takes entry 50. The modulo
            // sends numbers past the end of the list back to its start.
            design.glyph = kCreatures[(*number - 1 + offset) % kCreatureCount];
        } else {
            // A pack owns nine entries in a row: pack 101 number 3 takes 1 * 9 + 2 = 11.
            design.glyph = kPackCreatures[((*tier - 100) * 9 + *number - 1) % kPackCreatureCount];
        }
        design.label = std::to_string(*number);
    } else if (StartsWith(name, bottlePrefix)) {
        const auto tier = ParseNumber(name.substr(bottlePrefix.size()));
        if (!tier || *tier < 1 || *tier > kBottleTiers) return std::nullopt;
        design.kind = Kind::Bottle;
        design.tier = *tier;
        design.glyph = "\xF0\x9F\xA7\xAA";  // test tube
        design.label = "T" + std::to_string(*tier);
    } else if (StartsWith(name, backgroundPrefix)) {
        const auto pack = ParseNumber(name.substr(backgroundPrefix.size()));
        if (!pack || *pack < 100 || *pack > 102) return std::nullopt;
        design.kind = Kind::Background;
        design.tier = *pack;
        design.number = *pack;
        design.glyph = "\xF0\x9F\x8E\x83";  // jack-o'-lantern
        // Packs are labelled from 1, so 101 shows "2".
        design.label = std::to_string(*pack - 99);
    } else {
        return std::nullopt;
    }
    // This finds a row for every accepted name: memon tiers were looked up above, bottles are held
    // to 1 to 5 and packs to 100 to 102. Widening either range needs new rows in kTiers, or look
    // would be null.
    const TierLook* look = FindTier(design.tier);
    design.red = look->red;
    design.green = look->green;
    design.blue = look->blue;
    return design;
}

void MemonPictures::OpenFonts() {
    if (_opened) return;
    // Set before the attempt, so a missing font is not looked for again on each draw.
    _opened = true;
    _ttfStarted = TTF_Init() == 0;
    if (!_ttfStarted) return;
    // The colour font is a bitmap of one size; the drawing scales it.
    _emoji = TTF_OpenFont(SpriteGlyphs::kEmojiFont, 109);
    _label = TTF_OpenFont(TextCache::kBoldFont, 44);
    if (!_emoji) SDL_Log("memon pictures without creatures: %s", TTF_GetError());
}

SDL_Surface* MemonPictures::Draw(const std::string& name) {
    const auto design = Describe(name);
    if (!design) return nullptr;
    OpenFonts();
    SDL_Surface* card = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!card) return nullptr;
    FillCard(card, design->red, design->green, design->blue);

    if (_emoji) {
        if (SDL_Surface* glyph = TTF_RenderUTF8_Blended(_emoji, design->glyph.c_str(), SDL_Color{255, 255, 255, 255})) {
            // The creature fills most of the card; a bottle or background sits a little smaller.
            const int side = design->kind == Kind::Memon ? kSize * 7 / 10 : kSize * 6 / 10;
            // The height is fixed and the width follows the glyph's shape. For a memon, side is
            // 179, so a glyph of 136 x 128 becomes 190 wide and starts at (256 - 190) / 2 = 33.
            const int width = glyph->h > 0 ? side * glyph->w / glyph->h : side;
            BlitInto(glyph, card, SDL_Rect{(kSize - width) / 2, kSize * 8 / 100, width, side});
            SDL_FreeSurface(glyph);
        }
    }
    if (_label) {
        // The number in the lower right corner, white on a dark shadow so any card colour reads.
        SDL_Surface* shadow = TTF_RenderUTF8_Blended(_label, design->label.c_str(), SDL_Color{20, 20, 30, 255});
        SDL_Surface* text = TTF_RenderUTF8_Blended(_label, design->label.c_str(), SDL_Color{255, 255, 255, 255});
        if (shadow && text) {
            // The text is placed by its own size from the lower right, so longer numbers grow to
            // the left.
            const int x = kSize - text->w - kSize / 14, y = kSize - text->h - kSize / 20;
            BlitInto(shadow, card, SDL_Rect{x + 3, y + 3, shadow->w, shadow->h});
            BlitInto(text, card, SDL_Rect{x, y, text->w, text->h});
        }
        // Freed one by one, because either rendering may have failed while the other succeeded.
        if (shadow) SDL_FreeSurface(shadow);
        if (text) SDL_FreeSurface(text);
    }
    return card;
}

std::vector<uint32_t> MemonPictures::DrawPixels(const std::string& name) {
    std::vector<uint32_t> pixels;
    SDL_Surface* surface = Draw(name);
    if (!surface) return pixels;
    pixels.reserve(static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h));
    for (int y = 0; y < surface->h; ++y) {
        // Rows are found through the pitch, which may be wider than the pixels; the vector gets
        // them without padding.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
        pixels.insert(pixels.end(), row, row + surface->w);
    }
    SDL_FreeSurface(surface);
    return pixels;
}

}  // namespace nk
