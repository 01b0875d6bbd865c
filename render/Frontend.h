#pragma once
#include <string>

namespace nk {

class Engine;

// The SDL2 front end, kept behind a header without SDL: the window you play in, and off-screen
// PNG screenshots drawn by SDL's software renderer on a surface (no display needed).
class Frontend {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    // Installs the scripted driver's screenshot hook and the game's screen capture.
    static void InstallHooks();
    // Whether a window can be opened (an X11 or Wayland display is set).
    static bool HasDisplay();
    // Opens the window and runs the engine at the display's rate until it is closed; returns the
    // exit status (0, or 1 when the window could not be opened, with the reason on stderr).
    static int RunWindow(Engine& engine, int width = kDefaultWidth, int height = kDefaultHeight);
    // Draws the current frame off-screen at that size and writes it as a PNG.
    static bool RenderPng(Engine& engine, const std::string& file, int width, int height, std::string& error);
    // Asks the open window to close (as its close button does); nothing when none is open.
    static void RequestClose();
};

}  // namespace nk
