#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/ui/Text.h"

namespace nk {

// DejaVu Sans at the sizes labels ask for, their laid-out lines and the textures of their pieces.
// Textures are keyed by font, size, colour and text; alpha is applied when drawing, so a fade
// does not make new ones. Layouts are keyed by everything that moves a line break.
class TextCache {
public:
    static constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    struct Piece {
        std::string text;
        bool bold = false;
        int px = 0;
        bool hasColor = false;
        SDL_Color color{255, 255, 255, 255};
        float x = 0, y = 0;  // from the box's top left, pixels
        int width = 0, height = 0;
    };
    struct Layout {
        std::vector<Piece> pieces;
        float width = 0, height = 0;
        float endX = 0, endY = 0, endHeight = 0;  // where a caret goes
    };
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };

    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool Ok() const { return _ok; }
    TTF_Font* Font(bool bold, int px);
    // Lays the label out in a box of that pixel size (the font size given in pixels).
    const Layout& LayoutFor(const Text& text, int px, float boxWidth, float boxHeight);
    const Texture* Get(bool bold, int px, SDL_Color color, const std::string& text);
    size_t TextureCount() const { return _textures.size(); }

private:
    struct Token {
        std::string text;
        bool bold;
        int px;
        bool hasColor;
        SDL_Color color;
        bool space, newline;
    };
    int Measure(bool bold, int px, const std::string& text);

    SDL_Renderer* _renderer;
    bool _ok = false;
    bool _ownsTtf = false;
    std::map<std::pair<bool, int>, TTF_Font*> _fonts;
    std::unordered_map<std::string, Layout> _layouts;
    std::unordered_map<std::string, Texture> _textures;
};

}  // namespace nk
