#include "game/memons/BotTeamGenerator.h"

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/frame/CombaterInAreaHelper.h"

namespace nk {

BotTeamGenerator::BotTeamGenerator(RandomGenerator& source, const TotemFactory& totemFactory)
    : _source(source) {
    for (int type = 0; type < 3; ++type)
        _models[static_cast<size_t>(type)] = totemFactory.CreateTotemByType(static_cast<TotemType>(type));
}

float BotTeamGenerator::DrawFactor() {
    // 2^24 + 1 steps so that both ends can come out.
    constexpr uint64_t steps = (uint64_t{1} << 24) + 1;
    const float unit = static_cast<float>(static_cast<double>(_source.NextU64() % steps) /
                                          static_cast<double>(uint64_t{1} << 24));
    const float factor = 0.8f + 0.4f * unit;
    return factor < 0.8f ? 0.8f : (factor > 1.2f ? 1.2f : factor);
}

int BotTeamGenerator::DrawInt(int min, int max) {
    return _source.Next(min, max + 1);
}

CombaterInAreaData& BotTeamGenerator::RandomizeInAreaData(CombaterInAreaData& record) {
    if (record.IsTotem()) {
        record.Damage = TruncMultiply(DrawFactor(), 12);
        const int hp = TruncMultiply(DrawFactor(), 120);
        const int defense = TruncMultiply(DrawFactor(), 120);
        record.LifeCombat.emplace(hp, defense);
        record.NumberMemon = DrawInt(1, 6);
        record.MetaRandomizeMaybeTotem = true;
        return record;
    }
    record.Damage = TruncMultiply(DrawFactor(), record.Damage);
    const int currentHp = record.LifeCombat ? record.LifeCombat->Hp : 0;
    const int currentDefense = record.LifeCombat ? record.LifeCombat->Defense : 0;
    const int hp = TruncMultiply(DrawFactor(), currentHp);
    const int defense = TruncMultiply(DrawFactor(), currentDefense);
    record.LifeCombat.emplace(hp, defense);
    const int step = DrawInt(-1, 4);
    const long long number = static_cast<long long>(record.NumberMemon) + step;
    record.NumberMemon = number < 1
                             ? 1
                             : (number > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                                         : static_cast<int>(number));
    return record;
}

const TotemModel* BotTeamGenerator::ModelOf(TotemType type) const {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= static_cast<int>(_models.size())) return nullptr;
    return _models[static_cast<size_t>(index)].get();
}

void BotTeamGenerator::TotemPass(Grid& grid, int col, int row, bool first) const {
    const auto& cell = grid[static_cast<size_t>(col)][static_cast<size_t>(row)];
    if (!cell || !cell->IsTotem()) return;
    const TotemModel* model = ModelOf(cell->TotemType);
    // A record of an unknown totem kind has no effect.
    if (!model) return;
    if (!first && model->TotemType() != TotemType::Health) return;
    auto actOn = [&](int c, int r) {
        auto& neighbour = grid[static_cast<size_t>(c)][static_cast<size_t>(r)];
        if (neighbour) model->Activate(*neighbour);
    };
    if (row > 0) actOn(col, row - 1);
    if (row < Rows - 1) actOn(col, row + 1);
    actOn(1 - col, row);
}

namespace {
// The rows in targeting order from each row, worked out once.
const std::array<std::vector<std::pair<int, int>>, BotTeamGenerator::Rows>& RowPriorities() {
    static const auto table = [] {
        std::array<std::vector<std::pair<int, int>>, BotTeamGenerator::Rows> rows;
        for (int row = 0; row < BotTeamGenerator::Rows; ++row)
            rows[static_cast<size_t>(row)] = CombaterInAreaHelper::GetRowPriority(row);
        return rows;
    }();
    return table;
}
}  // namespace

bool BotTeamGenerator::Shot(const Grid& attackers, int col, int row, Grid& defenders) {
    const auto& attacker = attackers[static_cast<size_t>(col)][static_cast<size_t>(row)];
    if (!attacker || !attacker->IsLiving()) return false;
    for (const auto& [targetRow, distance] : RowPriorities()[static_cast<size_t>(row)]) {
        (void)distance;
        auto& front = defenders[1][static_cast<size_t>(targetRow)];
        auto& target = front && front->IsLiving() ? front : defenders[0][static_cast<size_t>(targetRow)];
        if (!target || !target->IsLiving()) continue;
        target->LifeCombat->ApplyDamage(attacker->Damage);
        return attacker->Damage > 0;
    }
    return false;
}

