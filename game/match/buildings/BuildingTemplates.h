#pragma once

namespace nk {

class BuildingBase;
class GameObject;

// What every building template shares, and the health each kind's template starts with (no kind
// reads its health from data, except the door).
class BuildingTemplates {
public:
    static constexpr int HealthSolarBattery = 150;
    static constexpr int HealthUncleanRepairStation = 150;
    static constexpr int HealthStoneMining = 150;
    static constexpr int HealthSinisterATM = 150;
    static constexpr int HealthBossDebuff = 200;
    static constexpr int HealthTurretBuff = 150;
    // A bed starts at 0: the one hit of a boss that reaches it wrecks it.
    static constexpr int HealthBed = 0;

    // The collider that takes taps and boss contacts, and the model, in world units.
    static constexpr float BodySize = 0.9f;
    static constexpr float ModelSize = 0.8f;
    static constexpr float BedModelWidth = 0.9f;
    static constexpr float BedModelHeight = 1.4f;
    static constexpr int SortingOrder = -60;
    static constexpr int MaxModelLevel = 10;

    // Health, collider, the upgrade marker and the self-trigger child, on a kind's template root.
    static void Dress(GameObject& root, BuildingBase& building, int health);
    // True once the templates are registered (they register at start).
    static bool Registered();
};

}  // namespace nk
