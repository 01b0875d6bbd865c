/*
 * Draws one frame of the engine: the main camera's world first, then the active canvases over it.
 * Draw takes the size from Screen and clears the target; DrawWorld sorts sprites and texts by
 * depth, while DrawCanvas walks a canvas's nodes in order, and both hand their items to the method
 * for that kind. Pictures come from _sprites and lettering from _texts; a sprite name without a
 * file texture gets its emoji or a rounded shape. Game coordinates have y up and SDL has y down,
 * so positions are flipped against the height on the way out.
 */
#include "render/SceneDrawer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/core/Screen.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldText.h"

namespace nk {
namespace {
// Without the clamp an overbright channel would wrap round in the cast: 1.2 gives 306, which a
// Uint8 holds as 50, where now it gives 255.
Uint8 To8(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Only the alpha is scaled; the colour stays unmultiplied, as SDL's blend mode expects.
SDL_Color Mix(Color c, float alpha) { return SDL_Color{To8(c.r), To8(c.g), To8(c.b), To8(c.a * alpha)}; }

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Color FromSdl(SDL_Color c) { return Color::Rgb(c.r, c.g, c.b, c.a); }

// A stand-in sprite takes the colour it is given, or its name's colour when left white.
Color StandInColor(const std::string& name, Color tint) {
    bool white = tint.r > 0.999f && tint.g > 0.999f && tint.b > 0.999f;
    if (!white || name.empty()) return tint;
    Color c = FromSdl(SpriteCache::ColorFor(name));
    c.a = tint.a;
    return c;
}

// Has to hold before Snap is used, because Snap takes the mapped minimum and maximum as the
// corners of the result, which a turned or mirrored rectangle would break.
bool AxisAligned(const Affine2D& m) {
    return std::fabs(m.b) < 1e-5f && std::fabs(m.c) < 1e-5f && m.a > 0 && m.d > 0;
}

// The pixel rectangle (SDL rows, y down) an axis-aligned local rectangle covers, snapped to whole
// pixels so a picture of that size is copied without scaling.
SDL_Rect Snap(const Affine2D& m, const Rect& local, int screenHeight) {
    // Each edge is rounded by itself and the size is their difference, so neighbours that share an
    // edge meet without a gap: edges at 10.4 and 20.6 give 10 and 21, and a rectangle starting at
    // 20.6 also starts at 21.
    Vector2 lo = m.Apply(local.Min()), hi = m.Apply(local.Max());
    int x0 = static_cast<int>(std::lround(lo.x)), x1 = static_cast<int>(std::lround(hi.x));
    int top = static_cast<int>(std::lround(static_cast<float>(screenHeight) - hi.y));
    int bottom = static_cast<int>(std::lround(static_cast<float>(screenHeight) - lo.y));
    return SDL_Rect{x0, top, x1 - x0, bottom - top};
}

int RadiusFor(float w, float h) {
    // 26 units at the canvas scale but at least 4 pixels, and never more than half the shorter
    // side. At scale 1 a 200 x 60 box gets 26 and a 200 x 30 box gets 15, which makes its ends
    // round.
    float r = std::min(std::min(w, h) * 0.5f, std::max(4.0f, 26.0f * Canvas::ScaleFactor()));
    return static_cast<int>(std::lround(r));
}
}  // namespace

SceneDrawer::SceneDrawer(SDL_Renderer* renderer, std::filesystem::path imagesDir)
    : _renderer(renderer), _sprites(renderer, std::move(imagesDir)), _texts(renderer) {}

void SceneDrawer::Draw() {
    // Held for the whole frame: the off-screen tests, the clips and the y flip use these two.
    _width = Screen::Width();
    _height = Screen::Height();
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    Camera* camera = Camera::Main();
    Color bg = camera ? camera->BackgroundColor() : Color::Rgb(27, 33, 51);
    SDL_SetRenderDrawColor(_renderer, To8(bg.r), To8(bg.g), To8(bg.b), 255);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_RenderClear(_renderer);
    if (camera) DrawWorld(*camera);
    // Later canvases paint over earlier ones, so the list's order is the stacking order.
    for (Canvas* canvas : Canvas::ActiveCanvases()) DrawCanvas(*canvas);
    SDL_RenderSetClipRect(_renderer, nullptr);
}

void SceneDrawer::DrawWorld(Camera& camera) {
    struct Item {
        // Either sprite or text is set and the other is null; the drawing loop chooses its call by
        // that.
        int order;
        float z;
        const SpriteRenderer* sprite;
        const WorldText* text;
    };
    // Sprites go in before texts and the sort below is stable, so at equal order and depth a text
    // lands over a sprite.
    std::vector<Item> items;
    for (SpriteRenderer* sprite : GameObject::FindObjectsOfType<SpriteRenderer>())
        if (sprite->Enabled()) items.push_back({sprite->SortingOrder(), sprite->transform().Position().z, sprite, nullptr});
    for (WorldText* text : GameObject::FindObjectsOfType<WorldText>())
        if (text->Enabled() && !text->Text().empty())
            items.push_back({text->SortingOrder(), text->transform().Position().z, nullptr, text});
    // Sorting order, then depth (larger z is further away), then creation.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        // With equal orders, z 5 is drawn before z 2, so the nearer item covers the farther one.
        return a.z > b.z;
    });
    float ppu = camera.PixelsPerUnit();
    for (const Item& item : items) {
        if (item.sprite)
            DrawSprite(*item.sprite, ppu, camera.WorldToScreen(item.sprite->transform().Position()));
        else
            DrawWorldText(*item.text, ppu, camera.WorldToScreen(item.text->transform().Position()));
    }
}

