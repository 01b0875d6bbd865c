/*
 * Renders engine frames into a memory surface and gives them out as bytes or as a PNG. The
 * constructor checks the size, starts the SDL parts it needs, then builds surface, renderer and
 * SceneDrawer in that order, stopping at the first failure with the reason kept in error. The
 * drawer comes last, so its presence shows that the steps before it worked, and Ok and Draw test
 * just that. ReadRgba and SavePng read whatever the last Draw left on the surface.
 */
#include "render/OffscreenRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <filesystem>

#include "engine/platform/Platform.h"
#include "engine/core/Screen.h"
#include "render/SceneDrawer.h"

namespace nk {

struct OffscreenRenderer::Impl {
    int width, height;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SceneDrawer> drawer;
    std::string error;
};

OffscreenRenderer::OffscreenRenderer(int width, int height) : _impl(std::make_unique<Impl>()) {
    _impl->width = width;
    _impl->height = height;
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        _impl->error = "the picture size must be between 1 and 8192 pixels";
        return;
    }
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        // Nothing here needs a display; the dummy driver keeps SDL from looking for one.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        // The hint counts only when video starts, so it has to come first. If a window has video
        // running already, its driver stays in use.
        SDL_InitSubSystem(SDL_INIT_VIDEO);
    }
    static bool imageStarted = false;
    if (!imageStarted) {
        IMG_Init(IMG_INIT_PNG);
        imageStarted = true;
    }
    _impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!_impl->surface) {
        _impl->error = std::string("cannot make a surface: ") + SDL_GetError();
        return;
    }
    _impl->renderer = SDL_CreateSoftwareRenderer(_impl->surface);
    if (!_impl->renderer) {
        _impl->error = std::string("cannot make the software renderer: ") + SDL_GetError();
        return;
    }
    _impl->drawer = std::make_unique<SceneDrawer>(_impl->renderer, Platform::AssetsDir() / "images");
}

OffscreenRenderer::~OffscreenRenderer() {
    // Torn down in the reverse order of creation: the drawer's caches need the renderer, and the
    // renderer draws on the surface. After a failed constructor some of these are null.
    _impl->drawer.reset();
    if (_impl->renderer) SDL_DestroyRenderer(_impl->renderer);
    if (_impl->surface) SDL_FreeSurface(_impl->surface);
}

bool OffscreenRenderer::Ok(std::string* error) const {
    if (error) *error = _impl->error;
    return _impl->drawer != nullptr;
}

void OffscreenRenderer::Draw() {
    if (!_impl->drawer) return;
    const int oldW = Screen::Width(), oldH = Screen::Height();
    // SceneDrawer takes its size from Screen, so this renderer's size is lent to it for the one
    // frame.
    Screen::SetSize(_impl->width, _impl->height);
    _impl->drawer->Draw();
    SDL_RenderPresent(_impl->renderer);
    Screen::SetSize(oldW, oldH);
}

bool OffscreenRenderer::ReadRgba(int& width, int& height, std::vector<uint8_t>& rgba) const {
    SDL_Surface* surface = _impl->surface;
    if (!surface) return false;
    width = surface->w;
    height = surface->h;
    // Four bytes a pixel without row padding, which is the width * 4 given as the target pitch
    // below. RGBA32 means R, G, B, A in memory order on any machine.
    rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    return SDL_ConvertPixels(width, height, surface->format->format, surface->pixels, surface->pitch,
                             SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
}

bool OffscreenRenderer::SavePng(const std::string& file, std::string& error) const {
    if (!_impl->surface) {
        error = _impl->error;
        return false;
    }
    std::error_code ec;
    auto parent = std::filesystem::path(file).parent_path();
    // A folder that could not be made shows up as a failed save just below.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // Beside the target first, so a reader never sees half a picture.
    std::string temporary = file + ".part";
    if (IMG_SavePNG(_impl->surface, temporary.c_str()) != 0) {
        error = "cannot write " + file + ": " + IMG_GetError();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        error = "cannot write " + file + ": " + ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace nk
