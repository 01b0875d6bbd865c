/*
 * Keeps three process-wide callbacks, each in a function-local static built empty on first use, so
 * a setter can run even during another file's static initialisation. Setters replace the earlier
 * hook; getters return a reference to the stored one, which a later set changes.
 */
#include "engine/driver/DriverHooks.h"

namespace nk {
namespace {
DriverHooks::Screenshot& ScreenshotHook() {
    static DriverHooks::Screenshot hook;
    return hook;
}
DriverHooks::SaveDocument& SaveHook() {
    static DriverHooks::SaveDocument hook;
    return hook;
}
DriverHooks::LevelView& LevelHook() {
    static DriverHooks::LevelView hook;
    return hook;
}
}  // namespace

void DriverHooks::SetScreenshot(Screenshot hook) { ScreenshotHook() = std::move(hook); }
const DriverHooks::Screenshot& DriverHooks::GetScreenshot() { return ScreenshotHook(); }
void DriverHooks::SetSaveDocument(SaveDocument hook) { SaveHook() = std::move(hook); }
const DriverHooks::SaveDocument& DriverHooks::GetSaveDocument() { return SaveHook(); }
void DriverHooks::SetLevelView(LevelView hook) { LevelHook() = std::move(hook); }
const DriverHooks::LevelView& DriverHooks::GetLevelView() { return LevelHook(); }

}  // namespace nk
