/*
 * Keeps a process-wide table of scene builders by name, created on first use so that static
 * SceneRegistration objects can fill it during static initialisation.
 */
#include "engine/core/SceneManager.h"

#include <map>
#include <stdexcept>

namespace nk {
namespace {
std::map<std::string, SceneBuilder>& Scenes() {
    static std::map<std::string, SceneBuilder> scenes;
    return scenes;
}
}  // namespace

void SceneRegistry::Register(const std::string& name, SceneBuilder builder) { Scenes()[name] = std::move(builder); }
bool SceneRegistry::Has(const std::string& name) { return Scenes().count(name) > 0; }
// The reference stays valid as other scenes are added, since map nodes don't move, but registering
// the same name again assigns over it.
const SceneBuilder& SceneRegistry::Get(const std::string& name) {
    auto it = Scenes().find(name);
    if (it == Scenes().end()) throw std::runtime_error("no scene named \"" + name + "\"");
    return it->second;
}
std::vector<std::string> SceneRegistry::Names() {
    std::vector<std::string> names;
    for (auto& [name, builder] : Scenes()) names.push_back(name);
    return names;
}

}  // namespace nk
