/*
 * Opens the render front end as a shared library on first demand and hands out the table of
 * functions it exports. Load does the opening under a lock and publishes the result in an atomic
 * pointer, which IfLoaded reads without waiting or opening anything. RenderPng and the capture
 * hook both go through Load, so the first picture pays for the opening and later ones reuse the
 * module.
 */
#include "app/RenderModule.h"

#include <dlfcn.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/core/Screen.h"
#include "engine/driver/DriverHooks.h"
#include "engine/platform/ScreenCapture.h"
#include "render/Frontend.h"

namespace nk {
namespace {

std::atomic<const NkRenderModule*> g_loaded{nullptr};

// Opened at most once; a failure is kept so that every later use reports the same reason.
const NkRenderModule* Open(std::string& error) {
    std::error_code ec;
    // Never the current folder nor a search path: the file beside this very executable.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        error = "cannot find the executable's folder: " + ec.message();
        return nullptr;
    }
    const std::filesystem::path file = exe.parent_path() / NK_RENDER_MODULE_FILE;
    // RTLD_NOW resolves the library's functions here, so a missing one is reported as a load error
    // instead of ending the process at a later call.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // dlerror forgets its message once read, so it is read a single time and kept.
        const char* reason = dlerror();
        error = std::string("cannot load the render front end: ") + (reason ? reason : file.string());
        return nullptr;
    }
    auto entry = reinterpret_cast<NkRenderModuleEntry>(dlsym(handle, NK_RENDER_MODULE_ENTRY));
    const NkRenderModule* module = entry ? entry() : nullptr;
    // The ABI number is compared before any function of the table is used, since a table of
    // another layout would send calls to the wrong places.
    if (!module || module->abi != NK_RENDER_MODULE_ABI) {
        error = "the render front end " + file.string() + " does not match this executable (rebuild both)";
        dlclose(handle);
        return nullptr;
    }
    return module;  // stays loaded for the life of the process
}

}  // namespace

const NkRenderModule* RenderModule::Load(std::string& error) {
    static std::mutex mutex;
    static bool tried = false;
    static std::string failure;
    std::lock_guard<std::mutex> lock(mutex);
    // The flag goes up before the attempt, so a failed opening is not tried again; later callers
    // get the stored reason.
    if (!tried) {
        tried = true;
        g_loaded = Open(failure);
    }
    const NkRenderModule* module = g_loaded;
    if (!module) error = failure;
    return module;
}

const NkRenderModule* RenderModule::IfLoaded() {
    return g_loaded;
}

bool RenderModule::RenderPng(Engine& engine, const std::string& file, std::string& error) {
    const NkRenderModule* module = Load(error);
    if (!module) return false;
    // Zero-filled, so an empty first byte afterwards means that the module gave no reason.
    char message[512] = {};
    if (module->renderPng(&engine, file.c_str(), Frontend::kDefaultWidth, Frontend::kDefaultHeight, message,
                          sizeof message))
        return true;
    error = message[0] ? message : "the picture could not be drawn";
    return false;
}

void RenderModule::InstallHooks() {
    DriverHooks::SetScreenshot(RenderPng);
    // The game's own screen capture (sharing a picture): the current frame at the screen's size.
    ScreenCapture::SetHook([] {
        CapturedImage image;
        std::string error;
        const NkRenderModule* module = Load(error);
        if (!module) return image;
        auto sink = [](void* context, int width, int height, const uint8_t* rgba) {
            auto& out = *static_cast<CapturedImage*>(context);
            out.width = width;
            out.height = height;
            // Four bytes a pixel, with the width widened first so that the product is formed in
            // size_t: 540 by 960 gives 2073600 bytes.
            out.rgba.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
        };
        // Whatever the sink had stored is dropped on failure, so the caller gets an empty image
        // and not half of one.
        if (!module->capture(Screen::Width(), Screen::Height(), sink, &image)) image = CapturedImage{};
        return image;
    });
}

}  // namespace nk
