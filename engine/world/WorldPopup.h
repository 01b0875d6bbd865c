#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace nk {

class SpriteRenderer;
class Transform;
class WorldText;

// A small "+N" popup in the world: a panel holding an icon sprite and a line of text. It is
// only the pieces; whoever shows it moves and fades the panel.
//
//   Popup (WorldPopup)
//     Panel                <- Panel()
//       Icon (SpriteRenderer)
//       Text (WorldText)
class WorldPopup : public Component {
public:
    static WorldPopup& Create(Transform& parent, Vector3 localPosition);

    Transform& Panel() const;
    SpriteRenderer& Icon() const;
    WorldText& Label() const;

private:
    Ref<GameObject> _panel;
    Ref<SpriteRenderer> _icon;
    Ref<WorldText> _label;
};

}  // namespace nk
