/*
 * Keeps a list of the owner's turrets, filled once in Run and then by the register events, and a
 * second list of the factors now applied. Each second Tick takes back every old factor through
 * Forget and gives a new one from the boss's current depth. A factor handed to a turret must be in
 * the second list, as that is the only way it can be undone.
 */
#include "game/match/buildings/DemonicAccelerator.h"

#include <algorithm>
#include <cmath>

#include "game/match/Survivalist.h"
#include "game/match/buildings/Turret.h"

namespace nk {

void DemonicAccelerator::Run(Survivalist* survivalist, FloorTileRoom* floorTile) {
    SimpleBuilding::Run(survivalist, floorTile);
    if (!survivalist) return;
    for (const Ref<Turret>& turret : survivalist->CurrentTurrets)
        if (turret) _currentTurrets.push_back(turret);
    _subRegisteredTurret = survivalist->RegisteredTurret.Subscribe(
        [this](Turret& turret) { _currentTurrets.emplace_back(turret); });
    _subUnRegisteredTurret = survivalist->UnRegisteredTurret.Subscribe([this](Turret& turret) {
        // Dropped from the list before Forget, so no later tick speeds it up again.
        std::erase_if(_currentTurrets, [&](const Ref<Turret>& t) { return !t || t == &turret; });
        Forget(turret);
    });
    _subInterval = Every(1.0f, [this] { Tick(); });
}

float DemonicAccelerator::GetFactor(const Turret& turret) const {
    for (const Carried& c : _currentMultiplySpeedTurrets)
        if (c.turret == &turret) return c.factor;
    return 1.0f;
}

void DemonicAccelerator::Forget(Turret& turret) {
    auto it = std::find_if(_currentMultiplySpeedTurrets.begin(), _currentMultiplySpeedTurrets.end(),
                           [&](const Carried& c) { return c.turret == &turret; });
    if (it == _currentMultiplySpeedTurrets.end()) return;
    // The reciprocal cancels the factor: 2.2 is answered by 1 / 2.2. This relies on no stored
    // factor being 0.
    turret.SetMultiplySpeed(1.0f / it->factor);
    _currentMultiplySpeedTurrets.erase(it);
}

void DemonicAccelerator::Tick() {
    std::erase_if(_currentTurrets, [](const Ref<Turret>& t) { return !t; });
    std::erase_if(_currentMultiplySpeedTurrets, [](const Carried& c) { return !c.turret; });
    // A copy, so a turret that comes or goes during the loop can't invalidate the iteration.
    const auto turrets = _currentTurrets;
    for (const Ref<Turret>& ref : turrets) {
        Turret* turret = ref.Get();
        if (!turret) continue;
        // Without this the factors would pile up second after second.
        Forget(*turret);
        const float depth = std::max(turret->GetCurrentRadius() - turret->GetDistanceNearBoss(), 0.0f);
        // Range 5 and distance 2.6 give depth 2.4, floored to 2, so the factor is 2.2. Below one
        // whole unit it is 0, which is skipped: the turret keeps its plain speed.
        const float factor = _deltaStepMultiplySpeed * std::floor(depth);
        if (factor == 0) continue;
        _currentMultiplySpeedTurrets.push_back({ref, factor});
        turret->SetMultiplySpeed(factor);
    }
}

void DemonicAccelerator::OnDestroy() {
    SimpleBuilding::OnDestroy();
    // Stopped first, so no tick follows the restoring below.
    Cancel(_subInterval);
    _subRegisteredTurret.Dispose();
    _subUnRegisteredTurret.Dispose();
    if (GetSurvivalist())
        for (const Carried& c : _currentMultiplySpeedTurrets)
            if (Turret* turret = c.turret.Get()) turret->SetMultiplySpeed(1.0f / c.factor);
    _currentMultiplySpeedTurrets.clear();
}

}  // namespace nk
