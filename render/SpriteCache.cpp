/*
 * Turns sprite names and rounded-box shapes into SDL textures on first request and answers later
 * requests from maps. Each lookup follows the same path: find the key, otherwise build a surface,
 * upload it, free the surface and store the result. Failures are stored too, as a picture with a
 * null texture, so callers must check the texture and a missing name isn't tried again every
 * frame. The cache owns the textures it hands out, so it must be destroyed while the renderer
 * still exists.
 */
#include "render/SpriteCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "render/SpriteGlyphs.h"

namespace nk {

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::filesystem::path imagesDir)
    : _renderer(renderer), _imagesDir(std::move(imagesDir)) {}

SpriteCache::~SpriteCache() {
    // Only this map owns the emoji textures. The pictures in _glyphs are copies of the same
    // pointers, so destroying those as well would free a texture twice.
    for (auto& [glyph, picture] : _glyphTextures)
        if (picture.texture) SDL_DestroyTexture(picture.texture);
    // The font has to be closed before TTF_Quit shuts the library down.
    if (_emoji) TTF_CloseFont(_emoji);
    if (_ttfStarted) TTF_Quit();
    for (auto& [name, picture] : _images)
        if (picture.texture) SDL_DestroyTexture(picture.texture);
    for (auto& [key, picture] : _rounded)
        if (picture.texture) SDL_DestroyTexture(picture.texture);
}

const SpriteCache::Picture& SpriteCache::Image(const std::string& name) {
    auto it = _images.find(name);
    if (it != _images.end()) return it->second;
    Picture picture;
    // Sprite names are ours, but keep them inside the images folder all the same.
    std::filesystem::path rel(name + ".png");
    // Joining a folder with an absolute path discards the folder, so absolute names are refused,
    // as are names with a ".." part. Subfolders such as "a/b" pass.
    bool safe = !name.empty() && !rel.is_absolute();
    for (auto& part : rel)
        if (part == "..") safe = false;
    if (safe) {
        std::error_code ec;
        auto path = _imagesDir / rel;
        if (std::filesystem::is_regular_file(path, ec)) {
            if (SDL_Surface* surface = IMG_Load(path.string().c_str())) {
                picture.texture = SDL_CreateTextureFromSurface(_renderer, surface);
                picture.width = surface->w;
                picture.height = surface->h;
                SDL_FreeSurface(surface);
                if (picture.texture) SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
            } else {
                SDL_Log("cannot read %s: %s", path.string().c_str(), IMG_GetError());
            }
        }
    }
    // Reached when there is no file, but also when the file could not be decoded or uploaded, so a
    // broken image still gets the drawn picture if there is one.
    if (!picture.texture) {
        if (SDL_Surface* surface = _memonPictures.Draw(name)) {
            picture.texture = SDL_CreateTextureFromSurface(_renderer, surface);
            picture.width = surface->w;
            picture.height = surface->h;
            SDL_FreeSurface(surface);
            if (picture.texture) SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
        }
    }
    return _images.emplace(name, picture).first->second;
}

const SpriteCache::Picture& SpriteCache::Glyph(const std::string& name) {
    auto it = _glyphs.find(name);
    if (it != _glyphs.end()) return it->second;
    if (!_glyphsLoaded) {
        // Set before the attempt, so a missing table or font is tried and logged once rather than
        // on every new name.
        _glyphsLoaded = true;
        _glyphTable = SpriteGlyphs::LoadTable();
        if (!_glyphTable.empty()) {
            _ttfStarted = TTF_Init() == 0;
            // Colour emoji come as bitmaps of one size; SDL_ttf scales nothing, the drawing does.
            if (_ttfStarted) _emoji = TTF_OpenFont(SpriteGlyphs::kEmojiFont, 109);
            if (!_emoji) SDL_Log("no emoji pictures: cannot open %s: %s", SpriteGlyphs::kEmojiFont, TTF_GetError());
        }
    }
    Picture picture;
    // Without an open font the glyph stays empty, and the name is stored with an empty picture.
    const std::string glyph = _emoji ? SpriteGlyphs::GlyphFor(_glyphTable, name) : std::string();
    if (!glyph.empty()) {
        auto cached = _glyphTextures.find(glyph);
        if (cached == _glyphTextures.end()) {
            Picture made;
            if (SDL_Surface* surface = TTF_RenderUTF8_Blended(_emoji, glyph.c_str(), SDL_Color{255, 255, 255, 255})) {
                made.texture = SDL_CreateTextureFromSurface(_renderer, surface);
                made.width = surface->w;
                made.height = surface->h;
                SDL_FreeSurface(surface);
                if (made.texture) SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
            }
            cached = _glyphTextures.emplace(glyph, made).first;
        }
        picture = cached->second;
    }
    return _glyphs.emplace(name, picture).first->second;
}

