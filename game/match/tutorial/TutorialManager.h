#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/routine/Routine.h"

namespace nk {

class Camera;
class Canvas;
class GameObject;
class IAdapterAnalyticsService;
class IGameFactoryService;
class TutorialElement;

// Walks the first night's tutorial: each step waits for its target to be touched; when the
// player hesitates past the target's wait time, a hand points at it and the night pauses until
// the touch. Every wait is in real time, as the pause stops game time.
class TutorialManager final : public Component, public Injectable {
public:
    static constexpr const char* TemplatePath = "TutorialManager";
    static constexpr const char* HandTemplatePath = "TutorialHand";
    static constexpr float StartDelaySeconds = 1.0f;
    static constexpr float StepDelaySeconds = 0.1f;
    // A tile's hand sits this much lower, under the plus icon.
    static constexpr float TileHandLowering = 30.0f;

    // Shared by the whole app, across scenes.
    static bool IsTutorialActive;
    static int CurrentStepIndex() { return currentStepIndex; }
    static const Event<> TutorialStarted;
    static const Event<> TutorialEnded;
    // Back to never run, with no handlers: for a fresh start (the tests).
    static void ResetShared();

    int stepsCount = 0;
    std::string handIndicatorTemplate = HandTemplatePath;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IAdapterAnalyticsService> adapterAnalyticsService,
                   std::shared_ptr<IGameFactoryService> gameFactoryService);
    void Start() override;
    void OnDestroy() override;

    GameObject* CurrentHandIndicator() const { return currentHandIndicator.Get(); }
    // The first element of the scene whose list holds the step; null when none exists yet.
    static TutorialElement* FindTarget(int stepIndex);

    // Without callers, as the tutorial never limits the camera.
    void BlockInputForAllExcept(TutorialElement& element);
    void UnblockInputForAll();

private:
    static int currentStepIndex;

    Routine StepRoutine();
    void ShowHand(TutorialElement& target);
    void HideHand();

    Ref<Canvas> rootUICanvas;
    Ref<Camera> _mainCamera;
    Ref<GameObject> currentHandIndicator;
    std::shared_ptr<IAdapterAnalyticsService> _adapterAnalyticsService;
    std::shared_ptr<IGameFactoryService> _gameFactoryService;
    static const TemplateRegistration _template;
};

}  // namespace nk
