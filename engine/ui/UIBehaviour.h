#pragma once
#include "engine/core/Component.h"

namespace nk {

// The base of the UI's own components. The canvas walks the tree every layout pass; one cast to
// this base and a look at the kind bits is much cheaper than asking for each type in turn.
class UIBehaviour : public Component {
public:
    enum Kind : unsigned {
        kRect = 1u << 0,
        kGraphic = 1u << 1,
        kImage = 1u << 2,
        kText = 1u << 3,
        kCanvasGroup = 1u << 4,
        kLayoutGroup = 1u << 5,
        kSelectable = 1u << 6,
        kScrollRect = 1u << 7,
        kCanvas = 1u << 8,
    };
    virtual unsigned KindBits() const = 0;
};

}  // namespace nk
