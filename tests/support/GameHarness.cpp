/*
 * Gives each engine its own folder and seed, and removes the folder once the engine is gone.
 */
#include "support/GameHarness.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"

namespace nk {
namespace fs = std::filesystem;

fs::path MakeTempFolder(const std::string& prefix) {
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the X characters in place, so pattern then holds the real path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

GameHarness::GameHarness(uint64_t seed) : _dataDir(MakeTempFolder("nk-test")) {
    // Folders and seed are set before the engine is constructed.
    Platform::SetDataDir(_dataDir);
    Platform::SetTempDir(_dataDir / "tmp");
    Random::InitState(seed);
    Log::ResetCounters();
    _engine = std::make_unique<Engine>();
}

GameHarness::~GameHarness() {
    _engine.reset();
    std::error_code ec;
    // The error code keeps a failed removal from throwing out of the destructor.
    fs::remove_all(_dataDir, ec);
}

GameObject& GameHarness::Find(const std::string& path) const {
    GameObject* found = _engine->FindByPath(path);
    if (!found) throw std::runtime_error("no object at \"" + path + "\"");
    return *found;
}

}  // namespace nk
