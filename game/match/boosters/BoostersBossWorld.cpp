/*
 * Gives boss boosters their presence in the world: two trigger areas that act on turrets and
 * buildings, and a water shield drawn around the boss. The areas are registered as templates, each
 * a circle collider plus the component that handles its contacts. Their enter and exit callbacks
 * feed an InsideCounter; the turret area changes a turret as it crosses the edge, while the
 * building area only keeps its list until damage is asked for. The shield is built hidden, once
 * per boss, and a game timer hides it again after each showing.
 */
#include "game/match/boosters/BoostersBossWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/world/SpriteRenderer.h"
#include "game/data/TypeBuilding.h"
#include "game/match/BoosterValuesBoss.h"
#include "game/match/Boss.h"
#include "game/match/buildings/BuildingBase.h"
#include "game/match/buildings/Turret.h"

namespace nk {

namespace {

const TemplateRegistration freddieTemplate{
    FreddieTriggerTurret::TemplatePath, [](GameObject& root) {
        root.AddComponent<CircleCollider2D>(FreddieTriggerTurret::Radius).SetTapTarget(false);
        root.AddComponent<FreddieTriggerTurret>();
    }};

const TemplateRegistration pinTemplate{PinTriggerBuilding::TemplatePath, [](GameObject& root) {
                                           root.AddComponent<CircleCollider2D>(PinTriggerBuilding::Radius)
                                               .SetTapTarget(false);
                                           root.AddComponent<PinTriggerBuilding>();
                                       }};

// Only a collider on the building's own object counts (not its range or inner triggers).
template <typename T>
T* Carried(Collider2D& collider) {
    return collider.gameObject().GetComponent<T>();
}

}  // namespace

// ---- Freddie

void FreddieTriggerTurret::OnTriggerEnter2D(Collider2D& other) {
    if (Turret* turret = Carried<Turret>(other); turret && _inside.Enter(*turret))
        turret->SetMultiplyDamageFreddie(MultiplyDamageFredie);
}

void FreddieTriggerTurret::OnTriggerExit2D(Collider2D& other) {
    // Exit is true only when the last counted collider leaves, so a turret with two colliders
    // keeps the weaker factor until both are out.
    if (Turret* turret = Carried<Turret>(other); turret && _inside.Exit(*turret))
        turret->SetMultiplyDamageFreddie(1);
}

// Resets the turrets here instead of relying on exit callbacks, and passes over those already
// being destroyed. Once the counter is cleared, a late exit finds no entry and changes nothing.
void FreddieTriggerTurret::OnDestroy() {
    for (Turret* turret : _inside.Items())
        if (!turret->gameObject().IsDestroyPending()) turret->SetMultiplyDamageFreddie(1);
    _inside.Clear();
}

// ---- Pin

void PinTriggerBuilding::OnTriggerEnter2D(Collider2D& other) {
    if (BuildingBase* building = Carried<BuildingBase>(other)) _currentBuildings.Enter(*building);
}

void PinTriggerBuilding::OnTriggerExit2D(Collider2D& other) {
    if (BuildingBase* building = Carried<BuildingBase>(other)) _currentBuildings.Exit(*building);
}

void PinTriggerBuilding::DealingDamageCurrentBuildings(Boss& /*boss*/, float partHp) {
    // Taken as a list first: a building's damage may change what is inside.
    std::vector<Ref<BuildingBase>> buildings;
    // Order of entry decides who is hit: with door, turret, bed, turret inside, only the first
    // door and turret lose hp.
    for (BuildingBase* building : _currentBuildings.Items()) buildings.emplace_back(building);
    for (const auto& ref : buildings) {
        // Null when an earlier hit in this loop has already brought the building to its end.
        BuildingBase* building = ref.Get();
        if (!building) continue;
        // A building without data cannot be asked for its type, so it is never taken for a bed and
        // is damaged like the others.
        if (building->GetDataBuilding() && building->GetTypeBuilding() == TypeBuilding::Bed) break;
        building->TakeDamageRange(SaturatingToInt(static_cast<float>(building->MaxHp) * partHp));
    }
}

// ---- Mara

MaraDisplay& MaraDisplay::On(Boss& boss) {
    if (MaraDisplay* display = boss.gameObject().GetComponentInChildren<MaraDisplay>(true)) return *display;
    auto& display = boss.gameObject().AddComponent<MaraDisplay>();
    GameObject& shield = boss.gameObject().AddChild("WaterShield");
    // a see-through water bubble around her, under her picture, drawn as a shape (no caption)
    auto& bubble = shield.AddComponent<SpriteRenderer>(ShieldSprite, Vector2{1.7f, 1.7f}, Color::Rgb(90, 170, 255, 130));
    bubble.SetPlaceholder(false);
    // and the skill's wave at her side, over her picture, so the bubble reads as the shield
    GameObject& wave = shield.AddChild("Wave");
    wave.transform().SetLocalPosition({0.55f, -0.5f, 0});
    wave.AddComponent<SpriteRenderer>(ButtonIcon, Vector2{0.55f, 0.55f}).SetSortingOrder(100);
    shield.SetActive(false);
    display._waterShield = Ref<GameObject>(&shield);
    return display;
}

void MaraDisplay::ShowWaterShield(float duration) {
    GameObject* shield = _waterShield.Get();
    if (!shield) return;
    shield->SetActive(true);
    // Without this the older timer would hide a renewed shield too early: shown for 5 s at 0 and
    // again at 3, it must last until 8, not 5.
    if (_hide) _hide->cancelled = true;
    Engine& engine = Engine::Current();
    _hide = engine.GameTimers().Schedule(*this, engine.TimeMicros() + SecondsToMicros(duration), [this] {
        _hide.reset();
        if (GameObject* s = _waterShield.Get()) s->SetActive(false);
    });
}

bool MaraDisplay::IsShown() const {
    GameObject* shield = _waterShield.Get();
    return shield && shield->ActiveSelf();
}

}  // namespace nk
