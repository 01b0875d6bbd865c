/*
 * Keeps an on/off value and its check mark in step, and tells listeners when a press flips the
 * value. Build creates the labelled row and fills the handles, but presses do nothing until Run
 * sets the starting value and subscribes to the button. Run raises no event, so listeners hear of
 * presses and not of the starting value.
 */
#include "game/menu/CheckBox.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UIBuilder.h"

namespace nk {

void CheckBox::Run(bool currentState) {
    // Run may be called again to set a new value. Without _bound each call would add a handler,
    // and two handlers would flip the value twice per press, leaving it unchanged. The flag is set
    // only when a button is found, so a later Run can still bind.
    if (!_bound) {
        if (Button* button = _button.Get()) {
            _bound = true;
            Ref<CheckBox> self(*this);
            AddSubscription(button->OnClick.Subscribe([self] {
                if (self) self->OnClickCheckBox();
            }));
        }
    }
    _currentState = currentState;
    UpdateDisplay();
}

void CheckBox::UpdateDisplay() {
    if (GameObject* mark = _checkMark.Get()) mark->SetActive(_currentState);
}

void CheckBox::OnClickCheckBox() {
    _currentState = !_currentState;
    // Listeners already read the new value from CurrentState, while the mark still shows the old
    // one. Drawing last also picks up a value that a listener set through Run.
    ChangedCheckBox.Raise(_currentState);
    UpdateDisplay();
}

bool CheckBox::IsCheckMarkShown() const {
    GameObject* mark = _checkMark.Get();
    return mark && mark->ActiveSelf();
}

CheckBox& CheckBox::Build(GameObject& parent, const std::string& name, int textId, const std::string& icon,
                          Vector2 position) {
    auto& row = parent.AddChild(name);
    UIBuilder::Place(row, position, {760, 130});
    UIBuilder::Icon(row, "Icon", icon, {-310, 0}, {96, 96});
    UIBuilder::TranslatedLabel(row, "TextName", textId, 48, {-60, 0}, {360, 110}, UIBuilder::BodyColor)
        .SetAlignment(TextAnchor::MiddleLeft);
    auto& box = row.AddChild("Button");
    UIBuilder::Place(box, {290, 0}, {120, 120});
    box.AddComponent<Image>("ui_button", UIBuilder::NeutralColor);
    auto& checkBox = row.AddComponent<CheckBox>();
    checkBox._button = &box.AddComponent<Button>();
    auto& mark = box.AddChild("CheckMark");
    mark.AddComponent<RectTransform>().Stretch(14, 14, 14, 14);
    // The mark covers most of the button, so it must not catch presses meant for the button under
    // it.
    mark.AddComponent<Image>("arena_team_check").SetRaycastTarget(false);
    checkBox._checkMark = &mark;
    return checkBox;
}

}  // namespace nk
