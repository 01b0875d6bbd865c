#pragma once
#include <functional>
#include <optional>
#include <string>

namespace nk {

class Engine;

// What the driver and the app need from parts that are not the engine's: the render front end
// takes screenshots, the game reads its save document and shows a level's debug view. Each is
// empty until its owner installs it.
class DriverHooks {
public:
    // Writes a PNG of the current frame; false with a message when it cannot.
    using Screenshot = std::function<bool(Engine& engine, const std::string& file, std::string& error)>;
    // The JSON inside the save file; nothing when there is no save yet, or nothing with a message
    // when there is a file that cannot be read.
    using SaveDocument = std::function<std::optional<std::string>(std::string& error)>;
    // Sets up the level debug view of a level after the game has booted; false with a message
    // when it cannot (no such level).
    using LevelView = std::function<bool(Engine& engine, int level, std::string& error)>;

    static void SetScreenshot(Screenshot hook);
    static const Screenshot& GetScreenshot();
    static void SetSaveDocument(SaveDocument hook);
    static const SaveDocument& GetSaveDocument();
    static void SetLevelView(LevelView hook);
    static const LevelView& GetLevelView();
};

}  // namespace nk
