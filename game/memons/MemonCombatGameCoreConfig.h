#pragma once
#include <array>
#include <memory>
#include <string>

#include "game/memons/SpellType.h"
#include "game/memons/TotemType.h"

namespace nk {

class TextAssetsStaticData;

// The arena's tuning. Every number is read, at each query, from its cell of the other-balance
// table (x = column, y = row); the defaults apply only while no table is given.
class MemonCombatGameCoreConfig {
public:
    struct Position {
        int x = 0;
        int y = 0;
    };

    MemonCombatGameCoreConfig() = default;
    explicit MemonCombatGameCoreConfig(std::shared_ptr<TextAssetsStaticData> textAssetsStaticData)
        : _textAssetsStaticData(std::move(textAssetsStaticData)) {}

    void Init(std::shared_ptr<TextAssetsStaticData> textAssetsStaticData) {
        _textAssetsStaticData = std::move(textAssetsStaticData);
    }
    bool HasBalanceData() const { return _textAssetsStaticData != nullptr; }

    int CountManaInManabar() const {
        return TryGetTextDataByPosition(_posTextCountManaBar, _countManaInManabar);
    }
    int CountManaInFlask() const {
        return TryGetTextDataByPosition(_posTextCountManaInFlask, _countManaInFlask);
    }
    int GetPriceSpell(SpellType type) const;
    int GetPriceFlaskMana() const { return TryGetTextDataByPosition(_posTextManaFlaskPriceRubies, 20); }
    int GetTotemPrice(TotemType type) const;

    // Sprite names; empty for a value that is not a kind.
    std::string GetTotemSprite(TotemType type) const;
    std::string GetSpellSprite(SpellType type) const;

    // The raw cell; throws a BalanceTableError when the table has none there.
    std::string GetTextDataByPosition(Position position) const;
    // The default without a table; otherwise the cell as a decimal integer (a BalanceTableError
    // when it is not one).
    int TryGetTextDataByPosition(Position position, int defaultValue) const;
    std::string TryGetTextDataByPosition(Position position, const std::string& defaultValue) const;

private:
    std::shared_ptr<TextAssetsStaticData> _textAssetsStaticData;

    int _countManaInManabar = 100;
    Position _posTextCountManaBar{5, 26};
    int _countManaInFlask = 50;
    Position _posTextCountManaInFlask{5, 25};
    int _priceManaSpellCastling = 10;
    Position _posTextPriceManaSpellCastling{2, 27};
    int _priceManaSpellMerge = 20;
    Position _posTextPriceManaSpellMerge{2, 26};
    int _priceManaSpellClone = 30;
    Position _posTextPriceManaSpellClone{2, 28};
    Position _posTextManaFlaskPriceRubies{2, 25};
    int _totemDefensePrice = 1;
    Position _posTextPriceDefense{2, 30};
    int _totemDamagePrice = 1;
    Position _posTextPriceDamage{2, 31};
    int _totemHealthPrice = 1;
    Position _posTextPriceHealth{2, 32};

    // By TotemType and by SpellType.
    std::array<std::string, 3> _spritesTotems{"TotemDefense", "TotemDamage", "TotemHealth"};
    std::array<std::string, 3> _spritesSpell{"SpellCastling", "SpellMerge", "SpellClone"};
};

}  // namespace nk