void SceneDrawer::DrawWorldText(const WorldText& text, float ppu, Vector2 center) {
    if (!_texts.Ok()) return;
    const float height = text.Height() * text.transform().LossyScale().y * ppu;
    // The limits keep the text texture to a sensible size: however far the camera zooms in, the
    // letters stop growing at 200 pixels.
    const int px = std::clamp(static_cast<int>(std::lround(height)), 4, 200);
    SDL_Color c = Mix(text.GetColor(), 1);
    if (c.a == 0) return;
    // The text is asked for in an opaque colour and the alpha is applied at the copy, so a fading
    // text asks for the same texture at each step.
    const auto* t = _texts.Get(true, px, SDL_Color{c.r, c.g, c.b, 255}, text.Text());
    if (!t || !t->texture) return;
    SDL_FPoint p = ToSdl(center);
    SDL_FRect dst{p.x - static_cast<float>(t->width) / 2, p.y - static_cast<float>(t->height) / 2,
                  static_cast<float>(t->width), static_cast<float>(t->height)};
    // This test comes after the lookup because the size of the text is known only from its
    // texture.
    if (dst.x > static_cast<float>(_width) || dst.y > static_cast<float>(_height) || dst.x + dst.w < 0 ||
        dst.y + dst.h < 0)
        return;
    SDL_SetTextureAlphaMod(t->texture, c.a);
    SDL_RenderCopyF(_renderer, t->texture, nullptr, &dst);
}