const SpriteCache::Picture& SpriteCache::Rounded(int width, int height, int radius, SDL_Color color) {
    width = std::max(1, width);
    height = std::max(1, height);
    // The radius can't exceed half the shorter side: 40 by 10 with radius 20 becomes radius 5.
    // This also keeps the bounds of the clamps below in order, which std::clamp requires.
    radius = std::clamp(radius, 0, std::min(width, height) / 2);
    // Alpha is left out of the key and the pixels, so colours differing only in alpha share one
    // picture.
    const Uint32 rgb = (static_cast<Uint32>(color.r) << 16) | (static_cast<Uint32>(color.g) << 8) | color.b;
    auto key = std::make_tuple(width, height, radius, rgb);
    auto it = _rounded.find(key);
    if (it != _rounded.end()) return it->second;
    // A full cache is emptied at once, which makes references returned by earlier calls invalid.
    // Use a picture before asking for the next one.
    if (_rounded.size() > 1024) {
        for (auto& [k, p] : _rounded)
            if (p.texture) SDL_DestroyTexture(p.texture);
        _rounded.clear();
    }
    Picture picture;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface) {
        auto* pixels = static_cast<Uint32*>(surface->pixels);
        // The pitch is in bytes and may include padding, so rows are stepped by it, not by the
        // width.
        const int pitch = surface->pitch / 4;
        const float r = static_cast<float>(radius);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Coverage of the pixel by the rounded shape, smoothed over one pixel at the corners.
                float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                // The nearest point of the inner rectangle, inset by the radius; the distance to
                // it decides the coverage. With radius 4, pixel (0,0) is about 4.95 away and gets
                // alpha 0, while (1,1) is about 3.54 away and gets 246.
                float cx = std::clamp(px, r, static_cast<float>(width) - r);
                float cy = std::clamp(py, r, static_cast<float>(height) - r);
                float dist = std::hypot(px - cx, py - cy);
                float coverage = radius > 0 ? std::clamp(r - dist + 0.5f, 0.0f, 1.0f) : 1.0f;
                auto alpha = static_cast<Uint32>(std::lround(coverage * 255));
                pixels[y * pitch + x] = (alpha << 24) | rgb;
            }
        }
        picture.texture = SDL_CreateTextureFromSurface(_renderer, surface);
        SDL_FreeSurface(surface);
        if (picture.texture) SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
        picture.width = width;
        picture.height = height;
    }
    return _rounded.emplace(key, picture).first->second;
}

// Hashes the name with 32-bit FNV-1a, then converts HSL to RGB, so a name keeps its colour between
// runs. With these constants every channel lies between 100 and 196.
SDL_Color SpriteCache::ColorFor(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    // A hue from the name at a soft saturation and mid lightness.
    float hue = static_cast<float>(h % 360);
    float s = 0.45f, l = 0.58f;
    float c = (1 - std::fabs(2 * l - 1)) * s;
    float hp = hue / 60;
    float x = c * (1 - std::fabs(std::fmod(hp, 2.0f) - 1));
    float r = 0, g = 0, b = 0;
    // Each sixth of the colour wheel has one full, one partial and one zero channel. Hue 90 gives
    // hp 1.5, so red is half of c and green is c, ending as (148, 196, 100).
    if (hp < 1) r = c, g = x;
    else if (hp < 2) r = x, g = c;
    else if (hp < 3) g = c, b = x;
    else if (hp < 4) g = x, b = c;
    else if (hp < 5) r = x, b = c;
    else r = c, b = x;
    float m = l - c / 2;
    auto to8 = [m](float v) { return static_cast<Uint8>(std::lround((v + m) * 255)); };
    return SDL_Color{to8(r), to8(g), to8(b), 255};
}

}  // namespace nk
