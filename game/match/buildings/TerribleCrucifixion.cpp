/*
 * Rolls a chance to stun a boss each time the room raises Cursed. Run subscribes after the base
 * has found the room; without a room the building does nothing.
 */
#include "game/match/buildings/TerribleCrucifixion.h"

#include "game/data/TerribleCrucifixionUpgradeData.h"
#include "game/frame/RandomExtensions.h"
#include "game/match/Boss.h"
#include "game/match/Room.h"

namespace nk {

void TerribleCrucifixion::Run(Survivalist* survivalist, FloorTileRoom* floorTile) {
    SimpleBuilding::Run(survivalist, floorTile);
    if (nk::Room* room = Room.Get())
        _subCursed = room->Cursed.Subscribe([this](Boss& boss) {
            // Chance and duration are read at the moment of the curse, so a level-up counts at
            // once without a new subscription.
            if (RandomExtensions::ChanceBool(_chanceStun)) boss.StunWithDisplay(_durationStun);
        });
}

void TerribleCrucifixion::UpdateByCurrentLevel() {
    SimpleBuilding::UpdateByCurrentLevel();
    if (auto record = LevelRecord<TerribleCrucifixionUpgradeData>()) {
        _chanceStun = record->Chance;
        _durationStun = record->DurationStan;
    }
}

void TerribleCrucifixion::OnDestroy() {
    SimpleBuilding::OnDestroy();
    _subCursed.Dispose();
}

}  // namespace nk
