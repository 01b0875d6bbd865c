/*
 * Shows the life of one area as two bars and a shared icon and number. Create builds the parts,
 * Run binds them to a life record and takes its current values as full bars, and the record's
 * events then drive SetHp and SetDefense. Whichever of those two ran last owns the number and the
 * icon. Hide cuts the events, so Run has to be called again before the view can follow a life.
 */
#include "game/memons/arena/CombatHpView.h"

#include "engine/core/GameObject.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldHealthBar.h"
#include "engine/world/WorldText.h"
#include "game/memons/LifeCombat.h"

namespace nk {
namespace {
constexpr int kViewOrder = 20;

GameObject& MakeIcon(GameObject& parent, const std::string& name, const std::string& sprite, Vector3 at) {
    auto& go = parent.AddChild(name);
    go.transform().SetLocalPosition(at);
    auto& renderer = go.AddComponent<SpriteRenderer>(sprite, Vector2{0.32f, 0.32f});
    renderer.SetPlaceholder(false);
    renderer.SetSortingOrder(kViewOrder + 2);
    return go;
}
}  // namespace

CombatHpView& CombatHpView::Create(Transform& parent) {
    auto& go = parent.GetGameObject().AddChild("CombatHpView");
    go.transform().SetLocalPosition({0, -0.72f, -0.2f});
    auto& view = go.AddComponent<CombatHpView>();
    view._hpImage = WorldHealthBar::Create(go.transform(), {0.38f, 0.04f, 0}, {0.86f, 0.13f}, Color::Rgb(90, 210, 90));
    view._defenseImage =
        WorldHealthBar::Create(go.transform(), {0.38f, -0.12f, 0}, {0.86f, 0.11f}, Color::Rgb(110, 170, 255));
    // Both icons sit on the same spot, so just one may be active at a time; SetHp and SetDefense
    // each show their own and hide the other.
    view._hpIcon = MakeIcon(go, "HpIcon", "arena_heart", {-0.66f, -0.04f, -0.01f});
    view._defenseIcon = MakeIcon(go, "DefenseIcon", "arena_shield", {-0.66f, -0.04f, -0.01f});
    auto& label = go.AddChild("CountHp");
    label.transform().SetLocalPosition({-0.3f, -0.04f, -0.02f});
    auto& text = label.AddComponent<WorldText>("", 0.24f, Color::White());
    // One above the icons, which draw at 22, so the number stays readable over them.
    text.SetSortingOrder(kViewOrder + 3);
    view._countHp = text;
    return view;
}

void CombatHpView::Run(const std::shared_ptr<LifeCombat>& life) {
    gameObject().SetActive(true);
    // The old subscriptions go first, so a replaced record can no longer write into this view.
    // With a null life the method stops after this, leaving the view active with its last values.
    _hpSubscription = Subscription();
    _defenseSubscription = Subscription();
    _lifeCombat = life;
    if (!life) return;
    // These are the full marks for both bars until the next Run. Bound at 80 health, a later value
    // of 60 fills the bar to 0.75.
    _startHp = static_cast<float>(life->Hp);
    _startDefense = static_cast<float>(life->Defense);
    // An empty value just empties its bar and does not claim the number or the icon.
    if (life->Hp < 1) {
        if (auto* bar = _hpImage.Get()) bar->SetFraction(0);
    } else {
        SetHp(life->Hp);
    }
    // Handled after health, so a life with 100 health and 30 defense opens showing 30 and the
    // shield.
    if (life->Defense <= 0) {
        if (auto* bar = _defenseImage.Get()) bar->SetFraction(0);
    } else {
        SetDefense(life->Defense);
    }
    Ref<CombatHpView> self(this);
    _hpSubscription = life->HpChanged.Subscribe([self](int hp) {
        if (CombatHpView* view = self.Get()) view->SetHp(hp);
    });
    _defenseSubscription = life->DefenceChanged.Subscribe([self](int defense) {
        if (CombatHpView* view = self.Get()) view->SetDefense(defense);
    });
}

void CombatHpView::SetHp(int hp) {
    _shownValue = hp;
    _showsDefense = false;
    if (auto* icon = _hpIcon.Get()) icon->SetActive(true);
    if (auto* icon = _defenseIcon.Get()) icon->SetActive(false);
    if (auto* text = _countHp.Get()) text->SetText(std::to_string(hp));
    // The test keeps a life bound with no health from dividing by zero.
    if (auto* bar = _hpImage.Get()) bar->SetFraction(_startHp > 0 ? static_cast<float>(hp) / _startHp : 0.0f);
}

void CombatHpView::SetDefense(int defense) {
    _shownValue = defense;
    _showsDefense = true;
    if (auto* icon = _hpIcon.Get()) icon->SetActive(false);
    if (auto* icon = _defenseIcon.Get()) icon->SetActive(true);
    if (auto* text = _countHp.Get()) text->SetText(std::to_string(defense));
    // Measured against the defense at the last Run, which is why CombaterInArea::MultiplyDefense
    // binds the view again after a change.
    if (auto* bar = _defenseImage.Get())
        bar->SetFraction(_startDefense > 0 ? static_cast<float>(defense) / _startDefense : 0.0f);
}

void CombatHpView::Hide() {
    // Without this, changes to the life would go on updating a view that is switched off.
    _hpSubscription = Subscription();
    _defenseSubscription = Subscription();
    gameObject().SetActive(false);
}

// An empty bar is also reported when the bar object is gone.
float CombatHpView::HpFraction() const { return _hpImage ? _hpImage->Fraction() : 0.0f; }
float CombatHpView::DefenseFraction() const { return _defenseImage ? _defenseImage->Fraction() : 0.0f; }

}  // namespace nk
