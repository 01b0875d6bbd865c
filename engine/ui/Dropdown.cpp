/*
 * Keeps a chosen index and a caption in step with a list of options, and builds the open list from
 * ordinary UI objects on demand. Show puts a blocker and then a list of row buttons on the root
 * canvas; a click on either calls Hide, and a row then calls SetValue. The list reference is
 * itself the open state, so there is no separate flag to keep up to date.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace nk {

void Dropdown::SetOptions(std::vector<std::string> options) {
    _options = std::move(options);
    // Clamps the old index to the new options without raising the event: index 4 with three
    // options becomes 2.
    SetValueWithoutNotify(_value);
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    _options.insert(_options.end(), options.begin(), options.end());
    RefreshCaption();
}

void Dropdown::ClearOptions() {
    _options.clear();
    _value = 0;
    RefreshCaption();
}

void Dropdown::SetValue(int value) {
    int old = _value;
    SetValueWithoutNotify(value);
    // Compared after clamping, so with three options and index 2 chosen, SetValue(9) stays at 2
    // and raises nothing.
    if (_value != old) OnValueChanged.Raise(_value);
}

void Dropdown::SetValueWithoutNotify(int value) {
    int last = static_cast<int>(_options.size()) - 1;
    // With no options last is -1; the max keeps the clamp's upper bound from falling below its
    // lower one, and the value becomes 0.
    _value = std::clamp(value, 0, std::max(0, last));
    RefreshCaption();
}

void Dropdown::SetCaptionText(Text* caption) {
    _caption = caption;
    RefreshCaption();
}

void Dropdown::RefreshCaption() {
    // The value is 0 even with no options, so emptiness is checked before indexing.
    if (auto* caption = _caption.Get())
        caption->SetText(_options.empty() ? std::string() : _options[static_cast<size_t>(_value)]);
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    if (IsExpanded() || _options.empty()) return;
    // The list goes on the root canvas, last, so it draws over everything.
    Transform* rootTransform = &transform();
    while (rootTransform->Parent()) rootTransform = rootTransform->Parent();
    GameObject& root = rootTransform->GetGameObject();
    if (!root.GetComponent<Canvas>()) return;
    auto* self = gameObject().GetComponent<RectTransform>();
    if (!self) return;

    // Added before the list, so the rows lie in front of it and take their clicks first.
    GameObject& blocker = root.AddChild("Blocker");
    blocker.AddComponent<RectTransform>().Stretch();
    blocker.AddComponent<Image>("", Color::Rgb(0, 0, 0, 60));
    Ref<Dropdown> me(this);
    blocker.AddComponent<Button>().OnClick.Add(*this, [me] {
        if (auto* d = me.Get()) d->Hide();
    });
    _blocker = &blocker;

    // Where the drop-down sits, in the root's space (the root's pivot is its centre).
    auto corners = self->WorldCorners();
    Vector3 lowerLeft = rootTransform->InverseTransformPoint({corners[0]});
    Vector3 lowerRight = rootTransform->InverseTransformPoint({corners[3]});
    Vector3 upperLeft = rootTransform->InverseTransformPoint({corners[1]});
    float width = lowerRight.x - lowerLeft.x;
    // With three options and a drop-down 80 units high the list is 256 high: three rows of 76, two
    // gaps of 4 and 16 of padding take 252.
    float rowHeight = std::max(60.0f, upperLeft.y - lowerLeft.y);
    float height = rowHeight * static_cast<float>(_options.size()) + 16;

    GameObject& list = root.AddChild("Dropdown List");
    auto& listRect = list.AddComponent<RectTransform>();
    // The pivot is the top left corner, so the list hangs down from 6 units below the drop-down.
    listRect.Place({0.5f, 0.5f}, {lowerLeft.x, lowerLeft.y - 6}, {width, height}, {0, 1});
    list.AddComponent<Image>("", _listColor);
    auto& layout = list.AddComponent<VerticalLayoutGroup>(4);
    layout.SetPadding({8, 8, 8, 8});
    layout.SetChildControlSize(true, false);
    layout.SetChildForceExpand(true, false);
    for (size_t i = 0; i < _options.size(); ++i) {
        GameObject& item = list.AddChild("Item " + std::to_string(i) + ": " + _options[i]);
        item.AddComponent<RectTransform>().SetSizeDelta({width - 16, rowHeight - 4});
        bool chosen = static_cast<int>(i) == _value;
        item.AddComponent<Image>("", chosen ? Color::Rgb(90, 110, 160) : _itemColor);
        int index = static_cast<int>(i);
        item.AddComponent<Button>().OnClick.Add(*this, [me, index] {
            if (auto* d = me.Get()) {
                // Closed first, so listeners to OnValueChanged already find IsExpanded false.
                d->Hide();
                d->SetValue(index);
            }
        });
        GameObject& label = item.AddChild("Text");
        label.AddComponent<RectTransform>().Stretch(24, 0, 24, 0);
        auto& text = label.AddComponent<Text>(_options[i], 40, _itemTextColor);
        text.SetAlignment(TextAnchor::MiddleLeft);
        text.SetRichTextEnabled(false);
    }
    _list = &list;
}

void Dropdown::Hide() {
    if (auto* list = _list.Get()) Destroy(list);
    if (auto* blocker = _blocker.Get()) Destroy(blocker);
    // Reset at once, so Show can open a new list straight after Hide.
    _list.Reset();
    _blocker.Reset();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The list hangs on the root canvas, not below this object, so it has to be closed explicitly.
    Hide();
}

void Dropdown::OnDestroy() { Hide(); }

}  // namespace nk
