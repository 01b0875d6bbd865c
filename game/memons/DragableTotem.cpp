/*
 * Moves a totem icon with the mouse and offers it to the arena areas under the pointer on release.
 * Run arms it with a type and a sprite, Update follows the mouse while the button is held, and
 * Drop ends the drag and destroys the object.
 */
#include "game/memons/DragableTotem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/memons/arena/CombaterInArea.h"

namespace nk {
namespace {
const TemplateRegistration dragableTotemTemplate{DragableTotem::TemplatePath, [](GameObject& root) {
                                                     auto& rect = root.AddComponent<RectTransform>();
                                                     rect.SetSizeDelta({170, 170});
                                                     auto& image = root.AddComponent<Image>();
                                                     image.SetRaycastTarget(false);
                                                     // Hidden until the first OnDragUpdate shows and
                                                     // places it, so it is not seen at its starting
                                                     // position.
                                                     image.SetEnabled(false);
                                                     root.AddComponent<DragableTotem>()._image = image;
                                                 }};
}  // namespace

void DragableTotem::Run(TotemType type, const std::string& sprite) {
    _totemType = type;
    _spriteTotem = sprite;
    _armed = true;
    if (Image* image = _image.Get()) image->SetSprite(sprite);
}

void DragableTotem::OnDragUpdate() {
    if (Image* image = _image.Get()) image->SetEnabled(true);
    auto* rect = gameObject().GetComponent<RectTransform>();
    Transform* parent = transform().Parent();
    auto* parentRect = parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
    Vector2 local;
    // The anchored position is relative to the parent, so the mouse is converted into the parent's
    // space; if that fails, the icon keeps its place.
    if (rect && parentRect && parentRect->ScreenPointToLocal(Input::MousePosition(), local))
        rect->SetAnchoredPosition(local);
}

void DragableTotem::Update() {
    if (!_armed) return;
    // Runs before the button test, so the icon also follows the mouse on the frame of release.
    OnDragUpdate();
    if (Input::GetMouseButton(0)) return;
    _armed = false;
    Drop(DragableFromAreaCombat::AreasUnder(Input::MousePosition()));
}

bool DragableTotem::Drop(const std::vector<CombaterInArea*>& hits) {
    // Cleared here too, so a direct call to Drop also stops a later Update from dropping again.
    _armed = false;
    bool taken = false;
    for (CombaterInArea* area : hits) {
        // The first area that takes it ends the drop.
        if (area && area->TrySetInPlace(*this)) {
            taken = true;
            break;
        }
    }
    if (Image* image = _image.Get()) image->SetEnabled(false);
    // The icon goes whether or not an area took it; only the return value tells the two apart.
    Destroy(&gameObject());
    return taken;
}

}  // namespace nk
