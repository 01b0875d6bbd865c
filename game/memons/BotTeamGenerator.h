#pragma once
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "game/memons/CombaterInAreaData.h"
#include "game/memons/IMemonCombatTeam.h"
#include "game/memons/TotemModel.h"

namespace nk {

class RandomGenerator;

// Builds the bot side of an arena fight: a randomized copy of the player's placed team, tried in
// a quick simulated fight until the outcome is the wanted one (at most MaxTries tries). It works
// on copies only and keeps nothing between calls.
class BotTeamGenerator {
public:
    static constexpr int MaxTries = 20;
    // A try whose simulation runs this many turns with both sides alive has no winner; an
    // ordinary fight of full sides ends within about 45 turns.
    static constexpr int TurnLimit = 200;
    static constexpr int Rows = 5;
    static constexpr int Cols = 2;

    // Addressed [column][row]; column 1 is the front.
    using Grid = std::array<std::array<std::optional<CombaterInAreaData>, Rows>, Cols>;
    // Column 0 rows 0 to 4, then column 1 rows 0 to 4.
    using Team = std::vector<std::optional<CombaterInAreaData>>;

    BotTeamGenerator(RandomGenerator& source, const TotemFactory& totemFactory);

    // needWin: the player should beat the returned team.
    Team Generate(const IMemonCombatTeam& mineTeam, bool needWin);
    // Randomizes the record in place and returns it.
    CombaterInAreaData& RandomizeInAreaData(CombaterInAreaData& record);

    // Plays a fight between the player's grid a and the bot grid b in place. True when the player
    // wins (also when both sides lose their last memon in the same turn); none at the turn limit,
    // or as soon as a turn takes nothing off anybody or ends as the one before it (every later
    // turn would be the same).
    std::optional<bool> Simulate(Grid& a, Grid& b, int turnLimit = TurnLimit) const;

    // A uniform float in [0.8, 1.2], both ends included.
    float DrawFactor();
    // A uniform integer in [min, max], both ends included.
    int DrawInt(int min, int max);

    static int CountLiving(const Grid& grid);

private:
    const TotemModel* ModelOf(TotemType type) const;
    void TotemPass(Grid& grid, int col, int row, bool first) const;
    // True when it took something off a target.
    static bool Shot(const Grid& attackers, int col, int row, Grid& defenders);

    RandomGenerator& _source;
    std::array<std::unique_ptr<TotemModel>, 3> _models;
};

}  // namespace nk
