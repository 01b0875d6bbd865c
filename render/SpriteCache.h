#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "render/MemonPictures.h"

namespace nk {

// Textures for sprites: assets/images/NAME.png when it exists; else a colour emoji picture when
// assets/data/SpriteGlyphs.json names a glyph for the sprite (Noto Color Emoji through SDL_ttf);
// and white rounded rectangles (tinted when drawn) for sprites that have neither.
class SpriteCache {
public:
    struct Picture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };

    SpriteCache(SDL_Renderer* renderer, std::filesystem::path imagesDir);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The picture of a sprite name: its file, else a drawn memon picture (MemonPictures), else an
    // empty picture.
    const Picture& Image(const std::string& name);
    // The emoji picture of a sprite name (SpriteGlyphs), or an empty picture when the table names
    // none (or the emoji font is not installed).
    const Picture& Glyph(const std::string& name);
    // A rounded rectangle of that pixel size, corner radius and colour. The colour is baked in:
    // SDL's software blitter is far quicker without a colour modulation.
    const Picture& Rounded(int width, int height, int radius, SDL_Color color);
    // The stand-in colour of a name: a pleasant hue made from it.
    static SDL_Color ColorFor(const std::string& name);

private:
    SDL_Renderer* _renderer;
    std::filesystem::path _imagesDir;
    std::map<std::string, Picture> _images;
    std::map<std::tuple<int, int, int, Uint32>, Picture> _rounded;
    std::map<std::string, Picture> _glyphs;
    std::map<std::string, Picture> _glyphTextures;  // by glyph: names sharing one share it
    std::map<std::string, std::string> _glyphTable;
    bool _glyphsLoaded = false;
    bool _ttfStarted = false;
    TTF_Font* _emoji = nullptr;
    MemonPictures _memonPictures;
};

}  // namespace nk
