#pragma once
#include <memory>
#include <vector>

#include "game/match/SurvivalistType.h"
#include "game/match/TypeBoss.h"
#include "game/match/TypeCharacter.h"

namespace nk {

class IStatsService;

// The night chosen before a match and the opponents generated for it.
class NextLevelGameData {
public:
    // Without statistics the record only carries lists (the debug start uses it so); it then
    // reads as the survivalist side.
    NextLevelGameData() = default;
    explicit NextLevelGameData(std::shared_ptr<IStatsService> statsService);

    // The computer-driven survivalists, in room-draw order; empty until generated.
    std::vector<SurvivalistType> LastGeneratedSurvivalists;
    // The computer-driven bosses, in spawn order; empty until generated.
    std::vector<TypeBoss> LastGeneratedBosses;

    // The played side, read live from the player's current character.
    TypeCharacter TypeGame() const;
    // The boss side always plays night 15.
    int GetNumberLevel() const;
    void SetNumberLevelSurvivalist(int numberLevel) { _numberLevel = numberLevel; }

private:
    friend class PreGameCoreService;
    int _numberLevel = 1;
    std::shared_ptr<IStatsService> _statsService;
};

}  // namespace nk
