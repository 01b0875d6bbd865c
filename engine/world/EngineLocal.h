#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"

namespace nk {

// One instance of T per engine, made on first use and freed with the engine.
//
// The engine has no slot for services of its own layers, so the instance is owned by a
// handler added to the engine's SceneLoaded event: the engine frees that handler, and with it
// the instance, when it is destroyed (after its objects are gone). T's destructor must therefore
// not call back into the engine. The lookup table keeps weak pointers, so a new engine at the
// address of a dead one gets a fresh instance.
//
// T is constructed as T(Engine&).
template <typename T>
class EngineLocal {
public:
    static T& Of(Engine& engine) {
        if (T* found = Find(engine)) return *found;
        auto owned = std::make_shared<T>(engine);
        Table().emplace_back(&engine, owned);
        engine.SceneLoaded.Add([owned](const std::string&) {});
        return *owned;
    }
    static T& Current() { return Of(Engine::Current()); }
    // The engine's instance if it has been made, else null.
    static T* Find(Engine& engine) {
        auto& table = Table();
        std::erase_if(table, [](const auto& entry) { return entry.second.expired(); });
        for (auto& [key, weak] : table)
            if (key == &engine)
                if (auto shared = weak.lock()) return shared.get();
        return nullptr;
    }
    static T* FindCurrent() {
        Engine* engine = Engine::CurrentOrNull();
        return engine ? Find(*engine) : nullptr;
    }

private:
    static std::vector<std::pair<Engine*, std::weak_ptr<T>>>& Table() {
        static std::vector<std::pair<Engine*, std::weak_ptr<T>>> table;
        return table;
    }
};

}  // namespace nk
