#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace nk {

class GameObject;
class Text;

// A drop-down list: its caption shows the chosen option; a click opens the list over the whole
// UI (with a full-screen blocker behind it that closes it), a click on an option chooses it.
// The option rows are buttons labelled with the option text.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    const std::vector<std::string>& Options() const { return _options; }
    void SetOptions(std::vector<std::string> options);
    void AddOptions(const std::vector<std::string>& options);
    void ClearOptions();
    int Value() const { return _value; }
    // Raises OnValueChanged when the value changes (clamped to the options).
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    Text* CaptionText() const { return _caption.Get(); }
    void SetCaptionText(Text* caption);
    // Colours of the open list.
    void SetListColors(Color background, Color item, Color text) {
        _listColor = background;
        _itemColor = item;
        _itemTextColor = text;
    }

    bool IsExpanded() const { return static_cast<bool>(_list); }
    void Show();
    void Hide();

    Event<int> OnValueChanged;

    void OnPointerClick(PointerEventData& eventData) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void RefreshCaption();

    std::vector<std::string> _options;
    int _value = 0;
    Ref<Text> _caption;
    Ref<GameObject> _list, _blocker;
    Color _listColor = Color::Rgb(44, 52, 72);
    Color _itemColor = Color::Rgb(62, 72, 98);
    Color _itemTextColor = Color::White();
};

}  // namespace nk
