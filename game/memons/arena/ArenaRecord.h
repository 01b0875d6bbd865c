#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace nk {

class CombaterInArea;
class MemonCombatTeam;

// The fight's lines in the engine's record (the night's JSON-lines writer): fight_started,
// shot, death, spell, fight_ended. Writes nothing unless a record is open.
class ArenaRecord {
public:
    using Fields = nlohmann::ordered_json;

    static bool Enabled();
    // Times count from here.
    static void FightStarted(const std::string& difficult, const MemonCombatTeam& mine,
                             const MemonCombatTeam& enemy);
    static void Shot(const CombaterInArea& shooter, const CombaterInArea& target, int damage);
    static void Hit(const CombaterInArea& target, int damage);
    static void Death(const CombaterInArea& area);
    // For the spells: {"spell": "Castling", ...}.
    static void Spell(const std::string& spell, const Fields& fields = Fields());
    static void FightEnded(const std::string& winner, int cups);
    // "My:c1r2" style address of an area.
    static std::string Where(const CombaterInArea& area);
    static Fields Team(const MemonCombatTeam& team);
};

}  // namespace nk
