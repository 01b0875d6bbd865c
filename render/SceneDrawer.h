#pragma once
#include <SDL.h>

#include <filesystem>
#include <memory>

#include "engine/core/Math.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"
#include "render/SpriteCache.h"
#include "render/TextCache.h"

namespace nk {

class Camera;
class Image;
class SpriteRenderer;
class Text;
class WorldText;

// Draws one frame on an SDL renderer: the world through the main camera (sprites and world texts
// by sorting order), then every canvas back to front. The screen size must already be set (Screen).
class SceneDrawer {
public:
    SceneDrawer(SDL_Renderer* renderer, std::filesystem::path imagesDir);

    void Draw();
    TextCache& Texts() { return _texts; }
    SpriteCache& Sprites() { return _sprites; }

private:
    void DrawWorld(Camera& camera);
    void DrawCanvas(Canvas& canvas);
    void DrawImage(const Canvas& canvas, const Canvas::Node& node, const Image& image);
    void DrawText(const Canvas& canvas, const Canvas::Node& node, const Text& text);
    void DrawSprite(const SpriteRenderer& sprite, float pixelsPerUnit, Vector2 screenCenter);
    void DrawCaret(const Canvas::Node& node, const Text& text);
    void DrawWorldText(const WorldText& text, float pixelsPerUnit, Vector2 screenCenter);
    // The emoji picture of a sprite fitted in a box (SDL pixels); false when it has none.
    bool DrawGlyph(const std::string& name, SDL_FRect box, float rotation, int flip, Uint8 alpha);
    // A textured (or plain, texture null) piece of a local rectangle, uv in 0..1 of the texture.
    void DrawQuad(SDL_Texture* texture, const Affine2D& matrix, const Rect& local, const Rect& uv, SDL_Color color,
                  int textureWidth, int textureHeight);
    void DrawRadial(SDL_Texture* texture, const Affine2D& matrix, const Rect& local, float amount, int origin,
                    bool clockwise, SDL_Color color);
    void DrawLabel(const std::string& label, Vector2 centerTop, float maxWidth, int px, SDL_Color color);
    void SetClip(const Canvas& canvas, int clip);
    SDL_FPoint ToSdl(Vector2 p) const { return {p.x, static_cast<float>(_height) - p.y}; }

    SDL_Renderer* _renderer;
    SpriteCache _sprites;
    TextCache _texts;
    int _width = 0, _height = 0;
    int _currentClip = -2;
};

}  // namespace nk