bool SceneDrawer::DrawGlyph(const std::string& name, SDL_FRect box, float rotation, int flip, Uint8 alpha) {
    const auto& glyph = _sprites.Glyph(name);
    if (!glyph.texture || glyph.width <= 0 || glyph.height <= 0) return false;
    // The picture keeps its shape, as large as fits the box, centred in it.
    const float scale = std::min(box.w / static_cast<float>(glyph.width), box.h / static_cast<float>(glyph.height));
    // A 100 x 50 glyph in an 80 x 80 box gets scale 0.8 and is drawn 80 x 40, with 20 pixels free
    // above and below.
    const float w = static_cast<float>(glyph.width) * scale, h = static_cast<float>(glyph.height) * scale;
    SDL_FRect dst{box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h};
    // White modulation leaves the emoji in its own colours; only the caller's alpha has an effect.
    SDL_SetTextureColorMod(glyph.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(glyph.texture, alpha);
    SDL_RenderCopyExF(_renderer, glyph.texture, nullptr, &dst, rotation, nullptr, static_cast<SDL_RendererFlip>(flip));
    return true;
}

void SceneDrawer::DrawSprite(const SpriteRenderer& sprite, float ppu, Vector2 center) {
    Vector2 size = sprite.WorldSize() * ppu * sprite.PoseScale();
    // The lift is a share of the drawn height, and y still points up here: 0.1 on a sprite 50
    // pixels high raises it by 5.
    center.y += sprite.PoseLift() * size.y;
    if (size.x < 0.5f || size.y < 0.5f) return;
    SDL_FPoint c = ToSdl(center);
    SDL_FRect dst{c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
    // Sprites beyond the screen leave before a texture is looked up or a shape is made for them.
    if (dst.x > static_cast<float>(_width) || dst.y > static_cast<float>(_height) || dst.x + dst.w < 0 ||
        dst.y + dst.h < 0)
        return;
    const auto& file = _sprites.Image(sprite.Sprite());
    SDL_Texture* texture = file.texture;
    SDL_Color mixed = Mix(sprite.GetColor(), 1);
    SDL_Color mod = mixed;
    int flip = (sprite.FlipX() ? SDL_FLIP_HORIZONTAL : 0) | (sprite.FlipY() ? SDL_FLIP_VERTICAL : 0);
    // The order of choice is file texture, then emoji, then rounded shape. The emoji branch draws
    // its own caption and returns.
    if (!texture && _sprites.Glyph(sprite.Sprite()).texture) {
        // A picture from the emoji table; a long thin thing (a door, a bed) keeps its shape under it.
        const float aspect = size.x / size.y;
        // An emoji keeps its proportions, so a square one fills only 50 of the 200 pixels of a 200
        // x 50 sprite. Its aspect of 4 is over 1.6, so a rounded shape fills the rest. The lower
        // limit, 0.625, is 1 / 1.6, the same rule for tall sprites.
        if (aspect > 1.6f || aspect < 0.625f) {
            SDL_Color shape = Mix(StandInColor(sprite.Sprite(), sprite.GetColor()), 1);
            SDL_Texture* under = _sprites
                                     .Rounded(static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y)),
                                              RadiusFor(size.x, size.y), shape)
                                     .texture;
            if (under) {
                SDL_SetTextureColorMod(under, 255, 255, 255);
                SDL_SetTextureAlphaMod(under, shape.a);
                SDL_RenderCopyExF(_renderer, under, nullptr, &dst, -sprite.transform().Rotation(), nullptr, SDL_FLIP_NONE);
            }
        }
        // SDL turns clockwise for positive angles, so the transform's angle changes sign here and
        // in the other copies.
        DrawGlyph(sprite.Sprite(), dst, -sprite.transform().Rotation(), flip, mixed.a);
        // The lettering is 16 percent of the sprite's height within 9 to 18: 80 pixels give 12.8,
        // cut to 12.
        int px = std::clamp(static_cast<int>(size.y * 0.16f), 9, 18);
        if (!sprite.Caption().empty())
            DrawLabel(sprite.Caption(), {center.x, center.y - size.y / 2 - 2}, size.x * 2, px,
                      SDL_Color{235, 240, 250, mixed.a});
        return;
    }
    if (!texture) {
        mixed = Mix(StandInColor(sprite.Sprite(), sprite.GetColor()), 1);
        texture = _sprites.Rounded(static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y)),
                                   RadiusFor(size.x, size.y), mixed)
                      .texture;
        // The colour is already in the rounded shape, so the modulation is white; applying the
        // tint again would darken it.
        mod = SDL_Color{255, 255, 255, mixed.a};
    }
    if (!texture) return;
    SDL_SetTextureColorMod(texture, mod.r, mod.g, mod.b);
    SDL_SetTextureAlphaMod(texture, mod.a);
    SDL_RenderCopyExF(_renderer, texture, nullptr, &dst, -sprite.transform().Rotation(), nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    int px = std::clamp(static_cast<int>(size.y * 0.16f), 9, 18);
    if (!file.texture && sprite.Placeholder())
        DrawLabel(sprite.Sprite(), {center.x, center.y + static_cast<float>(px) * 0.6f}, size.x, px,
                  SDL_Color{20, 24, 36, static_cast<Uint8>(mixed.a * 0.8f)});
    // The caption hangs 2 pixels below the sprite's lower edge and may be up to twice as wide as
    // the sprite.
    if (!sprite.Caption().empty())
        DrawLabel(sprite.Caption(), {center.x, center.y - size.y / 2 - 2}, size.x * 2, px,
                  SDL_Color{235, 240, 250, mixed.a});
}

