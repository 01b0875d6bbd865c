#pragma once
#include <vector>

#include "game/data/BottleData.h"
#include "game/data/MemonData.h"

namespace nk {

// The memon collection.
struct MemonUserData {
    // Per bottle tier (index = tier - 1): the number of the last memon a bottle of that tier opened into.
    std::vector<int> LastNumberMemoms{15, 0, 0, 0, 0};
    std::vector<MemonData> HasMemons;
    std::vector<BottleData> HasBottles;
    bool ShownTutorial = false;
    bool FirstBottleCreated = false;
    bool FirstBottleOpened = false;
    bool IsHasNewMemon = false;
    int CurrentStepTutorialMergeBottle = 0;
    int CountGameCombatStart = 0;
    int CountFlaskSpells = 0;
    int TutorialSpellsStep = -1;
    std::vector<MemonData> CombatTeam;
    // Indexed by TotemType.
    std::vector<int> CombatTotems{0, 0, 0, 0, 0};
    bool operator==(const MemonUserData&) const = default;
};

}  // namespace nk
