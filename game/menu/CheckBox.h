#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace nk {

class Button;
class GameObject;

// An on/off switch: a button with a check mark that shows while it is on.
class CheckBox final : public Component {
public:
    Event<bool> ChangedCheckBox;

    void Run(bool currentState);
    void UpdateDisplay();
    void OnClickCheckBox();

    bool CurrentState() const { return _currentState; }
    bool IsCheckMarkShown() const;
    Button* GetButton() const { return _button.Get(); }

    // A check box with its label, centred at the position.
    static CheckBox& Build(GameObject& parent, const std::string& name, int textId, const std::string& icon,
                           Vector2 position);

private:
    Ref<Button> _button;
    Ref<GameObject> _checkMark;
    bool _currentState = false;
    bool _bound = false;
};

}  // namespace nk
