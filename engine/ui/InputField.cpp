/*
 * Keeps one line of UTF-8 text and its focus. Typing, backspace and a new limit go through
 * SetText, which cuts to the limit, refreshes the text component and placeholder, and raises
 * OnValueChanged. Focus is recorded both here and in the EventSystem, so activation and
 * deactivation update the two together.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace nk {

size_t InputField::CharacterCount(const std::string& text) {
    size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

std::string InputField::Truncate(const std::string& text, size_t limit) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            // Stops at the first byte of the character past the limit, so no character is split.
            if (count == limit) return text.substr(0, i);
            ++count;
        }
    }
    return text;
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    _text = _characterLimit > 0 ? Truncate(text, static_cast<size_t>(_characterLimit)) : text;
    Refresh();
}

void InputField::SetText(const std::string& text) {
    std::string old = _text;
    SetTextWithoutNotify(text);
    // Compared after the cut: at limit 3, typing d after abc leaves the text as it was and raises
    // nothing.
    if (_text != old) OnValueChanged.Raise(_text);
}

void InputField::SetCharacterLimit(int limit) {
    _characterLimit = limit < 0 ? 0 : limit;
    SetText(_text);
}

void InputField::SetTextComponent(Text* text) {
    _textComponent = text;
    if (text) text->SetRichTextEnabled(false);  // what the player types is shown as typed
    Refresh();
}

void InputField::SetPlaceholder(Text* placeholder) {
    _placeholder = placeholder;
    Refresh();
}

void InputField::Refresh() {
    if (auto* t = _textComponent.Get()) t->SetText(_text);
    if (auto* p = _placeholder.Get()) p->SetEnabled(_text.empty());
}

void InputField::ActivateInputField() {
    if (_focused || !IsInteractable()) return;
    _focused = true;
    EventSystem::Current().SetFocusedInput(this);
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // Cleared before calling out, so a nested call returns at the check above and OnEndEdit is
    // raised once per edit.
    _focused = false;
    if (auto* es = EventSystem::CurrentOrNull()) es->ClearFocusedInput(this);
    OnEndEdit.Raise(_text);
}

void InputField::AppendText(const std::string& typed) {
    std::string clean;
    for (char c : typed)
        if (c != '\n' && c != '\r') clean += c;  // one line
    SetText(_text + clean);
}

void InputField::Backspace() {
    if (_text.empty()) return;
    // Steps back over continuation bytes to the character's first byte: for bytes 61 C3 A9, i goes
    // from 2 to 1 and 61 remains.
    size_t i = _text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(_text[i]) & 0xC0) == 0x80) --i;
    SetText(_text.substr(0, i));
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

}  // namespace nk
