#pragma once
#include <array>
#include <optional>

#include "game/memons/CombaterInAreaData.h"
#include "game/memons/IMemonCombatTeam.h"

namespace nk::combat_test {

inline CombaterInAreaData Memon(int hp, int defense, int damage, int number = 1, int tier = 1) {
    CombaterInAreaData record;
    record.TypeCombater = TypeCombater::Simple;
    record.LifeCombat.emplace(hp, defense);
    record.Damage = damage;
    record.NumberMemon = number;
    record.NumberTier = tier;
    return record;
}

inline CombaterInAreaData Totem(TotemType type) {
    CombaterInAreaData record;
    record.TypeCombater = TypeCombater::Totem;
    record.TotemType = type;
    record.LifeCombat.emplace();
    record.NumberMemon = 0;
    record.NumberTier = 0;
    return record;
}

// A stand-in for the arena's side: ten cells, each empty or holding a record. A cell may be told
// to change its record at every read, to tell the generator's tries apart.
class FakeTeam final : public IMemonCombatTeam {
public:
    class Cell final : public ICombaterInArea {
    public:
        std::optional<CombaterInAreaData> Data;
        // Added to NumberMemon at every read (0: the same record each time).
        int NumberStepPerRead = 0;
        mutable int Reads = 0;
        std::optional<CombaterInAreaData> GetCombaterInAreaData() const override {
            if (!Data) return std::nullopt;
            CombaterInAreaData copy = Data->Clone();
            copy.NumberMemon += NumberStepPerRead * Reads;
            ++Reads;
            return copy;
        }
    };

    void Set(int col, int row, CombaterInAreaData data) { _cells[col][row].Data = std::move(data); }
    Cell& At(int col, int row) { return _cells[col][row]; }
    const ICombaterInArea* GetCombaterByPlace(int row, int col) const override {
        if (row < 0 || row >= 5 || col < 0 || col >= 2) return nullptr;
        return &_cells[col][row];
    }

private:
    std::array<std::array<Cell, 5>, 2> _cells;
};

}  // namespace nk::combat_test
