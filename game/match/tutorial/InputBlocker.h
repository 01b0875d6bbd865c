#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/IMouseHandler.h"
#include "engine/ui/IPointerClickHandler.h"

namespace nk {

class TutorialManager;

// Switches its control off for as long as the tutorial runs: the button stops being
// interactable and its image stops catching taps (or, with no image, its collider goes off).
class InputBlocker final : public Component, public IPointerClickHandler, public IMouseHandler {
public:
    void OnEnable() override;
    void OnDisable() override;
    void ActivateBlock() { BlockInput(true); }
    void DisableBlock() { BlockInput(false); }
    void BlockInput(bool isBlock);
    bool CheckExistTutorialManager();
    void OnPointerClick(PointerEventData& eventData) override;
    void OnMouseDown() override {}

    bool IsBlocked() const { return _blocked; }

private:
    Ref<TutorialManager> _tutorialManager;
    bool _tutorialActivatedBeforeStart = false;
    bool _blocked = false;
    Subscription _subStarted, _subEnded;
};

}  // namespace nk
