#pragma once
#include "engine/core/Component.h"
#include "game/frame/IRunnerCoroutine.h"

namespace nk {

// The host of the run's long routines; its object is kept across scene loads.
class CoroutineRunner final : public Component, public IRunnerCoroutine {
public:
    static constexpr const char* TemplatePath = "CoroutineRunner";

    void Awake() override;
    RoutineHandle StartCoroutine(Routine routine) override {
        return Component::StartCoroutine(std::move(routine));
    }
};

}  // namespace nk
