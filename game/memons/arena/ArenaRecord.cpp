/*
 * Turns what happens in an arena fight into entries of the night's record. FightStarted opens the
 * record's night and writes both teams as they stand; the other methods add one event each. Areas
 * are named by Where, so shots, damage and deaths can be matched to each other. The fight is only
 * read here, never changed.
 */
#include "game/memons/arena/ArenaRecord.h"

#include "game/match/NightRecord.h"
#include "game/memons/arena/CombaterInArea.h"
#include "game/memons/arena/MemonCombatTeam.h"

namespace nk {

bool ArenaRecord::Enabled() { return NightRecord::Enabled(); }

// Gives the side, column and row, such as "player:c2r1" for column 2 and row 1 of the player's
// side.
std::string ArenaRecord::Where(const CombaterInArea& area) {
    const MemonCombatPlaceData place = area.GetPlaceData();
    return std::string(area.IsMine() ? "player" : "bot") + ":c" + std::to_string(place.NumberCol) + "r" +
           std::to_string(place.NumberRow);
}

ArenaRecord::Fields ArenaRecord::Team(const MemonCombatTeam& team) {
    // Made an array from the start, so a team with nobody placed is written as an empty list and
    // not as null.
    Fields list = Fields::array();
    for (const CombaterInArea* area : team.Combaters()) {
        if (!area || !area->IsSettedCombat()) continue;
        const MemonCombatPlaceData place = area->GetPlaceData();
        Fields entry;
        entry["col"] = place.NumberCol;
        entry["row"] = place.NumberRow;
        // A totem entry carries its type in place of the memon's number and fighting values.
        if (area->IsTotem()) {
            entry["totem"] = static_cast<int>(area->GetTotemType());
        } else {
            entry["memon"] = area->GetMemonData().Number;
            entry["tier"] = area->GetMemonData().NumberTier;
            entry["hp"] = area->GetCurrentHp();
            entry["defense"] = area->GetCurrentDefense();
            entry["damage"] = area->ShotDamage();
        }
        list.push_back(std::move(entry));
    }
    return list;
}

void ArenaRecord::FightStarted(const std::string& difficult, const MemonCombatTeam& mine,
                               const MemonCombatTeam& enemy) {
    NightRecord* record = NightRecord::Active();
    if (!record) return;
    // Comes before the first write, so the night is open when the teams are written.
    record->BeginNight();
    record->Write("fight_started", {{"difficult", difficult}, {"player", Team(mine)}, {"bot", Team(enemy)}});
}

void ArenaRecord::Shot(const CombaterInArea& shooter, const CombaterInArea& target, int damage) {
    // Leaves early so that no names or fields are built when nothing is being recorded.
    if (!Enabled()) return;
    NightRecord::Event("shot", {{"from", Where(shooter)}, {"to", Where(target)}, {"damage", damage}});
}

// Must be called before the damage is applied: it works out the result on copies, and life values
// already reduced would be reduced twice in the record.
void ArenaRecord::Hit(const CombaterInArea& target, int damage) {
    if (!Enabled()) return;
    const LifeCombat& life = target.LifeCombat();
    int defense = life.Defense, hp = life.Hp;
    // What the hit leaves, written before its events run (a kill writes its own line next).
    if (damage > 0) {
        if (defense > 0) {
            // Defense takes the damage first and only the rest reaches health: 30 damage on
            // defense 20 and health 100 leaves 0 and 90. Neither value goes below zero.
            const int over = damage > defense ? damage - defense : 0;
            defense = defense > damage ? defense - damage : 0;
            hp = hp > over ? hp - over : 0;
        } else {
            hp = hp > damage ? hp - damage : 0;
        }
    }
    // Also written for zero or negative damage, with health and defense unchanged.
    NightRecord::Event("damage", {{"to", Where(target)}, {"damage", damage}, {"hp", hp}, {"defense", defense}});
}

void ArenaRecord::Death(const CombaterInArea& area) {
    if (!Enabled()) return;
    NightRecord::Event("death", {{"at", Where(area)}, {"memon", area.GetMemonData().Number}});
}

void ArenaRecord::Spell(const std::string& spell, const Fields& fields) {
    if (!Enabled()) return;
    Fields all = {{"spell", spell}};
    // Copied over the first entry, so a field with the key "spell" would replace the spell's name.
    for (auto it = fields.begin(); it != fields.end(); ++it) all[it.key()] = it.value();
    NightRecord::Event("spell", all);
}

void ArenaRecord::FightEnded(const std::string& winner, int cups) {
    NightRecord::Event("fight_ended", {{"winner", winner}, {"cups", cups}});
}

}  // namespace nk
