/*
 * Answers queries for the arena's prices and sprites. Prices go through TryGetTextDataByPosition,
 * which returns the given default while no table is set and otherwise reads and parses the cell
 * again on each call. Sprite names come from the fixed arrays, not from the table. The two groups
 * treat an unknown kind differently: a price query throws, a sprite query returns an empty string.
 */
#include "game/memons/MemonCombatGameCoreConfig.h"

#include <stdexcept>
#include <string>

#include "game/data/BalanceCells.h"
#include "game/data/TextAssetsStaticData.h"

namespace nk {

int MemonCombatGameCoreConfig::GetPriceSpell(SpellType type) const {
    switch (type) {
        case SpellType::Castling:
            return TryGetTextDataByPosition(_posTextPriceManaSpellCastling, _priceManaSpellCastling);
        case SpellType::Merge:
            return TryGetTextDataByPosition(_posTextPriceManaSpellMerge, _priceManaSpellMerge);
        case SpellType::Clone:
            return TryGetTextDataByPosition(_posTextPriceManaSpellClone, _priceManaSpellClone);
    }
    // Reached by a value without a case above, such as one cast from an arbitrary integer.
    // Returning 0 here would make it look like a free spell.
    throw std::out_of_range("spellType: " + std::to_string(static_cast<int>(type)) + " is not a spell");
}

int MemonCombatGameCoreConfig::GetTotemPrice(TotemType type) const {
    switch (type) {
        case TotemType::Defense:
            return TryGetTextDataByPosition(_posTextPriceDefense, _totemDefensePrice);
        case TotemType::Damage:
            return TryGetTextDataByPosition(_posTextPriceDamage, _totemDamagePrice);
        case TotemType::Health:
            return TryGetTextDataByPosition(_posTextPriceHealth, _totemHealthPrice);
    }
    throw std::out_of_range("totemType: " + std::to_string(static_cast<int>(type)) + " is not a totem type");
}

namespace {
template <typename Array, typename Enum>
std::string EntryOf(const Array& entries, Enum value) {
    const int index = static_cast<int>(value);
    // The check is made on a signed int, so a negative value is refused before the cast to size_t
    // would turn it into a huge index. With three entries, 2 gives the last one and 3 an empty
    // string.
    if (index < 0 || index >= static_cast<int>(entries.size())) return {};
    return entries[static_cast<size_t>(index)];
}
}  // namespace

std::string MemonCombatGameCoreConfig::GetTotemSprite(TotemType type) const {
    return EntryOf(_spritesTotems, type);
}

std::string MemonCombatGameCoreConfig::GetSpellSprite(SpellType type) const {
    return EntryOf(_spritesSpell, type);
}

std::string MemonCombatGameCoreConfig::GetTextDataByPosition(Position position) const {
    if (!_textAssetsStaticData) throw std::logic_error("the arena configuration has no balance table");
    // The table takes the row first, so the order is swapped here: {2, 30} reads row 30, column 2.
    return _textAssetsStaticData->GetDataOtherBalance(position.y, position.x);
}

int MemonCombatGameCoreConfig::TryGetTextDataByPosition(Position position, int defaultValue) const {
    if (!_textAssetsStaticData) return defaultValue;
    // Once a table is set the default plays no part: a bad cell is an error, not a silent
    // fallback.
    return BalanceCells::ParseInt(GetTextDataByPosition(position), BalanceTable::OtherBalance, position.y,
                                  position.x);
}

std::string MemonCombatGameCoreConfig::TryGetTextDataByPosition(Position position,
                                                                const std::string& defaultValue) const {
    if (!_textAssetsStaticData) return defaultValue;
    return GetTextDataByPosition(position);
}

}  // namespace nk
