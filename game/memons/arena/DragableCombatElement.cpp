/*
 * Carries one area's combatant across the arena with the pointer. Run arms the element with its
 * source area, Update keeps it under the pointer while the button is held, and the release hands
 * the areas found there to Drop. Drop moves, swaps or gives back the combatant and destroys the
 * element on each of its paths, so one element serves one drag.
 */
#include "game/memons/arena/DragableCombatElement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "game/memons/arena/Combat.h"
#include "game/memons/arena/CombaterInArea.h"
#include "game/memons/arena/MemonCombatTeam.h"

namespace nk {
namespace {
const TemplateRegistration dragableFromArea{
    CombaterInArea::DragableFromAreaCombatPath, [](GameObject& root) {
        auto& rect = root.AddComponent<RectTransform>();
        rect.SetSizeDelta({200, 200});
        root.AddComponent<Image>();
        root.AddComponent<DragableFromAreaCombat>();
    }};

// With no Combat in the scene this is false, so a totem dropped off the grid then still goes back.
bool FightRunning() {
    const Combat* combat = GameObject::FindObjectOfType<Combat>();
    return combat && combat->CurrentPhase() != Combat::Phase::Placement;
}
}  // namespace

// Without a main camera the list is empty, which Drop treats as a release off the grid.
std::vector<CombaterInArea*> DragableFromAreaCombat::AreasUnder(Vector2 screenPoint) {
    std::vector<CombaterInArea*> out;
    const Camera* camera = Camera::Main();
    if (!camera) return out;
    for (Collider2D* collider : Physics2D::OverlapPointAll(camera->ScreenToWorld(screenPoint)))
        if (auto* area = collider->gameObject().GetComponent<CombaterInArea>()) out.push_back(area);
    return out;
}

void DragableFromAreaCombat::Run(CombaterInArea& source) {
    _combaterInArea = source;
    _armed = true;
    if (auto* image = gameObject().GetComponent<Image>())
        if (const SpriteRenderer* picture = source.Picture()) image->SetSprite(picture->Sprite());
}

void DragableFromAreaCombat::Update() {
    if (!_armed) return;
    const Transform* parent = transform().Parent();
    auto* rect = gameObject().GetComponent<RectTransform>();
    const auto* parentRect = parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
    if (Vector2 local; rect && parentRect && parentRect->ScreenPointToLocal(Input::MousePosition(), local))
        rect->SetAnchoredPosition(local);
    // Disarming before Drop makes the release count once, even if Update runs again on this
    // element.
    if (Input::GetMouseButton(0)) return;
    _armed = false;
    Drop(AreasUnder(Input::MousePosition()));
}

bool DragableFromAreaCombat::Drop(const std::vector<CombaterInArea*>& hits) {
    CombaterInArea* source = _combaterInArea.Get();
    if (!source || !source->IsSettedCombat()) {
        Destroy(&gameObject());
        return false;
    }
    bool taken = false;
    // Only the first non-null hit decides: it either refuses and ends the drop, or takes the
    // combatant. With hits {locked, free} the free area is not tried and the source keeps its
    // combatant.
    for (CombaterInArea* target : hits) {
        if (!target) continue;
        if (!target->CheckAvailableSetCombater()) {
            Destroy(&gameObject());
            return false;
        }
        // Data and placers of both areas are read before either is written, since the swap
        // overwrites the target first.
        const std::optional<CombaterInAreaData> captured = source->GetCombaterInAreaData();
        ISelectableCombater* sourcePlacer = source->GetSettedCombater();
        if (target != source && target->IsSettedCombat()) {
            const std::optional<CombaterInAreaData> other = target->GetCombaterInAreaData();
            ISelectableCombater* targetPlacer = target->GetSettedCombater();
            target->HardSetCombater(*captured, false);
            target->SetSelectableCombater(sourcePlacer);
            source->HardSetCombater(*other, false);
            source->SetSelectableCombater(targetPlacer);
        } else {
            target->HardSetCombater(*captured, false);
            target->SetSelectableCombater(sourcePlacer);
            // A drop on the source itself just sets the same combatant again; clearing here would
            // empty the area that was just filled.
            if (target != source) {
                source->SetSelectableCombater(nullptr);
                source->ClearArea();
                source->DisableRendering();
            }
        }
        // The first area that takes it ends the drop.
        taken = true;
        break;
    }
    // Still false only when no area was hit, because a refusing area has already returned.
    if (!taken) {
        // Once the fight runs, a totem stays on the grid: no refund while its effects last.
        if (!(source->IsTotem() && FightRunning())) source->BrickBack();
    }
    Destroy(&gameObject());
    return taken;
}

void DragableFromAreaCombat::BringBack() {
    // A combatant moved from area to area has no card of its own to return to.
}

}  // namespace nk
