#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/IMouseHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "game/data/TypeBuilding.h"

namespace nk {

class ButtonCreateBuilding;
class TutorialManager;

// Marks its object as the target of tutorial steps: records the player's touch at those steps,
// and is the gate that tiles, buildings and create buttons ask before acting while the
// tutorial runs.
class TutorialElement final : public Component, public IPointerDownHandler, public IMouseHandler {
public:
    static constexpr float ClickHoldSeconds = 0.1f;

    std::vector<int> activeStepNumbers;
    float waitTime = 0;
    bool IsUI_Element = false;
    bool IsJoystick = false;
    bool IsTile = false;
    // Presses on the object count as its touch. Off where the gate itself records the use (a
    // create button acts on its release, after a press would already have ended the step).
    bool EnableListenerInput = true;
    bool IsClicked = false;

    void Awake() override;
    bool IsHasIndex(int index) const;
    // True unless the tutorial runs and this is not the current step's target; a use allowed
    // during the tutorial counts as the touch.
    bool OnMouseDownCheck();
    void ShowPlus() {}

    void OnPointerDown(PointerEventData& eventData) override;
    void OnMouseDown() override;

private:
    void Touch();
    Ref<TutorialManager> tutorialManager;
};

// Makes the turret's create button the target of its steps; the other kinds keep their lists.
class TutorialElementAdapterButtonCreate final : public Component {
public:
    std::vector<int> _numberSteps;
    // The kind whose button takes the steps.
    TypeBuilding kind = TypeBuilding::Turret;

    void Start() override;

private:
    Ref<ButtonCreateBuilding> _buttonCreateBuilding;
    Ref<TutorialElement> _tutorialElement;
};

}  // namespace nk
