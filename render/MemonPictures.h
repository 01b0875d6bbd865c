#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace nk {

// The memon, bottle and pack-background pictures, drawn on demand for their sprite names
// ("MemonImages/Tier1/16", "BottleImages/2", "BackgroundOfferImage/101") instead of shipped files:
// a creature emoji on a card coloured by tier, with the memon's number drawn in.
class MemonPictures {
public:
    enum class Kind { Memon, Bottle, Background };
    struct Design {
        Kind kind = Kind::Memon;
        int tier = 0;
        int number = 0;      // the picture number (memons) or the pack's number (backgrounds)
        std::string glyph;   // UTF-8
        uint8_t red = 0, green = 0, blue = 0;  // the card's colour: one per tier
        std::string label;   // drawn in the corner
    };

    static constexpr int kSize = 256;

    MemonPictures() = default;
    ~MemonPictures();
    MemonPictures(const MemonPictures&) = delete;
    MemonPictures& operator=(const MemonPictures&) = delete;

    // What a sprite name shows; none for names that are not a memon picture, or a picture number
    // beyond its tier's count.
    static std::optional<Design> Describe(const std::string& name);

    // A new kSize x kSize ARGB surface for the name (the caller frees it), or null when the name is
    // not a memon picture. Without the emoji font the card still comes, with its label only.
    SDL_Surface* Draw(const std::string& name);
    // The same picture as ARGB pixels, row by row; empty for a name that is not a memon picture.
    std::vector<uint32_t> DrawPixels(const std::string& name);

private:
    void OpenFonts();

    bool _opened = false;
    bool _ttfStarted = false;
    TTF_Font* _emoji = nullptr;
    TTF_Font* _label = nullptr;
};

}  // namespace nk
