/*
 * Blocks and unblocks a control along with the tutorial. Enabling the component blocks at once if
 * the tutorial is already active, and otherwise waits for its start event; in both cases the end
 * event lifts the block. Disabling the component drops both subscriptions.
 */
#include "game/match/tutorial/InputBlocker.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/match/tutorial/TutorialManager.h"

namespace nk {

void InputBlocker::OnEnable() {
    _tutorialActivatedBeforeStart = TutorialManager::IsTutorialActive;
    if (_tutorialActivatedBeforeStart)
        ActivateBlock();
    else
        _subStarted = TutorialManager::TutorialStarted.Subscribe([this] { ActivateBlock(); });
    _subEnded = TutorialManager::TutorialEnded.Subscribe([this] { DisableBlock(); });
}

void InputBlocker::OnDisable() {
    _subStarted.Dispose();
    _subEnded.Dispose();
}

void InputBlocker::BlockInput(bool isBlock) {
    _blocked = isBlock;
    if (auto* button = gameObject().GetComponent<Button>()) button->SetInteractable(!isBlock);
    if (auto* image = gameObject().GetComponent<Image>()) {
        image->SetRaycastTarget(!isBlock);
        // An image is what catches the taps when there is one, so a collider on the same object is
        // left untouched.
        return;
    }
    if (auto* collider = gameObject().GetComponent<Collider2D>()) collider->SetEnabled(!isBlock);
}

bool InputBlocker::CheckExistTutorialManager() {
    if (!_tutorialManager) _tutorialManager = GameObject::FindObjectOfType<TutorialManager>();
    return static_cast<bool>(_tutorialManager);
}

void InputBlocker::OnPointerClick(PointerEventData&) {
    // The engine's events carry no "used" mark: the block itself (no raycasts, not interactable)
    // keeps the tap from the control.
    CheckExistTutorialManager();
}

}  // namespace nk
