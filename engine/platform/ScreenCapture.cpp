/*
 * Takes a picture through the installed hook, or makes a blank one, and stores pictures as PNG
 * files. Both halves rely on the same layout: four bytes per pixel with rows packed without
 * padding.
 */
#include "engine/platform/ScreenCapture.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/core/Screen.h"

namespace nk {
namespace {
ScreenCapture::Hook& CurrentHook() {
    static ScreenCapture::Hook hook;
    return hook;
}
}  // namespace

void ScreenCapture::SetHook(Hook hook) {
    CurrentHook() = std::move(hook);
}

CapturedImage ScreenCapture::Capture() {
    if (auto& hook = CurrentHook()) return hook();
    CapturedImage image;
    image.width = Screen::Width();
    image.height = Screen::Height();
    // The cast comes first so that the whole product is computed in size_t; 1920 by 1080 gives
    // 8294400 bytes.
    image.rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 0);
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;  // opaque black
    return image;
}

bool ScreenCapture::WritePng(const CapturedImage& image, const std::filesystem::path& path,
                             std::string& error) {
    // The encoder reads width times height times 4 bytes through a raw pointer, so the size must
    // be proved before the call.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        error = "the picture is empty or its size does not match its pixels";
        return false;
    }
    // Written beside the target and renamed, so a reader never sees half a picture.
    auto temp = path;
    temp += ".tmp";
    if (!stbi_write_png(temp.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        error = "cannot write " + temp.string();
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = "cannot replace " + path.string() + ": " + ec.message();
        // Removal reuses ec, so the rename's message has to be built before it.
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace nk
