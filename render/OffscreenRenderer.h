#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace nk {

// Draws frames into memory with SDL's software renderer: for screenshots and for measuring how
// long a frame takes. Caches (text, shapes) live as long as the renderer, as in the window.
// The screen size is set to this renderer's while it draws.
class OffscreenRenderer {
public:
    OffscreenRenderer(int width, int height);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // False (with the reason) when SDL could not give a surface or a renderer.
    bool Ok(std::string* error = nullptr) const;
    // Lays out and draws the current engine's frame.
    void Draw();
    // The last frame as RGBA bytes, rows top to bottom.
    bool ReadRgba(int& width, int& height, std::vector<uint8_t>& rgba) const;
    // Writes the last frame as a PNG (through a temporary file renamed into place).
    bool SavePng(const std::string& file, std::string& error) const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace nk
