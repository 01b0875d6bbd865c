/*
 * Runs the tutorial as a single coroutine. Start caches the camera and the root canvas and
 * launches StepRoutine, which for each step looks up a target, polls its IsClicked flag, and after
 * the target's wait time shows the hand and stops game time until the touch. The active flag and
 * the step index are static, so code outside the manager can read them, and they outlive it.
 * Whatever the routine changes, it undoes at the end of the step; OnDestroy does so when the night
 * ends in between.
 */
#include "game/match/tutorial/TutorialManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "game/frame/GlobalConstants.h"
#include "game/match/IGameFactoryService.h"
#include "game/match/NightRecord.h"
#include "game/match/tutorial/HandAnimation.h"
#include "game/match/tutorial/TutorialElement.h"
#include "game/match/tutorial/TutorialSteps.h"
#include "game/online/IAdapterAnalyticsService.h"

namespace nk {

bool TutorialManager::IsTutorialActive = false;
// -1 means no step is open yet. TutorialSteps refuses negative step numbers, so no authored target
// can match it during the start delay.
int TutorialManager::currentStepIndex = -1;
const Event<> TutorialManager::TutorialStarted;
const Event<> TutorialManager::TutorialEnded;

const TemplateRegistration TutorialManager::_template{
    TemplatePath, [](GameObject& root) {
        auto& manager = root.AddComponent<TutorialManager>();
        manager.stepsCount = TutorialSteps::Get().stepsCount;
    }};

// Touches the statics only: a manager that is still alive keeps its routine, its hand and the time
// scale as they are.
void TutorialManager::ResetShared() {
    IsTutorialActive = false;
    currentStepIndex = -1;
    TutorialStarted.Clear();
    TutorialEnded.Clear();
}

// The factory service is optional and only draws the plus icon; without it the steps run the same.
void TutorialManager::InjectFrom(Container& container) {
    Construct(container.Resolve<IAdapterAnalyticsService>(), container.TryResolve<IGameFactoryService>());
}

void TutorialManager::Construct(std::shared_ptr<IAdapterAnalyticsService> adapterAnalyticsService,
                                std::shared_ptr<IGameFactoryService> gameFactoryService) {
    _adapterAnalyticsService = std::move(adapterAnalyticsService);
    _gameFactoryService = std::move(gameFactoryService);
}

// The flag goes up before the routine starts, so TutorialStarted handlers already see an active
// tutorial, with the index still at -1. With no steps it returns first: the gate stays open and
// neither event is raised.
void TutorialManager::Start() {
    currentStepIndex = -1;
    _mainCamera = Camera::Main();
    if (GameObject* root = GameObject::FindWithTag(GlobalConstants::Tags::RootUI))
        rootUICanvas = root->GetComponent<Canvas>();
    if (stepsCount <= 0) return;
    IsTutorialActive = true;
    StartCoroutine(StepRoutine());
}

TutorialElement* TutorialManager::FindTarget(int stepIndex) {
    // An object already marked for destruction can still turn up in the search; binding a step to
    // it would lose the target at once.
    for (TutorialElement* element : GameObject::FindObjectsOfType<TutorialElement>())
        if (!element->gameObject().IsDestroyPending() && element->IsHasIndex(stepIndex)) return element;
    return nullptr;
}

Routine TutorialManager::StepRoutine() {
    TutorialStarted.Raise();
    if (_adapterAnalyticsService) _adapterAnalyticsService->SendStartTutorial();
    NightRecord::Event("tutorial_started", {{"steps", stepsCount}});
    co_await WaitForSecondsRealtime(StartDelaySeconds);
    currentStepIndex = 0;
    Engine& engine = Engine::Current();
    while (currentStepIndex < stepsCount) {
        // This delay comes before the first step too, so its target is looked up no sooner than
        // 1.0 + 0.1 = 1.1 real seconds after the start.
        co_await WaitForSecondsRealtime(StepDelaySeconds);
        TutorialElement* found = FindTarget(currentStepIndex);
        // There is no time limit here: the step waits, with the game still running, until a piece
        // that lists it comes into being.
        while (!found) {
            co_await NextFrame();
            found = FindTarget(currentStepIndex);
        }
        // The target can be destroyed during any of the waits below, so it is held by a Ref and
        // tested again after each one; the raw pointer must not be used past a co_await.
        Ref<TutorialElement> target(found);
        const int64_t since = engine.UnscaledTimeMicros();
        const int64_t waitMicros = SecondsToMicros(target->waitTime);
        // A waitTime of 0.5 gives 500000 microseconds. With 0 the comparison 0 < 0 fails at once,
        // and the hand comes without any grace period.
        while (target && !target->IsClicked && engine.UnscaledTimeMicros() - since < waitMicros)
            co_await NextFrame();
        // Touched in time, or gone: no hand was shown and time was not stopped, so there is
        // nothing to undo, and analytics gets no step.
        if (!target || target->IsClicked) {
            NightRecord::Event("tutorial_step", {{"step", currentStepIndex}, {"hand", false}});
            ++currentStepIndex;
            continue;
        }
        ShowHand(*target);
        engine.SetTimeScale(0);
        NightRecord::Event("tutorial_hand", {{"step", currentStepIndex}});
        while (target && !target->IsClicked) co_await NextFrame();
        // Done ahead of the check below so that both ways out of the step remove the plus.
        if (_gameFactoryService) _gameFactoryService->DestroyCurrentPlusIconTutorial();
        if (!target) {
            // The target went before its touch (a wrecked building): the night goes on.
            engine.SetTimeScale(1);
            HideHand();
            NightRecord::Event("tutorial_step", {{"step", currentStepIndex}, {"hand", true}, {"gone", true}});
            ++currentStepIndex;
            continue;
        }
        // Analytics counts steps from 1: index 0 is sent as 1.
        if (_adapterAnalyticsService) _adapterAnalyticsService->SendStepTutorial(currentStepIndex + 1);
        NightRecord::Event("tutorial_step", {{"step", currentStepIndex}, {"hand", true}, {"sent", currentStepIndex + 1}});
        // The index stays on this step for one more frame. The flag is then cleared, so an element
        // that lists several steps does not pass the next one on this old touch; the target may go
        // within that frame, hence the new test.
        co_await NextFrame();
        if (target) target->IsClicked = false;
        engine.SetTimeScale(1);
        HideHand();
        ++currentStepIndex;
    }
    // Handlers run while IsTutorialActive is still true here, but after it has dropped in
    // OnDestroy, so they should not rely on the flag.
    TutorialEnded.Raise();
    if (_adapterAnalyticsService) _adapterAnalyticsService->SendEndTutorial();
    IsTutorialActive = false;
    NightRecord::Event("tutorial_ended", {{"completed", true}});
}

// Replaces any earlier hand. UI targets are placed by world position; world targets go from world
// to screen to canvas coordinates. If the camera, the canvas rect or the conversion fails, the
// hand stays where it was created and no plus is made.
void TutorialManager::ShowHand(TutorialElement& target) {
    HideHand();
    Canvas* canvas = rootUICanvas.Get();
    if (!canvas) return;
    GameObject* hand = Resources::Instantiate(handIndicatorTemplate, &canvas->transform());
    currentHandIndicator = hand;
    hand->transform().SetRotation(0);
    auto* rect = hand->GetComponent<RectTransform>();
    if (!rect) return;
    if (target.IsUI_Element) {
        if (auto* targetRect = target.gameObject().GetComponent<RectTransform>()) {
            const Vector2 centre = targetRect->WorldCenter();
            hand->transform().SetPosition(Vector3{centre.x, centre.y, 0});
        } else {
            const Vector3 at = target.transform().Position();
            hand->transform().SetPosition(Vector3{at.x, at.y, 0});
        }
        if (target.IsJoystick)
            if (auto* animation = hand->GetComponentInChildren<HandAnimation>(true)) animation->ShowAnimationJoystick();
        return;
    }
    Camera* camera = _mainCamera.Get();
    auto* canvasRect = canvas->gameObject().GetComponent<RectTransform>();
    if (!camera || !canvasRect) return;
    Vector2 point;
    if (!canvasRect->ScreenPointToLocal(camera->WorldToScreen(target.transform().Position()), point)) return;
    if (target.IsTile) {
        if (_gameFactoryService) _gameFactoryService->CreatePlusIconTileTutorial(target.transform());
        // The plus sits on the tile itself, so only the hand moves: a y of 100 becomes 70.
        point.y -= TileHandLowering;
    }
    rect->SetAnchoredPosition(point);
}

// Can be called with no hand up. The reference is dropped at once, so a second call has nothing to
// destroy.
void TutorialManager::HideHand() {
    if (GameObject* hand = currentHandIndicator.Get(); hand && !hand->IsDestroyPending()) Destroy(hand);
    currentHandIndicator.Reset();
}

void TutorialManager::OnDestroy() {
    // Left before the last step (a night won or lost): the next night must not stay gated.
    if (!IsTutorialActive) return;
    // The event is raised last, when time runs again and the hand is gone. After a completed run,
    // or after WindowExitTutorial has lowered the flag, the check above returns and nothing is
    // reported twice.
    IsTutorialActive = false;
    currentStepIndex = -1;
    Engine::Current().SetTimeScale(1);
    HideHand();
    if (_gameFactoryService) _gameFactoryService->DestroyCurrentPlusIconTutorial();
    NightRecord::Event("tutorial_ended", {{"completed", false}});
    TutorialEnded.Raise();
}

void TutorialManager::BlockInputForAllExcept(TutorialElement&) {}
void TutorialManager::UnblockInputForAll() {}

}  // namespace nk
