#pragma once
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/UIBehaviour.h"

namespace nk {

class RectTransform;

// A scroll view: its own rectangle is the viewport (and clips what is drawn and hit inside it);
// Content, a direct child, moves when dragged, kept inside the viewport's bounds. Normalized
// positions run from 0 (left, bottom) to 1 (right, top).
class ScrollRect : public UIBehaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    unsigned KindBits() const override { return kScrollRect; }

    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content) { _content = content; }
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool on) { _horizontal = on; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool on) { _vertical = on; }

    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);

    // Raised with the normalized position whenever the content moves.
    Event<Vector2> OnValueChanged;

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

private:
    struct Bounds {
        Vector2 viewMin, viewSize, contentMin, contentSize;
    };
    bool GetBounds(Bounds& out) const;
    void MoveContent(Vector2 deltaLocal);

    Ref<RectTransform> _content;
    bool _horizontal = false;
    bool _vertical = true;
};

}  // namespace nk