int BotTeamGenerator::CountLiving(const Grid& grid) {
    int count = 0;
    for (const auto& column : grid)
        for (const auto& cell : column)
            if (cell && cell->IsLiving()) ++count;
    return count;
}

std::optional<bool> BotTeamGenerator::Simulate(Grid& a, Grid& b, int turnLimit) const {
    for (int row = 0; row < Rows; ++row) {
        TotemPass(b, 0, row, true);
        TotemPass(a, 0, row, true);
        TotemPass(b, 1, row, true);
        TotemPass(a, 1, row, true);
    }
    // Health and defense of every cell at the end of the last turn. Damage and maxima are fixed
    // after the first pass and the health marks are cleared every turn, so a turn that ends as
    // the one before it did will repeat for ever.
    using Snapshot = std::array<std::pair<int, int>, Rows * Cols * 2>;
    auto snapshot = [&a, &b] {
        Snapshot values{};
        size_t i = 0;
        for (const Grid* grid : {&a, &b})
            for (const auto& column : *grid)
                for (const auto& cell : column) {
                    if (cell && cell->LifeCombat)
                        values[i] = {cell->LifeCombat->Hp, cell->LifeCombat->Defense};
                    ++i;
                }
        return values;
    };
    Snapshot last = snapshot();
    for (int turn = 0; turn < turnLimit; ++turn) {
        for (int row = 0; row < Rows; ++row) {
            TotemPass(a, 0, row, false);
            TotemPass(b, 0, row, false);
            TotemPass(a, 1, row, false);
            TotemPass(b, 1, row, false);
        }
        for (Grid* grid : {&a, &b})
            for (auto& column : *grid)
                for (auto& cell : column)
                    if (cell) cell->HealthActivatedTotem = false;
        bool hurt = false;
        for (int row = 0; row < Rows; ++row) {
            hurt |= Shot(a, 0, row, b);
            hurt |= Shot(b, 0, row, a);
            hurt |= Shot(a, 1, row, b);
            hurt |= Shot(b, 1, row, a);
        }
        const int livingA = CountLiving(a);
        const int livingB = CountLiving(b);
        if (livingA > 0 && livingB > 0) {
            // Damage is fixed after the first pass and nobody died, so every later turn would
            // repeat this one: no winner, as at the limit.
            if (!hurt) return std::nullopt;
            Snapshot now = snapshot();
            if (now == last) return std::nullopt;
            last = now;
            continue;
        }
        return livingA > 0 || livingB == 0;
    }
    return std::nullopt;
}

BotTeamGenerator::Team BotTeamGenerator::Generate(const IMemonCombatTeam& mineTeam, bool needWin) {
    Team result;
    for (int attempt = 0; attempt < MaxTries; ++attempt) {
        Grid a;
        Grid b;
        for (int row = 0; row < Rows; ++row) {
            for (int col = 0; col < Cols; ++col) {
                const ICombaterInArea* cell = mineTeam.GetCombaterByPlace(row, col);
                if (!cell) continue;
                std::optional<CombaterInAreaData> data = cell->GetCombaterInAreaData();
                if (!data) continue;
                a[static_cast<size_t>(col)][static_cast<size_t>(row)] = data->Clone();
                b[static_cast<size_t>(col)][static_cast<size_t>(row)] = data->Clone();
            }
        }
        Log::Info("Step0");
        for (int row = 0; row < Rows; ++row) {
            for (int col = 0; col < Cols; ++col) {
                auto& cell = b[static_cast<size_t>(col)][static_cast<size_t>(row)];
                if (!cell) continue;
                RandomizeInAreaData(*cell);
                if (cell->IsTotem()) cell->TotemType = static_cast<TotemType>(DrawInt(0, 2));
            }
        }
        for (int k = 0; k < Rows; ++k) {
            const int c = DrawInt(k, Rows - 1);
            const int d = DrawInt(k, Rows - 1);
            if (c != d) std::swap(b[0][static_cast<size_t>(c)], b[0][static_cast<size_t>(d)]);
        }
        // Taken before the simulation, so the bot's records keep their full values.
        result.clear();
        for (const auto& column : b)
            for (const auto& cell : column)
                result.push_back(cell ? std::optional(cell->Clone()) : std::nullopt);
        Log::Info("Step1");
        const std::optional<bool> playerWins = Simulate(a, b);
        Log::Info("Number end iteration: " + std::to_string(attempt));
        if (playerWins && *playerWins == needWin) return result;
    }
    return result;
}

}  // namespace nk
