#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace nk {

class Text;

// A one-line text entry. A click focuses it; typed text goes to the focused field; Enter, or a
// press anywhere else, ends the edit (OnEndEdit). The text shows in its text component, the
// placeholder while it is empty. CharacterLimit counts characters (0: no limit).
class InputField : public Selectable, public IPointerClickHandler {
public:
    const std::string& GetText() const { return _text; }
    // Cuts to the limit; raises OnValueChanged when the text changes.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    int CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit);
    Text* TextComponent() const { return _textComponent.Get(); }
    void SetTextComponent(Text* text);
    Text* Placeholder() const { return _placeholder.Get(); }
    void SetPlaceholder(Text* placeholder);

    bool IsFocused() const { return _focused; }
    void ActivateInputField();
    // Ends the edit: raises OnEndEdit with the text when the field was focused.
    void DeactivateInputField();
    // Typing, from the window or a test.
    void AppendText(const std::string& typed);
    void Backspace();

    Event<const std::string&> OnValueChanged;
    Event<const std::string&> OnEndEdit;

    void OnPointerClick(PointerEventData& eventData) override;
    void OnDisable() override;

    // Counts UTF-8 characters; Truncate keeps the first limit of them.
    static size_t CharacterCount(const std::string& text);
    static std::string Truncate(const std::string& text, size_t limit);

private:
    void Refresh();

    std::string _text;
    int _characterLimit = 0;
    bool _focused = false;
    Ref<Text> _textComponent, _placeholder;
};

}  // namespace nk