void SceneDrawer::SetClip(const Canvas& canvas, int clip) {
    // Runs of nodes with the same clip change nothing in SDL. A negative number means no clip;
    // others index the canvas's Clips.
    if (clip == _currentClip) return;
    _currentClip = clip;
    if (clip < 0) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    const Rect& r = canvas.Clips()[static_cast<size_t>(clip)];
    // SDL wants the upper edge: on a screen 960 high, a clip at y 100 with height 200 starts at
    // row 960 - 100 - 200 = 660.
    SDL_Rect rect{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(static_cast<float>(_height) - r.y - r.height)),
                  static_cast<int>(std::ceil(r.width)), static_cast<int>(std::ceil(r.height))};
    // A clip without area must hide its nodes, so it is passed as an empty rectangle; a null
    // pointer would switch clipping off instead.
    if (rect.w <= 0 || rect.h <= 0) rect = {0, 0, 0, 0};
    SDL_RenderSetClipRect(_renderer, &rect);
}

void SceneDrawer::DrawCanvas(Canvas& canvas) {
    // Comes before the loop because Nodes and the Clips read by SetClip have to be up to date.
    canvas.Rebuild();
    // Clip numbers count per canvas, so the same number may mean another rectangle than in the
    // canvas before. The reset makes the first node set its clip anew.
    _currentClip = -2;
    for (const auto& node : canvas.Nodes()) {
        if (!node.graphic || node.alpha <= 0.001f) continue;
        SetClip(canvas, node.clip);
        // The cast is not checked at run time, so the kind bit and the graphic's real type must
        // agree.
        if (node.graphicKind & UIBehaviour::kImage)
            DrawImage(canvas, node, *static_cast<const Image*>(node.graphic));
        else if (node.graphicKind & UIBehaviour::kText)
            DrawText(canvas, node, *static_cast<const Text*>(node.graphic));
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    _currentClip = -2;
}

void SceneDrawer::DrawQuad(SDL_Texture* texture, const Affine2D& m, const Rect& local, const Rect& uv, SDL_Color color,
                           int tw, int th) {
    if (local.width <= 0 || local.height <= 0) return;
    if (AxisAligned(m)) {
        SDL_Rect dst = Snap(m, local, _height);
        if (dst.w <= 0 || dst.h <= 0 || dst.x > _width || dst.y > _height || dst.x + dst.w < 0 || dst.y + dst.h < 0)
            return;
        if (!texture) {
            // Opaque fills skip blending: the software renderer then fills memory straight.
            SDL_SetRenderDrawBlendMode(_renderer, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
            SDL_RenderFillRect(_renderer, &dst);
            // Put back because the drawing that follows counts on the blending set up in Draw.
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
            return;
        }
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        // Texture rows run down, uv runs up.
        SDL_Rect src{static_cast<int>(std::lround(uv.x * static_cast<float>(tw))),
                     static_cast<int>(std::lround((1 - uv.y - uv.height) * static_cast<float>(th))),
                     std::max(1, static_cast<int>(std::lround(uv.width * static_cast<float>(tw)))),
                     std::max(1, static_cast<int>(std::lround(uv.height * static_cast<float>(th))))};
        // In a texture 100 rows high, uv y 0 with height 0.25 gives row (1 - 0 - 0.25) * 100 = 75,
        // the lowest quarter. The source is at least one pixel each way, so a thin slice does not
        // become empty.
        SDL_RenderCopy(_renderer, texture, &src, &dst);
        return;
    }
    // Turned or mirrored quads go out as triangles instead, without snapping. Both arrays start at
    // the lower left and run round in the same order, so index i pairs a corner with its uv.
    Vector2 corners[4] = {local.Min(), {local.x + local.width, local.y}, local.Max(), {local.x, local.y + local.height}};
    Vector2 uvs[4] = {{uv.x, uv.y}, {uv.x + uv.width, uv.y}, {uv.x + uv.width, uv.y + uv.height}, {uv.x, uv.y + uv.height}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = ToSdl(m.Apply(corners[i]));
        v[i].color = color;
        v[i].tex_coord = SDL_FPoint{uvs[i].x, 1 - uvs[i].y};
    }
    // Two triangles that share the diagonal from the lower left to the upper right corner.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_renderer, texture, v, 4, indices, 6);
}

// Draws a pie-shaped share of the rectangle as a fan of triangles from its centre. Amounts of zero
// or less draw nothing; DrawImage sends nearly full ones to DrawQuad.
void SceneDrawer::DrawRadial(SDL_Texture* texture, const Affine2D& m, const Rect& local, float amount, int origin,
                             bool clockwise, SDL_Color color) {
    if (amount <= 0) return;
    Vector2 c = local.Center();
    // Angles count counter-clockwise from the right with y up, so origin 1 starts at the right, 2
    // at the top, 3 at the left and others at the bottom. A clockwise quarter from the top runs
    // from 90 down to 0 degrees.
    float start = (origin == 1 ? 0.0f : origin == 2 ? 90.0f : origin == 3 ? 180.0f : -90.0f) * kDeg2Rad;
    float sweep = amount * 2 * kPi * (clockwise ? -1.0f : 1.0f);
    // Points on the rectangle's edge along rays from the centre.
    auto edge = [&](float angle) {
        Vector2 d{std::cos(angle), std::sin(angle)};
        // tx and ty are the distances along the ray to the side edges and to the top or bottom;
        // the nearer one is where it leaves the rectangle. A ray almost parallel to an edge gets a
        // huge distance in place of a division by zero.
        float tx = std::fabs(d.x) > 1e-6f ? (local.width * 0.5f) / std::fabs(d.x) : 1e9f;
        float ty = std::fabs(d.y) > 1e-6f ? (local.height * 0.5f) / std::fabs(d.y) : 1e9f;
        float t = std::min(tx, ty);
        return c + d * t;
    };
    // About one triangle for 4 degrees and at least four in all: a quarter turn gives 90 / 4 =
    // 22.5, so 23.
    const int steps = std::max(4, static_cast<int>(std::ceil(std::fabs(sweep) / (4 * kDeg2Rad))));
    std::vector<SDL_Vertex> verts;
    verts.reserve(static_cast<size_t>(steps) + 2);
    auto vertex = [&](Vector2 p) {
        SDL_Vertex v;
        v.position = ToSdl(m.Apply(p));
        v.color = color;
        // The divisions hold because DrawImage has already left for images less than half a pixel
        // wide or high.
        v.tex_coord = SDL_FPoint{(p.x - local.x) / local.width, 1 - (p.y - local.y) / local.height};
        return v;
    };
    verts.push_back(vertex(c));
    // Runs to steps inclusive, since that many triangles need one more edge point than their
    // count.
    for (int i = 0; i <= steps; ++i) verts.push_back(vertex(edge(start + sweep * static_cast<float>(i) / static_cast<float>(steps))));
    std::vector<int> indices;
    for (int i = 1; i <= steps; ++i) {
        // Vertex 0 is the centre, so triangle i joins it to edge points i and i + 1; the last uses
        // steps + 1, the final vertex pushed.
        indices.push_back(0);
        indices.push_back(i);
        indices.push_back(i + 1);
    }
    SDL_RenderGeometry(_renderer, texture, verts.data(), static_cast<int>(verts.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void SceneDrawer::DrawImage(const Canvas&, const Canvas::Node& node, const Image& image) {
    const Rect& local = node.local;
    Vector2 scale = node.matrix.Scale();
    float pw = local.width * scale.x, ph = local.height * scale.y;
    if (pw < 0.5f || ph < 0.5f) return;
    Color color = Multiply(image.GetColor(), image.Tint());
    const auto& file = _sprites.Image(image.Sprite());
    SDL_Texture* texture = file.texture;
    int tw = file.width, th = file.height;
    // With neither a texture nor a name the image is a plain fill, which DrawQuad draws without a
    // texture.
    bool standIn = !texture && !image.Sprite().empty();
    SDL_Color c = Mix(color, node.alpha);
    // The emoji serves only for whole, unturned images; filled or turned ones go on to the rounded
    // shape, which can be cut and rotated.
    if (standIn && image.Type() == ImageType::Simple && AxisAligned(node.matrix) && _sprites.Glyph(image.Sprite()).texture) {
        SDL_Rect box = Snap(node.matrix, local, _height);
        SDL_FRect fbox{static_cast<float>(box.x), static_cast<float>(box.y), static_cast<float>(box.w),
                       static_cast<float>(box.h)};
        DrawGlyph(image.Sprite(), fbox, 0, SDL_FLIP_NONE, c.a);
        return;
    }
    if (standIn) {
        // The shape is made at the exact pixel size it covers, in its colour.
        int w = static_cast<int>(std::lround(pw)), h = static_cast<int>(std::lround(ph));
        if (AxisAligned(node.matrix)) {
            // Uses the same rounding as the final copy. A width of 10.2 from x 0.4 ends at 10.6
            // and covers 0 to 11, so the shape must be 11 wide although 10.2 alone rounds to 10.
            SDL_Rect full = Snap(node.matrix, local, _height);
            w = full.w;
            h = full.h;
        }
        // The node's alpha is left out here and applied through c, so a fading canvas asks for the
        // same shape on each frame.
        SDL_Color shape = Mix(StandInColor(image.Sprite(), color), 1);
        const auto& rounded = _sprites.Rounded(w, h, RadiusFor(pw, ph), shape);
        texture = rounded.texture;
        tw = rounded.width;
        th = rounded.height;
        c = SDL_Color{255, 255, 255, Mix(StandInColor(image.Sprite(), color), node.alpha).a};
    }
    if (c.a == 0) return;
    if (image.Type() == ImageType::Filled) {
        float f = image.FillAmount();
        switch (image.GetFillMethod()) {
            case FillMethod::Horizontal: {
                // The rectangle and its uv shrink together, so the picture is cut off and not
                // squeezed. At f 0.3 a width of 200 shows 60 units with uv width 0.3; from origin
                // 1 they start at 140 with uv x 0.7.
                Rect part = local, uv{0, 0, 1, 1};
                part.width = local.width * f;
                uv.width = f;
                if (image.FillOrigin() == 1) {
                    part.x = local.x + local.width - part.width;
                    uv.x = 1 - f;
                }
                DrawQuad(texture, node.matrix, part, uv, c, tw, th);
                break;
            }
            case FillMethod::Vertical: {
                Rect part = local, uv{0, 0, 1, 1};
                part.height = local.height * f;
                uv.height = f;
                // Local y points up, so origin 1 fills from the top down and other origins from
                // the bottom up.
                if (image.FillOrigin() == 1) {
                    part.y = local.y + local.height - part.height;
                    uv.y = 1 - f;
                }
                DrawQuad(texture, node.matrix, part, uv, c, tw, th);
                break;
            }
            case FillMethod::Radial360:
                // A full turn covers the whole rectangle, so one quad will do, and it snaps to
                // pixels when unturned.
                if (f >= 0.999f)
                    DrawQuad(texture, node.matrix, local, {0, 0, 1, 1}, c, tw, th);
                else
                    DrawRadial(texture, node.matrix, local, f, image.FillOrigin(), image.FillClockwise(), c);
                break;
        }
    } else {
        DrawQuad(texture, node.matrix, local, {0, 0, 1, 1}, c, tw, th);
    }
    if (standIn && image.Placeholder() && AxisAligned(node.matrix)) {
        int px = std::clamp(static_cast<int>(ph * 0.14f), 9, 20);
        Vector2 bottom = node.matrix.Apply({local.Center().x, local.y});
        // DrawLabel wants the top of the text, so it starts 1.4 text sizes above the image's lower
        // edge to fit inside.
        DrawLabel(image.Sprite(), {bottom.x, bottom.y + static_cast<float>(px) * 1.4f}, pw - 4, px,
                  SDL_Color{20, 24, 36, static_cast<Uint8>(c.a * 0.75f)});
    }
}

void SceneDrawer::DrawLabel(const std::string& label, Vector2 centerTop, float maxWidth, int px, SDL_Color color) {
    if (!_texts.Ok() || label.empty() || color.a == 0) return;
    const auto* t = _texts.Get(false, px, SDL_Color{color.r, color.g, color.b, 255}, label);
    if (!t || !t->texture) return;
    // A label that is too long is cut at the right, not shrunk, since source and target share w:
    // 120 pixels of text with a limit of 80 show the first 80, still centred.
    float w = std::min(static_cast<float>(t->width), std::max(1.0f, maxWidth));
    SDL_FPoint p = ToSdl(centerTop);
    SDL_Rect src{0, 0, static_cast<int>(w), t->height};
    SDL_FRect dst{p.x - w / 2, p.y, w, static_cast<float>(t->height)};
    SDL_SetTextureAlphaMod(t->texture, color.a);
    SDL_RenderCopyF(_renderer, t->texture, &src, &dst);
}

void SceneDrawer::DrawText(const Canvas&, const Canvas::Node& node, const Text& text) {
    // An empty field has no pieces to draw, but its caret must still show while it has the focus.
    if (!_texts.Ok() || text.GetText().empty()) {
        DrawCaret(node, text);
        return;
    }
    Vector2 scale = node.matrix.Scale();
    float s = scale.y > 0 ? scale.y : 1;
    // The text is laid out at its final pixel size instead of being scaled afterwards, which keeps
    // it sharp: size 30 at scale 1.5 is drawn at 45.
    int px = std::max(4, static_cast<int>(std::lround(text.FontSize() * s)));
    float boxW = node.local.width * scale.x, boxH = node.local.height * s;
    const auto& layout = _texts.LayoutFor(text, px, boxW, boxH);
    Color base = Multiply(text.GetColor(), text.Tint());
    const bool aligned = AxisAligned(node.matrix);
    const float rotation = node.matrix.RotationDegrees();
    // The box's top left in local units, pieces placed from it in pixels.
    Vector2 topLeft{node.local.x, node.local.y + node.local.height};
    for (const auto& piece : layout.pieces) {
        if (piece.text.empty() || piece.text == " ") continue;
        Color color = piece.hasColor ? FromSdl(piece.color) : base;
        // A piece's own colour replaces the text's, but the alphas multiply, so coloured pieces
        // fade with the rest: 0.5 times 128 / 255 gives about 0.25.
        color.a = base.a * (piece.hasColor ? piece.color.a / 255.0f : 1.0f);
        SDL_Color c = Mix(color, node.alpha);
        if (c.a == 0) continue;
        const auto* t = _texts.Get(piece.bold, piece.px, SDL_Color{c.r, c.g, c.b, 255}, piece.text);
        if (!t || !t->texture) continue;
        SDL_SetTextureAlphaMod(t->texture, c.a);
        float w = static_cast<float>(t->width), h = static_cast<float>(t->height);
        // Unturned pieces land on whole pixels and are copied at their own size. piece.y counts
        // down from the box's top, hence it is added after the flip.
        if (aligned) {
            Vector2 origin = node.matrix.Apply(topLeft);
            SDL_Rect dst{static_cast<int>(std::lround(origin.x + piece.x)),
                         static_cast<int>(std::lround(static_cast<float>(_height) - origin.y + piece.y)), t->width,
                         t->height};
            SDL_RenderCopy(_renderer, t->texture, nullptr, &dst);
        } else {
            // Piece offsets are pixels, so they are divided by the scale to get local units before
            // the matrix applies it again. The centre is the point mapped because SDL turns a copy
            // about its target's centre.
            Vector2 centerLocal{topLeft.x + (piece.x + w / 2) / scale.x, topLeft.y - (piece.y + h / 2) / s};
            SDL_FPoint center = ToSdl(node.matrix.Apply(centerLocal));
            SDL_FRect dst{center.x - w / 2, center.y - h / 2, w, h};
            SDL_RenderCopyExF(_renderer, t->texture, nullptr, &dst, -rotation, nullptr, SDL_FLIP_NONE);
        }
    }
    DrawCaret(node, text);
}

void SceneDrawer::DrawCaret(const Canvas::Node& node, const Text& text) {
    auto* events = EventSystem::CurrentOrNull();
    InputField* field = events ? events->FocusedInput() : nullptr;
    // DrawText calls this for any text it is given; only the one belonging to the focused field
    // gets past here.
    if (!field || field->TextComponent() != &text) return;
    Engine* engine = Engine::CurrentOrNull();
    // Shown in even half seconds and hidden in odd ones: at 0.7 s the division gives 1, hidden,
    // and at 1.3 s it gives 2, shown.
    if (engine && (engine->UnscaledTimeMicros() / 500000) % 2 == 1) return;  // blinks
    Vector2 scale = node.matrix.Scale();
    float s = scale.y > 0 ? scale.y : 1;
    // Size and box are worked out as in DrawText, so the layout's end is where the drawn text
    // really ends.
    int px = std::max(4, static_cast<int>(std::lround(text.FontSize() * s)));
    float x = 0, y = 0, h = static_cast<float>(px) * 1.2f;
    if (_texts.Ok() && !text.GetText().empty()) {
        const auto& layout = _texts.LayoutFor(text, px, node.local.width * scale.x, node.local.height * s);
        x = layout.endX;
        y = layout.endY;
        h = layout.endHeight;
    } else {
        // Without text the alignment places the caret: an anchor of 0.5 in a box 300 pixels wide
        // puts it at 150. Its height is taken off before anchoring y, which keeps it inside the
        // box.
        x = (node.local.width * scale.x) * AnchorX(text.Alignment());
        y = (node.local.height * s - h) * AnchorY(text.Alignment());
    }
    Vector2 origin = node.matrix.Apply({node.local.x, node.local.y + node.local.height});
    // One pixel past the text, at least 2 pixels wide, and over the middle 80 percent of the
    // line's height.
    SDL_FRect caret{origin.x + x + 1, static_cast<float>(_height) - origin.y + y + h * 0.1f, std::max(2.0f, s * 4),
                    h * 0.8f};
    Color c = text.GetColor();
    SDL_SetRenderDrawColor(_renderer, To8(c.r), To8(c.g), To8(c.b), To8(c.a * node.alpha));
    SDL_RenderFillRectF(_renderer, &caret);
}

}  // namespace nk
