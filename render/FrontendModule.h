#pragma once
// The render front end as the app loads it: a shared module beside the executable, so that a
// headless run never maps SDL and its codecs. Plain C types only across the boundary.
#include <stddef.h>
#include <stdint.h>

extern "C" {

// Bumped whenever the table below changes; the app refuses a module of another version.
#define NK_RENDER_MODULE_ABI 1u
#define NK_RENDER_MODULE_FILE "nightkeep-render.so"
#define NK_RENDER_MODULE_ENTRY "nk_render_module"

// Receives a drawn frame: RGBA bytes, rows top to bottom.
typedef void (*NkRenderImageSink)(void* context, int width, int height, const uint8_t* rgba);

struct NkRenderModule {
    uint32_t abi;
    // 1 when an X11 or Wayland display is set.
    int (*hasDisplay)(void);
    // Runs the engine (an nk::Engine*) in a window until it is closed; the exit status.
    int (*runWindow)(void* engine, int width, int height);
    // 1 when the PNG was written; else 0 with the reason in error (always terminated).
    int (*renderPng)(void* engine, const char* file, int width, int height, char* error, size_t errorSize);
    // Draws the current frame at that size and hands it to sink; 0 when nothing could be drawn.
    int (*capture)(int width, int height, NkRenderImageSink sink, void* context);
    // Asks the open window to close; nothing when none is open.
    void (*requestClose)(void);
};

typedef const struct NkRenderModule* (*NkRenderModuleEntry)(void);

// The module's one exported entry point.
const struct NkRenderModule* nk_render_module(void);
}
