/*
 * Offers the front end as a table of plain C functions: the host calls nk_render_module, then
 * works through kModule's pointers. The wrappers turn C types into the nk classes' types and
 * booleans into 0 or 1. The engine pointer has to be an nk::Engine, as the casts cannot check it.
 */
#include "render/FrontendModule.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "render/Frontend.h"
#include "render/OffscreenRenderer.h"

namespace {

int HasDisplay() { return nk::Frontend::HasDisplay() ? 1 : 0; }

int RunWindow(void* engine, int width, int height) {
    return nk::Frontend::RunWindow(*static_cast<nk::Engine*>(engine), width, height);
}

int RenderPng(void* engine, const char* file, int width, int height, char* error, size_t errorSize) {
    std::string message;
    const bool ok = nk::Frontend::RenderPng(*static_cast<nk::Engine*>(engine), file, width, height, message);
    // Copies at most errorSize - 1 bytes, which leaves room for the terminator; a size of zero
    // leaves the buffer untouched. Success gives an empty string.
    if (errorSize > 0) {
        const size_t n = std::min(message.size(), errorSize - 1);
        std::memcpy(error, message.data(), n);
        error[n] = '\0';
    }
    return ok ? 1 : 0;
}

int Capture(int width, int height, NkRenderImageSink sink, void* context) {
    nk::OffscreenRenderer offscreen(width, height);
    if (!offscreen.Ok()) return 0;
    offscreen.Draw();
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    if (!offscreen.ReadRgba(w, h, rgba)) return 0;
    // The pixels belong to this call's vector, so sink must copy what it wants to keep.
    sink(context, w, h, rgba.data());
    return 1;
}

void RequestClose() { nk::Frontend::RequestClose(); }

// Filled by position, so the order must follow NkRenderModule's fields.
constexpr NkRenderModule kModule{NK_RENDER_MODULE_ABI, HasDisplay, RunWindow, RenderPng, Capture, RequestClose};

}  // namespace

extern "C" __attribute__((visibility("default"))) const NkRenderModule* nk_render_module(void) {
    return &kModule;
}
