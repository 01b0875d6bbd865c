/*
 * Runs one game per test and offers short ways to seed memons, open the team window and tap its
 * cards. Seeding writes straight into the stored user data, while opening and tapping go through
 * the memon service and ScriptDriver. All service pointers come from the same GameApp, so a test
 * can compare what it seeded, what the window shows and what the save file holds.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Core.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/data/DeviceLanguage.h"
#include "game/data/IStatsService.h"
#include "game/data/ITranslateService.h"
#include "game/data/LoadSaveService.h"
#include "game/memons/IMemonsFactoryService.h"
#include "game/memons/MemonCombatGameCoreService.h"
#include "game/memons/SelectTeamCombatWindow.h"
#include "game/save/SaveTestSupport.h"
#include "support/GameApp.h"

namespace nk::team_test {

// The real game in English on a fresh save and a scene that carries only the UI root: the team
// window opened as the menu opens it, and tapped as a finger taps it.
class TeamWindowGame {
public:
    static constexpr const char* SceneName = "TeamWindowTestScene";

    TeamWindowGame() {
        // Static, so the scene is registered once per process although this constructor runs for
        // every test.
        static const SceneRegistration scene{SceneName, [] { Canvas::CreateRoot(); }};
        // Set before the first-start language is chosen, so that texts are English whatever the
        // machine uses.
        DeviceLanguage::SetOverride(SystemLanguage::English);
        app.Resolve<ITranslateService>()->FirstStartInitCurrentLanguage();
        app.Harness().LoadScene(SceneName);
        memons = app.Resolve<IMemonsFactoryService>();
        combat = app.Resolve<MemonCombatGameCoreService>();
        save = app.Resolve<LoadSaveService>();
        stats = app.Resolve<IStatsService>();
        translate = app.Resolve<ITranslateService>();
    }
    // The override is static and would otherwise reach later tests.
    ~TeamWindowGame() { DeviceLanguage::SetOverride(std::nullopt); }

    // A reference to the live data: changes take effect in memory at once but reach the file only
    // with a save.
    MemonUserData& Stored() { return save->UserData().MemonData; }
    // The stored level is one ahead of the completed nights: 6 completed gives 7.
    void SetCompletedNights(int nights) { save->UserData().StatsUserData.CurrentLevelUser = nights + 1; }

    // Owned memons numbered 1, 2, ... made at the given times (and tiers), saved; as stored.
    std::vector<MemonData> Own(const std::vector<int64_t>& timesCreated, const std::vector<int>& tiers = {}) {
        std::vector<MemonData> made;
        for (size_t i = 0; i < timesCreated.size(); ++i) {
            MemonData memon;
            memon.Number = static_cast<int>(Stored().HasMemons.size()) + 1;
            // A list of tiers may be shorter than the times; three times with tiers {2} give tiers
            // 2, 1, 1.
            memon.NumberTier = i < tiers.size() ? tiers[i] : 1;
            memon.TimeCreated = timesCreated[i];
            // Combat data is worked out from tier and number, so both must be set by now.
            memon.SetCombatData(memons->CalculateCombatMemonData(memon.NumberTier, memon.Number));
            Stored().HasMemons.push_back(memon);
            made.push_back(memon);
        }
        save->Save();
        return made;
    }
    std::vector<MemonData> OwnCount(int count) {
        std::vector<int64_t> times;
        // Rising times make oldest-first the same as number order, so on an empty collection
        // owned[i] is memon i + 1.
        for (int i = 0; i < count; ++i) times.push_back(1000 + i);
        return Own(times);
    }

    // Opens the window as the menu does and waits out its fade-in, so taps count.
    SelectTeamCombatWindow* Open() {
        memons->ShowSelectCombatTeamWindow();
        app.Harness().Advance(0.3);
        auto windows = GameObject::FindObjectsOfType<SelectTeamCombatWindow>();
        // Null for several windows as well as for none, so a leftover window fails the caller's
        // check.
        return windows.size() == 1 ? windows[0] : nullptr;
    }
    void Tap(GameObject& object) {
        auto point = ScriptDriver::CenterOf(object);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(point) << object.Path();
        ScriptDriver::TapAt(app.GetEngine(), *point);
    }
    // Matches by Guid, since the caller holds a copy of the memon; null when no card carries it.
    static TeamCombatMemonCard* CardOf(const std::vector<TeamCombatMemonCard*>& cards, const MemonData& memon) {
        for (TeamCombatMemonCard* card : cards)
            if (card->GetMemonData().Guid == memon.Guid) return card;
        return nullptr;
    }
    void TapCard(SelectTeamCombatWindow& window, const MemonData& memon) {
        // Looks in the owned list, because the cards of the team list ignore taps.
        TeamCombatMemonCard* card = CardOf(window.SelectableCards(), memon);
        ASSERT_NE(card, nullptr) << "no card for memon " << memon.Number;
        Tap(card->gameObject());
    }
    static std::vector<int> Numbers(const std::vector<TeamCombatMemonCard*>& cards) {
        std::vector<int> numbers;
        for (const TeamCombatMemonCard* card : cards) numbers.push_back(card->GetMemonData().Number);
        return numbers;
    }
    std::vector<int> SavedTeamNumbers() {
        std::vector<int> numbers;
        auto read = LoadSaveService::ReadFile(test::SavePath());
        // An unreadable save gives {-1}, which cannot be mistaken for an empty team.
        if (!read.data) return {-1};
        for (const MemonData& memon : read.data->MemonData.CombatTeam) numbers.push_back(memon.Number);
        return numbers;
    }

    // Declared before the service pointers, so it is destroyed after they are released.
    GameApp app;
    std::shared_ptr<IMemonsFactoryService> memons;
    std::shared_ptr<MemonCombatGameCoreService> combat;
    std::shared_ptr<LoadSaveService> save;
    std::shared_ptr<IStatsService> stats;
    std::shared_ptr<ITranslateService> translate;
};

}  // namespace nk::team_test
