/*
 * Reports taps on a control to the tutorial, but only during the steps the control belongs to. The
 * input handlers lead to Touch, which checks the current step and raises IsClicked for a short
 * while. The adapter at the end gives building buttons their step numbers.
 */
#include "game/match/tutorial/TutorialElement.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/match/tutorial/TutorialManager.h"
#include "game/match/ui/ButtonCreateBuilding.h"

namespace nk {

void TutorialElement::Awake() {
    IsClicked = false;
    tutorialManager = GameObject::FindObjectOfType<TutorialManager>();
}

bool TutorialElement::IsHasIndex(int index) const {
    // An element with an empty step list matches no step, so its taps are never reported.
    return std::find(activeStepNumbers.begin(), activeStepNumbers.end(), index) != activeStepNumbers.end();
}

void TutorialElement::Touch() {
    // Looked up again at each tap, so a manager created after this element's Awake is found too.
    tutorialManager = GameObject::FindObjectOfType<TutorialManager>();
    if (!tutorialManager || !IsHasIndex(TutorialManager::CurrentStepIndex())) return;
    IsClicked = true;
    // Held for a moment of real time, so the runner's next look sees it even while paused.
    Engine& engine = Engine::Current();
    engine.RealTimers().Schedule(*this, engine.UnscaledTimeMicros() + SecondsToMicros(ClickHoldSeconds),
                                 [this] { IsClicked = false; });
}

// Tells the caller whether the tap may go ahead: true outside the tutorial, and during it only if
// this element belongs to the current step, in which case the tap is also reported.
bool TutorialElement::OnMouseDownCheck() {
    if (!TutorialManager::IsTutorialActive) return true;
    tutorialManager = GameObject::FindObjectOfType<TutorialManager>();
    if (!tutorialManager || !IsHasIndex(TutorialManager::CurrentStepIndex())) return false;
    Touch();
    return true;
}

void TutorialElement::OnPointerDown(PointerEventData&) {
    if (IsUI_Element && EnableListenerInput) Touch();
}

void TutorialElement::OnMouseDown() {
    if (!IsUI_Element && EnableListenerInput) Touch();
}

void TutorialElementAdapterButtonCreate::Start() {
    _buttonCreateBuilding = gameObject().GetComponent<ButtonCreateBuilding>();
    _tutorialElement = gameObject().GetComponent<TutorialElement>();
    ButtonCreateBuilding* button = _buttonCreateBuilding.Get();
    TutorialElement* element = _tutorialElement.Get();
    // Only the button whose building type equals kind gets the steps; on other buttons the element
    // keeps its own list.
    if (button && element && button->GetTypeBuilding() == kind) element->activeStepNumbers = _numberSteps;
}

}  // namespace nk
