#pragma once
#include <string>

#include "render/FrontendModule.h"

namespace nk {

class Engine;

// The render front end, opened the first time a window or a picture is asked for, from the
// executable's own folder only.
class RenderModule {
public:
    // The loaded module; null with the reason when it cannot be opened.
    static const NkRenderModule* Load(std::string& error);
    // The module when it is already loaded, else null (nothing is opened).
    static const NkRenderModule* IfLoaded();
    // Writes a PNG of the current frame at the front end's default size; false with the reason.
    static bool RenderPng(Engine& engine, const std::string& file, std::string& error);
    // Installs the driver's screenshot hook and the game's screen capture; each opens the module
    // when first used.
    static void InstallHooks();
};

}  // namespace nk
