#pragma once
#include "engine/core/Engine.h"

namespace nk {

// One instance of T per engine, owned by the engine (Engine::Local), made on first use.
template <typename T>
class EngineLocal {
public:
    static T& Of(Engine& engine) { return engine.Local<T>(); }
    static T& Current() { return Of(Engine::Current()); }
    static T* Find(Engine& engine) { return engine.FindLocal<T>(); }
    static T* FindCurrent() {
        Engine* engine = Engine::CurrentOrNull();
        return engine ? Find(*engine) : nullptr;
    }
};

}  // namespace nk
