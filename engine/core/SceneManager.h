#pragma once
#include <functional>
#include <string>
#include <vector>

namespace nk {

// A scene load in progress. Activation waits for a frame boundary where loading is done and
// AllowSceneActivation is true at that moment.
struct AsyncOperation {
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;
    bool loaded = false;  // loading has finished; activation may still be held back
    bool cancelled = false;  // replaced by a later load: done, and never activated
    bool IsDone() const { return isDone; }
};

// Builds a scene's objects. Runs while the engine is constructing, so nothing is awoken before
// the whole scene exists and is injected.
using SceneBuilder = std::function<void()>;

class SceneRegistry {
public:
    static void Register(const std::string& name, SceneBuilder builder);
    static bool Has(const std::string& name);
    static const SceneBuilder& Get(const std::string& name);
    static std::vector<std::string> Names();
};

struct SceneRegistration {
    SceneRegistration(const std::string& name, SceneBuilder builder) {
        SceneRegistry::Register(name, std::move(builder));
    }
};

}  // namespace nk
