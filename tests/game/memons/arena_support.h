/*
 * Starts the game on the arena scene for a test and gives short ways to set up, run and read a
 * fight. ArenaWorld loads the scene in its constructor and keeps what ArenaScene::Find returned.
 * The accessors go through that copy, so a test that loads the scene again must assign scene
 * afresh before it uses them. Memon and Record build plain data, SetBot hands records to the enemy
 * team, and the helpers for running and reading work on the same engine and its NightRecord.
 */
#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Core.h"
#include "engine/ui/Text.h"
#include "game/data/DeviceLanguage.h"
#include "game/data/ILoadSaveService.h"
#include "game/data/ITranslateService.h"
#include "game/match/NightRecord.h"
#include "game/memons/MemonCombatGameCoreService.h"
#include "game/memons/arena/ArenaScene.h"
#include "game/memons/arena/Combat.h"
#include "game/memons/arena/CombaterInArea.h"
#include "game/memons/arena/MemonCombatTeam.h"
#include "game/online/AdapterAnalyticsServicePlaceholder.h"
#include "game/ui/MessageWindow.h"
#include "support/GameApp.h"

namespace nk::arena_test {

inline MemonData Memon(int hp, int defense, int dps, int number = 1, int tier = 1) {
    MemonData memon;
    memon.Number = number;
    memon.NumberTier = tier;
    memon.Hp = hp;
    memon.Defense = defense;
    memon.Dps = dps;
    return memon;
}

// Sets life, damage and number only; the other fields keep the defaults of CombaterInAreaData.
inline CombaterInAreaData Record(int hp, int defense, int damage, int number = 1) {
    CombaterInAreaData record;
    record.LifeCombat.emplace(hp, defense);
    record.Damage = damage;
    record.NumberMemon = number;
    return record;
}

// The real game in English on the real arena scene, seeded, with the record kept in memory.
class ArenaWorld {
public:
    explicit ArenaWorld(uint64_t seed = 7) : app({}, seed) {
        // The app is already built when this body runs, so the language is chosen again by an
        // explicit call, which must come after the override.
        DeviceLanguage::SetOverride(SystemLanguage::English);
        app.Resolve<ITranslateService>()->FirstStartInitCurrentLanguage();
        app.GetEngine().Local<NightRecord>().OpenInMemory();
        app.Harness().LoadScene(ArenaScene::Name);
        app.Harness().Frames(1);
        scene = ArenaScene::Find();
        analytics = app.Resolve<AdapterAnalyticsServicePlaceholder>();
    }
    // The override is static and outlives the app; clearing it keeps English from reaching the
    // next test.
    ~ArenaWorld() { DeviceLanguage::SetOverride(std::nullopt); }

    Combat& combat() { return *scene.combat; }
    MemonCombatTeam& mine() { return *scene.mine; }
    MemonCombatTeam& enemy() { return *scene.enemy; }
    // Column first here, row first in FindCombater, so the arguments swap. The place must exist,
    // as the result is dereferenced.
    CombaterInArea& Mine(int col, int row) { return *mine().FindCombater(row, col); }
    CombaterInArea& Enemy(int col, int row) { return *enemy().FindCombater(row, col); }

    // The bot's side, place by place (column 0 rows 0-4, then column 1), instead of a generated one.
    void SetBot(std::vector<std::optional<CombaterInAreaData>> members) { enemy()._fixedMembers = std::move(members); }
    static std::vector<std::optional<CombaterInAreaData>> At(int col, int row, CombaterInAreaData record) {
        std::vector<std::optional<CombaterInAreaData>> members(10);
        // Five rows to a column: column 1, row 4 is index 4 + 5 * 1 = 9, the last of the ten. The
        // other nine places stay empty.
        members[static_cast<size_t>(row + 5 * col)] = std::move(record);
        return members;
    }

    int64_t Now() { return app.GetEngine().TimeMicros(); }
    int64_t Steps() { return app.GetEngine().FixedStepCount(); }
    void Advance(double seconds) { app.Harness().Advance(seconds); }
    // Runs fixed step by fixed step until the predicate holds or the seconds have passed.
    template <typename F>
    bool RunUntil(F done, double seconds) {
        // The predicate is asked before the first frame and once more at the end, so it must have
        // no side effects.
        const int64_t end = Now() + SecondsToMicros(seconds);
        while (!done() && Now() < end) app.Harness().Frames(1);
        return done();
    }
    const std::vector<std::string>& Lines() { return app.GetEngine().Local<NightRecord>().Lines(); }
    std::vector<std::string> LinesWith(const std::string& part) {
        std::vector<std::string> out;
        for (const auto& line : Lines())
            if (line.find(part) != std::string::npos) out.push_back(line);
        return out;
    }
    // The record's lines of one event, parsed.
    std::vector<nlohmann::json> Events(const std::string& event) {
        std::vector<nlohmann::json> out;
        for (const auto& line : Lines()) {
            // With exceptions off, a line that is not JSON comes back as discarded and is skipped.
            auto parsed = nlohmann::json::parse(line, nullptr, false);
            if (!parsed.is_discarded() && parsed.value("event", "") == event) out.push_back(parsed);
        }
        return out;
    }
    int Calls(const std::string& call) const {
        int n = 0;
        // The comparison adds 1 or 0, so only exact matches count.
        for (const auto& c : analytics->Calls) n += c == call;
        return n;
    }
    std::vector<std::string> MessageTexts() {
        std::vector<std::string> out;
        for (MessageWindow* window : GameObject::FindObjectsOfType<MessageWindow>())
            for (Text* text : window->gameObject().GetComponentsInChildren<Text>()) out.push_back(text->GetText());
        return out;
    }

    // Declared first, so it is destroyed after the analytics pointer and the scene taken from it.
    GameApp app;
    ArenaScene scene;
    std::shared_ptr<AdapterAnalyticsServicePlaceholder> analytics;
};

}  // namespace nk::arena_test
