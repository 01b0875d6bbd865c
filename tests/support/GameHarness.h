#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"

namespace nk {

// A fresh engine with its own temporary data folder, for tests that run the game headless.
class GameHarness {
public:
    explicit GameHarness(uint64_t seed = 1);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    Engine& GetEngine() { return *_engine; }
    const std::filesystem::path& DataDir() const { return _dataDir; }

    void LoadScene(const std::string& name) { _engine->LoadSceneImmediate(name); }
    void Advance(double seconds) { _engine->RunFor(seconds); }
    void Frames(int count) { _engine->RunFrames(count); }

    // Object by path from a root ("RootUI/Window/Button"); throws naming the path when missing.
    GameObject& Find(const std::string& path) const;
    GameObject* TryFind(const std::string& path) const { return _engine->FindByPath(path); }

private:
    std::filesystem::path _dataDir;
    std::unique_ptr<Engine> _engine;
};

// A new empty folder under the system's temporary folder, removed by the caller.
std::filesystem::path MakeTempFolder(const std::string& prefix);

}  // namespace nk
