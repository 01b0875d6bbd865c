/*
 * Lets a totem change the memons directly above and below it in its column. InstallAreaTotems
 * gives a team a maker, which calls CreateAreaTotem to build the model for a totem type and tie it
 * to its team and place. ActivateAvailableAll then picks the neighbours and calls the subclass's
 * Activate or Deactivate on each. A flag on the area records that an effect is on, so the two
 * calls must stay paired through it.
 */
#include "game/memons/arena/totems/AreaTotems.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "game/memons/arena/CombaterInArea.h"
#include "game/memons/arena/MemonCombatTeam.h"

namespace nk {

// Until this has run the team is unset, and ActivateAvailableAll does nothing.
void AreaTotemModel::Init(MemonCombatTeam& team, MemonCombatPlaceData place) {
    _memonCombatTeam = team;
    _memonCombatPlaceData = place;
}

void AreaTotemModel::ActivateAvailableAll(bool activate) {
    MemonCombatTeam* team = _memonCombatTeam.Get();
    if (!team) return;
    const int col = _memonCombatPlaceData.NumberCol;
    const int row = _memonCombatPlaceData.NumberRow;
    // Only the column's neighbours: the other column is never affected.
    for (const int neighbour : {row - 1, row + 1}) {
        // In row 0 the neighbours are -1 and 1, and -1 is dropped; in the last row, row + 1 equals
        // CountRows and is dropped.
        if (neighbour < 0 || neighbour >= MemonCombatPlaceData::CountRows) continue;
        CombaterInArea* area = team->FindCombater(neighbour, col);
        // Empty places and anything but a simple memon get no effect.
        if (!area || !area->IsSettedCombat() || !area->IsSimpleMemon()) continue;
        if (activate)
            Activate(*area);
        else
            Deactivate(*area);
    }
}

void DefenseAreaTotem::Activate(CombaterInArea& area) {
    const MemonCombatPlaceData place = area.GetPlaceData();
    Log::Info("ActivateDefenseTotem: col=" + std::to_string(place.NumberCol) +
              ", row=" + std::to_string(place.NumberRow));
    if (area.MultiplyDefenseCompleted) return;
    area.MultiplyDefense(_multiplyValue);
    area.MultiplyDefenseCompleted = true;
}

void DefenseAreaTotem::Deactivate(CombaterInArea& area) {
    // Without this check, dividing an area that was never raised would leave it below its normal
    // defense.
    if (!area.MultiplyDefenseCompleted) return;
    // Undoes Activate by the reciprocal: 100 becomes 115, then 100 again, up to float rounding.
    // The factor must not change in between.
    area.MultiplyDefense(1.0f / _multiplyValue);
    area.MultiplyDefenseCompleted = false;
}

void DamageAreaTotem::Activate(CombaterInArea& area) {
    // The same pairing as for defense, with a flag of its own, so an area can carry both effects.
    if (area.MultiplyDpsCompleted) return;
    area.MultiplyDps(_multiplyValue);
    area.MultiplyDpsCompleted = true;
}

void DamageAreaTotem::Deactivate(CombaterInArea& area) {
    if (!area.MultiplyDpsCompleted) return;
    area.MultiplyDps(1.0f / _multiplyValue);
    area.MultiplyDpsCompleted = false;
}

// The areas' flags stay set as well, so another health totem beside them adds no second listener.
HealthAreaTotem::~HealthAreaTotem() {
    // What this totem gave stays with the memons it reached.
    for (auto& [area, subscriptions] : _listening)
        for (Subscription& subscription : subscriptions) subscription.Forget();
}

void HealthAreaTotem::Activate(CombaterInArea& area) {
    if (area.ActivatedHealthTotem) return;
    // A copy of the values, so the listener needs nothing of this object.
    HealthTotemModel record = _record;
    // The heal goes to the shooter that the event passes in; the area's address serves only as a
    // key and is not followed.
    _listening[&area].push_back(area.OnAttacking.Subscribe([record](CombaterInArea& shooter) {
        nk::LifeCombat& life = shooter.LifeCombat();
        life.IncHp(record.RecoveryOf(life.MaxHp));
    }));
    area.ActivatedHealthTotem = true;
}

void HealthAreaTotem::Deactivate(CombaterInArea& area) {
    if (!area.ActivatedHealthTotem) return;
    // Only a listener of this totem goes; one left by another totem object stays.
    if (auto it = _listening.find(&area); it != _listening.end() && !it->second.empty()) {
        it->second.back().Dispose();
        it->second.pop_back();
    }
    area.ActivatedHealthTotem = false;
}

void HealthAreaTotem::OnAttack(CombaterInArea& area) const {
    nk::LifeCombat& life = area.LifeCombat();
    life.IncHp(_record.RecoveryOf(life.MaxHp));
}

std::unique_ptr<AreaTotemModel> CreateAreaTotem(nk::TotemType totemType, CombaterInArea& area) {
    std::unique_ptr<AreaTotemModel> model;
    switch (totemType) {
        case nk::TotemType::Defense:
            model = std::make_unique<DefenseAreaTotem>();
            break;
        case nk::TotemType::Damage:
            model = std::make_unique<DamageAreaTotem>();
            break;
        case nk::TotemType::Health:
            model = std::make_unique<HealthAreaTotem>();
            break;
    }
    // A value outside the enum matches no case and leaves the model null.
    if (!model)
        throw std::out_of_range("totemType: " + std::to_string(static_cast<int>(totemType)) +
                                " is not a totem type");
    // An area without a team still gets a model, but one that affects no neighbours.
    if (MemonCombatTeam* team = area.GetMemonCombatTeam()) model->Init(*team, area.GetPlaceData());
    return model;
}

void InstallAreaTotems(MemonCombatTeam& team) {
    // Captures nothing, so the team can keep the maker for as long as it likes.
    team._totemMaker = [](nk::TotemType type, CombaterInArea& area) -> std::unique_ptr<IAreaTotem> {
        return CreateAreaTotem(type, area);
    };
}

}  // namespace nk
