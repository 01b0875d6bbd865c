// The building windows on a real night: the create window of a free tile, the upgrade window of a
// building, the repair button of the bed, all driven by taps at screen points.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/Core.h"
#include "engine/core/Log.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "game/data/BuildingDataBase.h"
#include "game/data/BuildingsData.h"
#include "game/data/DeviceLanguage.h"
#include "game/data/IStaticDataService.h"
#include "game/data/ITranslateService.h"
#include "game/data/SurvivalistData.h"
#include "game/match/Door.h"
#include "game/match/FloorTileRoom.h"
#include "game/match/GameCoreService.h"
#include "game/match/IGameFactoryService.h"
#include "game/match/NightLaunch.h"
#include "game/match/NightRecord.h"
#include "game/match/Room.h"
#include "game/match/Survivalist.h"
#include "game/match/buildings/BuildingBase.h"
#include "game/match/ui/ButtonCreateBuilding.h"
#include "game/match/ui/ButtonRepairDoor.h"
#include "game/match/ui/ButtonTabCreateBuilding.h"
#include "game/match/ui/DisplayBuildingPrice.h"
#include "game/match/ui/PanelTabCreateBuilding.h"
#include "game/match/ui/Timer.h"
#include "game/match/ui/WindowCreateBuilding.h"
#include "game/match/ui/WindowUpgradeBuilding.h"
#include "game/online/IAdsService.h"
#include "game/ui/IUIFactoryService.h"
#include "support/GameApp.h"

namespace nk {
namespace {

using Json = nlohmann::json;
using TB = TypeBuilding;

// Holds the ad's reward until the test lets the ad end, as a network does.
class HeldAds final : public IAdsService {
public:
    // Requests since the object was made. One instance serves several cases, so the test compares
    // with the count taken before each tap.
    int Asked = 0;
    void ShowRewardAdsUpgradeBuilding(BuildingBase& building, WindowUpgradeBuilding& window) override {
        ++Asked;
        // Only Refs are kept, because the building or its window may be destroyed between the tap
        // and the end of the ad.
        _building = building;
        _window = window;
    }
    bool IsAvailableAds() const override { return true; }
    void ShowRewardAdsWinLose(int, std::function<void()>) override {}
    void ShowAdsRecovery(Door&, RecoveryDoorWindow&) override {}
    void ShowAdsReincarnation(Boss&, ReincarnationWindow&) override {}
    void ShowFlyingGiftAds(const FlyingGiftData&) override {}
    void Watched() {
        // Building and window are checked apart, as either may be gone without the other. When the
        // building was removed or wrecked in this same frame its object still exists, so Get() can
        // return it and FreeUpgrade itself has to refuse.
        if (BuildingBase* building = _building.Get()) building->FreeUpgrade();
        if (WindowUpgradeBuilding* window = _window.Get()) window->Close();
    }

private:
    Ref<BuildingBase> _building;
    Ref<WindowUpgradeBuilding> _window;
};

// Night 1 with the player lying in its bed and every door beyond the bosses' reach.
class WinNight : public ::testing::Test {
protected:
    WinNight() : app({}, 1) {
        // The language is set before any scene loads because the tests compare labels with English
        // text.
        DeviceLanguage::SetOverride(SystemLanguage::English);
        app.Resolve<ITranslateService>()->FirstStartInitCurrentLanguage();
        // Opened before the night starts, so that Events and BedIncome see it from its first
        // event.
        app.GetEngine().Local<NightRecord>().OpenInMemory();
        app.Harness().LoadScene("Menu");
        app.Harness().Advance(1);
        NightLaunch::StartSurvivalistNight(app.GetEngine(), 1);
        app.Harness().Frames(2);
        // The test for a survivalist comes first because Mine() dereferences the pointer. The
        // limit of 3000 frames turns a player who never reaches the bed into a failing test
        // instead of an endless loop.
        for (int i = 0; i < 3000 && !(Core().GetMineSurvivalist() && Mine().IsOnBed.Value()); ++i)
            app.Harness().Frames(1);
        for (Room* room : Core().Rooms()) room->Door->SetInvulnerability(100000);
        app.Harness().Frames(2);
    }

    // The override is static and would otherwise carry over into later tests.
    ~WinNight() override { DeviceLanguage::SetOverride(std::nullopt); }

    GameCoreService& Core() { return *app.GetContainer().Resolve<GameCoreService>(); }
    Survivalist& Mine() { return *Core().GetMineSurvivalist(); }
    Room& MyRoom() { return *Mine().Room.Get(); }
    // Valid once the player has a room, which the constructor's wait for the bed provides. An
    // index past the room's tiles throws from at() and does not read out of bounds.
    FloorTileRoom& Tile(int index) { return *MyRoom().TilesRoom.at(static_cast<size_t>(index)).Get(); }
    std::shared_ptr<BuildingDataBase> Data(TB type) {
        return app.Resolve<IStaticDataService>()->BuildingData()->GetBuildingDataByType(type);
    }
    // Overwrites both balances. The bed goes on paying afterwards, so exact coin checks add what
    // BedIncome shows has come in since.
    void SetWallet(float coins, float energy) {
        Mine().CountCoins = coins;
        Mine().CountEnergy = energy;
    }

    // A press and release on the world, with frames between as a finger gives them.
    void TapWorld(const Component& target) {
        Camera* camera = Camera::Main();
        ASSERT_NE(camera, nullptr);
        // The target's world position is projected through the main camera, and the press then
        // goes through the event system at that screen point. Whatever lies on top there takes it,
        // as with a real finger.
        const Vector2 at = camera->WorldToScreen(target.transform().Position());
        EventSystem& events = EventSystem::Current();
        events.QueuePointerMove(at);
        events.QueuePointerDown(at);
        app.Harness().Frames(2);
        events.QueuePointerUp(at);
        app.Harness().Frames(2);
        app.Harness().Advance(0.3);  // past the window's fade-in
    }
    // With taps = 2 both presses and releases are in the queue before a frame runs, so the second
    // reaches a button whose window the first has just closed. Tests of double taps depend on
    // this.
    void TapUI(const Component& target, int taps = 1) {
        auto at = ScriptDriver::CenterOf(target.gameObject());
        ASSERT_TRUE(at) << target.gameObject().Path();
        EventSystem& events = EventSystem::Current();
        events.QueuePointerMove(*at);
        // every tap queued before the frame that takes them
        for (int i = 0; i < taps; ++i) {
            events.QueuePointerDown(*at);
            events.QueuePointerUp(*at);
        }
        app.Harness().Frames(1);
        app.Harness().Frames(1);
    }

    template <typename T>
    std::vector<T*> All() {
        return GameObject::FindObjectsOfType<T>();
    }
    template <typename T>
    T* One() {
        // Gives nullptr for none and also for two or more, so a window opened twice fails as
        // surely as one that never opened.
        auto all = All<T>();
        return all.size() == 1 ? all[0] : nullptr;
    }
    WindowCreateBuilding& OpenCreate(FloorTileRoom& tile) {
        TapWorld(tile);
        auto* window = One<WindowCreateBuilding>();
        // Throws because ASSERT_ macros return without a value and cannot be used in a function
        // that returns one. GoogleTest reports the exception as a failure of the test.
        if (!window) throw std::runtime_error("no create window");
        return *window;
    }
    // Searches the open tab only. A kind listed on another tab gives nullptr until that tab is
    // tapped.
    ButtonCreateBuilding* CreateButton(WindowCreateBuilding& window, TB type) {
        if (!window.CurrentTab()) return nullptr;
        for (auto* b : window.CurrentTab()->gameObject().GetComponentsInChildren<ButtonCreateBuilding>())
            if (b->GetTypeBuilding() == type) return b;
        return nullptr;
    }
    std::vector<ButtonTabCreateBuilding*> Tabs(WindowCreateBuilding& window) {
        // The position in this list is used as the tab's number; the first test checks it against
        // NumberTab().
        return window._parentButtonsTab->GetComponentsInChildren<ButtonTabCreateBuilding>();
    }
    BuildingBase& Build(TB type, int tile) {
        // The level 1 price is added to whatever the wallet holds, so a building can be made from
        // any balance. This goes straight to the factory and opens no window.
        const auto price = Data(type)->GetPriceByLevel(1);
        Mine().IncrementCoins(static_cast<float>(price.CountCoins));
        Mine().IncrementEnergy(static_cast<float>(price.CountEnergy));
        BuildingBase* building = app.Resolve<IGameFactoryService>()->CreateMineBuilding(type, Tile(tile));
        if (!building) throw std::runtime_error("not built");
        app.Harness().Frames(2);
        return *building;
    }
    WindowUpgradeBuilding& OpenUpgrade(BuildingBase& building) {
        TapWorld(building);
        auto* window = One<WindowUpgradeBuilding>();
        if (!window) throw std::runtime_error("no upgrade window");
        return *window;
    }
    // Missing objects and missing text come back as marker strings, so a failed comparison prints
    // which of the two was absent and the test does not crash on a null pointer.
    static std::string Label(GameObject* object, const std::string& child = {}) {
        if (!object) return "<none>";
        GameObject* at = object;
        if (!child.empty()) {
            Transform* found = object->transform().Find(child);
            if (!found) return "<none>";
            at = &found->GetGameObject();
        }
        auto* text = at->GetComponent<Text>();
        return text ? text->PlainText() : "<no text>";
    }
    // What the player's bed has paid so far (its coins come in while the test taps).
    float BedIncome() {
        // The sum runs over the whole night, so only the difference of two calls has a use: 12
        // before a tap and 15 after it mean that 3 coins came in meanwhile. Payments to other
        // players' beds are skipped.
        float sum = 0;
        for (const auto& e : Events("bed_paid"))
            if (e["mine"] == true) sum += e["coins"].get<float>();
        return sum;
    }
    int Count(TB type) { return MyRoom().GetCountBuilding(type); }
    std::vector<Json> Events(const std::string& name) {
        std::vector<Json> out;
        // Each line of the record is one JSON object, parsed afresh on every call. A line without
        // an event field matches nothing.
        for (const auto& line : app.GetEngine().Local<NightRecord>().Lines())
            if (Json j = Json::parse(line); j["event"] == name) out.push_back(j);
        return out;
    }

    GameApp app;
};

TEST_F(WinNight, ATapOnAFreeTileOpensFiveTabsListingTheirKindsInOrder) {
    auto& window = OpenCreate(Tile(0));
    auto tabs = Tabs(window);
    ASSERT_EQ(tabs.size(), 5u);
    // The outer index is the tab's number and the inner order is the order on screen. Both are
    // compared exactly, so adding or moving a kind means changing this table.
    const std::vector<std::vector<TB>> kinds = {
        {TB::Turret, TB::SolarBattery, TB::UncleanRepairStation},
        {TB::StoneMiningCopper, TB::StoneMiningSilver, TB::StoneMiningGold, TB::StoneMiningDiamond},
        {TB::ScreamHorror, TB::SinisterATM, TB::DevilishShocker, TB::TerribleCrucifixion},
        {TB::DarkMirror, TB::SealOfDarkness, TB::TortureTable},
        {TB::BlackMark, TB::HolyBlood, TB::SilenceLambs, TB::DemonicAccelerator},
    };
    EXPECT_TRUE(tabs[0]->IsActive()) << "tab 0 opens selected";
    // Set to the first button seen on tab 3 and never again. It must be empty at the end, which
    // shows that leaving a tab destroys its buttons and does not just hide them.
    Ref<ButtonCreateBuilding> ofTab3;
    // Starts away from tab 0, which is already open, and returns to it last, because the turret
    // and station looked up below are on that tab.
    for (int n : {1, 2, 3, 4, 0}) {
        SCOPED_TRACE("tab " + std::to_string(n));
        TapUI(*tabs[static_cast<size_t>(n)]);
        ASSERT_NE(window.CurrentTab(), nullptr);
        EXPECT_EQ(window.CurrentTab()->NumberTab(), n);
        std::vector<TB> listed;
        for (auto* b : window.CurrentTab()->gameObject().GetComponentsInChildren<ButtonCreateBuilding>()) {
            listed.push_back(b->GetTypeBuilding());
            if (n == 3 && !ofTab3) ofTab3 = b;
            // a counter only for kinds with a limit, reading count/limit
            Transform* counter = b->transform().Find("CounterBuilding");
            // A limit of -1 means no limit, and such a kind must have no counter object at all.
            if (b->MaxCountBuilding() == -1)
                EXPECT_EQ(counter, nullptr);
            else
                EXPECT_EQ(Label(&b->gameObject(), "CounterBuilding"), "0/" + std::to_string(b->MaxCountBuilding()));
        }
        EXPECT_EQ(listed, kinds[static_cast<size_t>(n)]);
        // Exactly one tab may be active after each tap, the one just tapped.
        for (auto* tab : tabs) EXPECT_EQ(tab->IsActive(), tab == tabs[static_cast<size_t>(n)]);
    }
    EXPECT_FALSE(ofTab3) << "tab 3's buttons go with their tab";
    // names and prices in the player's language
    ButtonCreateBuilding* turret = CreateButton(window, TB::Turret);
    ASSERT_NE(turret, nullptr);
    EXPECT_EQ(Label(turret->TextNameBuilding.Get() ? &turret->TextNameBuilding->gameObject() : nullptr), "Turret");
    EXPECT_EQ(Label(&turret->gameObject(), "DisplayPrice/PanelCoins/Text"), "100");
    EXPECT_EQ(turret->transform().Find("DisplayPrice/PanelEnergy"), nullptr) << "a coins-only price";
    ButtonCreateBuilding* station = CreateButton(window, TB::UncleanRepairStation);
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(Label(&station->gameObject(), "DisplayPrice/PanelEnergy/Text"), "150");
    // Checked while the create window is still open, which must block raycasts meanwhile.
    EXPECT_TRUE(app.Resolve<IUIFactoryService>()->IsBlockingRaycast());
}

struct PurchaseCase {
    const char* name;
    TB type;
    int tab;
    // For the station, priced at 150 energy, -1 gives 149 and -0.5 gives 149.5. The half unit
    // would slip through if the balance were rounded before the comparison.
    float coinsOver, energyOver;  // relative to the level-1 price
    bool bought;
};

TEST_F(WinNight, ThePurchaseNeedsTheWholePriceChargesItAndCloses) {
    // the turret last: its range reaches over the room's other tiles
    const PurchaseCase cases[] = {
        {"station an energy short", TB::UncleanRepairStation, 0, 50, -1, false},
        {"station half an energy short", TB::UncleanRepairStation, 0, 0, -0.5f, false},
        {"station at its exact price", TB::UncleanRepairStation, 0, 0, 0, true},
        {"mine at its exact energy", TB::StoneMiningCopper, 1, 0, 0, true},
        {"turret a coin short", TB::Turret, 0, -1, 5, false},
        {"turret at its exact price", TB::Turret, 0, 0, 0, true},
    };
    int tile = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto price = Data(c.type)->GetPriceByLevel(1);
        const float coins = static_cast<float>(price.CountCoins) + c.coinsOver;
        const float energy = static_cast<float>(price.CountEnergy) + c.energyOver;
        const int before = Count(c.type);
        auto& window = OpenCreate(Tile(tile));
        // After a purchase the window reference must not be used any more; this Ref is what tells
        // whether the window is still there.
        Ref<WindowCreateBuilding> open(window);
        // Tab 0 opens selected, so only the other tabs need a tap before their buttons exist.
        if (c.tab != 0) TapUI(*Tabs(window)[static_cast<size_t>(c.tab)]);
        ButtonCreateBuilding* button = CreateButton(window, c.type);
        ASSERT_NE(button, nullptr);
        // Set after the window and tab are open, so coins the bed pays during those taps do not
        // disturb a balance that is meant to be exact or one short.
        SetWallet(coins, energy);
        const float paid = BedIncome();
        TapUI(*button);
        const float income = BedIncome() - paid;
        EXPECT_EQ(Count(c.type), before + (c.bought ? 1 : 0));
        EXPECT_EQ(static_cast<bool>(open), !c.bought) << "a purchase closes the window";
        if (c.bought) {
            // A wallet of 100, a price of 100 and 3 coins from the bed during the tap must leave
            // 3.
            EXPECT_FLOAT_EQ(Mine().CountCoins.Value(), coins + income - static_cast<float>(price.CountCoins));
            EXPECT_FLOAT_EQ(Mine().CountEnergy.Value(), energy - static_cast<float>(price.CountEnergy));
            EXPECT_EQ(Tile(tile).GetTypeBuilding(), c.type);
            // Moves on only after a purchase. The three station cases share tile 0, the mine takes
            // tile 1 and both turret cases use tile 2.
            ++tile;
        } else {
            EXPECT_FLOAT_EQ(Mine().CountCoins.Value(), coins + income);
            // A refusal leaves the window open. It has to go before the next case, since One
            // accepts a single window only.
            window.Close();
            app.Harness().Frames(1);
        }
    }
}

TEST_F(WinNight, AKindAtItsLimitIgnoresTapsAndShowsItsCount) {
    auto station = Data(TB::UncleanRepairStation);
    const int limit = station->GetLevelData(1, &Mine())->GetCommonData().MaxCount;
    ASSERT_GT(limit, 0);
    // Fills tiles 0 to limit - 1, which leaves the tile numbered limit as the first free one.
    for (int i = 0; i < limit; ++i) Build(TB::UncleanRepairStation, i);
    // Far more than any price needed here, so that only the limit can be what refuses the tap.
    SetWallet(10000, 10000);
    auto& window = OpenCreate(Tile(limit));
    Ref<WindowCreateBuilding> open(window);
    ButtonCreateBuilding* button = CreateButton(window, TB::UncleanRepairStation);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(Label(&button->gameObject(), "CounterBuilding"), std::to_string(limit) + "/" + std::to_string(limit));
    EXPECT_TRUE(button->LimitedExceededBuilding());
    TapUI(*button);
    EXPECT_EQ(Count(TB::UncleanRepairStation), limit);
    EXPECT_TRUE(open) << "nothing bought, the window stays";
    EXPECT_GE(Mine().CountCoins.Value(), 10000.0f);
    // another kind still goes through
    TapUI(*CreateButton(window, TB::Turret));
    EXPECT_EQ(Tile(limit).GetTypeBuilding(), TB::Turret);
}

TEST_F(WinNight, TwoTapsInOneFrameBuyOnceAndRemoveOnce) {
    const auto price = Data(TB::Turret)->GetPriceByLevel(1);
    auto& window = OpenCreate(Tile(0));
    // Enough for three turrets, so a second purchase could be paid for. Only the guard against a
    // repeated tap keeps the count at one and two prices in the wallet.
    SetWallet(static_cast<float>(3 * price.CountCoins), 0);
    const float paid = BedIncome();
    TapUI(*CreateButton(window, TB::Turret), 2);
    EXPECT_EQ(Count(TB::Turret), 1);
    EXPECT_FLOAT_EQ(Mine().CountCoins.Value(), static_cast<float>(2 * price.CountCoins) + BedIncome() - paid);
    EXPECT_EQ(Events("building_made").size(), 1u);

    BuildingBase* turret = Tile(0).GetBuilding();
    ASSERT_NE(turret, nullptr);
    auto& upgrade = OpenUpgrade(*turret);
    const int refund = Data(TB::Turret)->GetLevelData(1, nullptr)->GetCommonData().RewardRemove;
    const float coins = Mine().CountCoins.Value();
    const float income = BedIncome();
    // Both taps are queued before the turret goes; paying the refund twice would show in the coins
    // and in the number of building_removed events.
    TapUI(*upgrade._buttonRemove, 2);
    EXPECT_FLOAT_EQ(Mine().CountCoins.Value(), coins + static_cast<float>(refund) + BedIncome() - income);
    EXPECT_EQ(Events("building_removed").size(), 1u);
}

TEST_F(WinNight, RemoveShowsItsRefundPaysItAndFreesTheTile) {
    BuildingBase& battery = Build(TB::SolarBattery, 2);
    auto& window = OpenUpgrade(battery);
    const int refund = Data(TB::SolarBattery)->GetLevelData(1, nullptr)->GetCommonData().RewardRemove;
    ASSERT_GT(refund, 0);
    EXPECT_EQ(Label(&window._buttonRemove->gameObject(), "TextRewardRemove"), "+" + std::to_string(refund));
    EXPECT_EQ(Label(&window._buttonRemove->gameObject(), "TextName"), "Solar battery");
    // A small balance other than zero shows that the refund is added to the wallet and does not
    // replace it.
    SetWallet(7, 0);
    const float income = BedIncome();
    Ref<WindowUpgradeBuilding> open(window);
    TapUI(*window._buttonRemove);
    EXPECT_FLOAT_EQ(Mine().CountCoins.Value(), 7.0f + static_cast<float>(refund) + BedIncome() - income);
    EXPECT_FALSE(open);
    EXPECT_EQ(Count(TB::SolarBattery), 0);
    // The tile must be open to building again, not merely empty.
    EXPECT_TRUE(Tile(2).IsAvailableBuild);
}

TEST_F(WinNight, ThePaidUpgradeShowsAndChargesTheTablePriceEnergyIncluded) {
    BuildingBase& battery = Build(TB::SolarBattery, 0);
    battery.FreeUpgrade();  // level 2: the next one costs coins and energy
    const PriceBuilding price = Data(TB::SolarBattery)->GetPriceByLevel(3);
    ASSERT_GT(price.CountEnergy, 0);
    // The coins are exact and the energy is one short, so energy alone has to stop the first tap.
    SetWallet(static_cast<float>(price.CountCoins), static_cast<float>(price.CountEnergy) - 1);
    auto& window = OpenUpgrade(battery);
    Ref<WindowUpgradeBuilding> open(window);
    GameObject& paid = window._buttonUpgrade->gameObject();
    EXPECT_EQ(Label(&paid, "DisplayPrice/PanelCoins/Text"), std::to_string(price.CountCoins));
    EXPECT_EQ(Label(&paid, "DisplayPrice/PanelEnergy/Text"), std::to_string(price.CountEnergy));
    EXPECT_EQ(Label(&paid, "TextLevel"), "Level 3");
    EXPECT_EQ(paid.transform().Find("DisplayPrice/PanelEnergy")->GetGameObject().GetComponent<Image>()->Sprite(),
              DisplayBuildingPrice::NotEnoughCurrency);
    TapUI(*window._buttonUpgrade);
    EXPECT_EQ(battery.GetCurrentNumberLevel(), 2) << "an energy short";
    EXPECT_TRUE(open);
    SetWallet(static_cast<float>(price.CountCoins), static_cast<float>(price.CountEnergy));
    // The window has stayed open since the shortage, so the picture must follow the wallet without
    // being reopened.
    EXPECT_EQ(paid.transform().Find("DisplayPrice/PanelEnergy")->GetGameObject().GetComponent<Image>()->Sprite(),
              DisplayBuildingPrice::EnoughCurrency);
    const float income = BedIncome();
    TapUI(*window._buttonUpgrade);
    EXPECT_EQ(battery.GetCurrentNumberLevel(), 3);
    // The price took every coin, so what is left is just the bed's income since the reading above.
    EXPECT_FLOAT_EQ(Mine().CountCoins.Value(), BedIncome() - income);
    EXPECT_FLOAT_EQ(Mine().CountEnergy.Value(), 0);
    EXPECT_FALSE(open);
}

TEST_F(WinNight, AConditionShowsItsTextAndRefusesTheUpgradeUntilMet) {
    BuildingBase& turret = Build(TB::Turret, 0);
    turret.FreeUpgrade();
    turret.FreeUpgrade();  // level 3: level 4 needs a door of level 2
    auto next = turret.GetNextUpgradeData();
    ASSERT_TRUE(next->ConditionBuilding);
    ASSERT_EQ(next->ConditionBuilding->TypeBuilding, TB::Door);
    // Read from the level data, so the expected text and the door upgrades below follow a changed
    // table.
    const int doorLevel = next->ConditionBuilding->TargetLevel;
    // Money is plentiful, which leaves the door's level as the only reason to refuse.
    SetWallet(100000, 100000);
    {
        auto& window = OpenUpgrade(turret);
        GameObject& paid = window._buttonUpgrade->gameObject();
        ASSERT_NE(window._buttonUpgrade->RequiredBuildingPanel.Get(), nullptr);
        EXPECT_TRUE(window._buttonUpgrade->RequiredBuildingPanel->ActiveSelf());
        EXPECT_EQ(Label(&paid, "RequiredBuildingPanel/RequiredBuildingText"),
                  "Needs a door of level " + std::to_string(doorLevel));
        TapUI(*window._buttonUpgrade);
        EXPECT_EQ(turret.GetCurrentNumberLevel(), 3);
        EXPECT_EQ(One<WindowUpgradeBuilding>(), &window);
        // Closed before the door is raised. The second half opens a new window, and OpenUpgrade
        // needs it to be the only one.
        window.Close();
        app.Harness().Frames(1);
    }
    while (MyRoom().Door->GetCurrentNumberLevel() < doorLevel) MyRoom().Door->FreeUpgrade();
    auto& window = OpenUpgrade(turret);
    // The panel object still exists once the condition is met; it is only switched off.
    EXPECT_FALSE(window._buttonUpgrade->RequiredBuildingPanel->ActiveSelf());
    TapUI(*window._buttonUpgrade);
    EXPECT_EQ(turret.GetCurrentNumberLevel(), 4);
}

TEST_F(WinNight, AtTheTopLevelNoUpgradeButtonsAndTheAdOffersNoPanel) {
    BuildingBase& station = Build(TB::UncleanRepairStation, 0);  // one level only
    auto& window = OpenUpgrade(station);
    // Both references must be empty at the top level, so the buttons are gone and not just
    // disabled, while removal stays on offer.
    EXPECT_EQ(window._buttonUpgrade.Get(), nullptr);
    EXPECT_EQ(window._buttonUpgradeAds.Get(), nullptr);
    EXPECT_NE(window._buttonRemove.Get(), nullptr);
}

// What happens to the building between the tap on the ad button and the end of the ad.
enum class BeforeAdEnds { Nothing, Removed, Wrecked, TopReached };

TEST_F(WinNight, AnAdUpgradeIsFreeAndOneEndingLateDoesNothing) {
    const struct {
        const char* name;
        BeforeAdEnds before;
        int levelAfter;  // -1: the building is gone
    } cases[] = {
        {"watched", BeforeAdEnds::Nothing, 2},
        {"removed first", BeforeAdEnds::Removed, -1},
        {"wrecked first", BeforeAdEnds::Wrecked, -1},
        {"top reached first", BeforeAdEnds::TopReached, 0},
    };
    // Shared by all the cases. Its Refs are overwritten at each new request, so Watched() acts on
    // the latest one.
    auto ads = std::make_shared<HeldAds>();
    auto translate = app.Resolve<ITranslateService>();
    int tile = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case takes a fresh tile, because the turrets of the first and last cases are still
        // standing afterwards.
        BuildingBase& turret = Build(TB::Turret, tile++);
        // Tells whether the building still exists. In the cases where it goes, the turret
        // reference must not be touched after the frames below have run.
        Ref<BuildingBase> alive(turret);
        SetWallet(0, 0);  // the ad needs no money
        auto& window = OpenUpgrade(turret);
        Ref<WindowUpgradeBuilding> open(window);
        // Hands the held service to this window's button in place of the app's own, so it has to
        // come before the tap and again for every new window.
        window._buttonUpgradeAds->Construct(translate, ads);
        const int asked = ads->Asked;
        TapUI(*window._buttonUpgradeAds);
        EXPECT_EQ(ads->Asked, asked + 1) << "the ad is asked for (and reported) at the tap";
        EXPECT_EQ(turret.GetCurrentNumberLevel(), 1) << "nothing before the ad ends";
        const int coinsBefore = static_cast<int>(Mine().CountCoins.Value());
        const int top = turret.GetDataBuilding()->GetMaxLevelNumber();
        // The table's 0 for the last case is never compared: that branch puts the data's top level
        // here.
        int expected = c.levelAfter;
        // the ad ends in the same frame as the change, before the building's object goes
        switch (c.before) {
            case BeforeAdEnds::Nothing:
                break;
            case BeforeAdEnds::Removed:
                turret.Remove();
                break;
            case BeforeAdEnds::Wrecked:
                turret.Wreck();
                break;
            case BeforeAdEnds::TopReached:
                while (turret.IsHasNextLevel()) turret.FreeUpgrade();
                expected = top;
                break;
        }
        // Read after the change and before the ad ends, so any difference later can come only from
        // the late reward. Both readings are taken before a frame runs, while a removed turret's
        // object still exists.
        const int levelThen = turret.GetCurrentNumberLevel();
        ads->Watched();
        if (c.before != BeforeAdEnds::Nothing) {
            EXPECT_EQ(turret.GetCurrentNumberLevel(), levelThen);
        }
        // Destroyed objects are gone only after frames have run, so the Refs are checked from here
        // on.
        app.Harness().Frames(2);
        EXPECT_FALSE(open) << "the window is gone";
        if (expected < 0) {
            EXPECT_FALSE(alive);
        } else {
            ASSERT_TRUE(alive);
            EXPECT_EQ(turret.GetCurrentNumberLevel(), expected);
        }
        if (c.before != BeforeAdEnds::Removed) {
            EXPECT_GE(static_cast<int>(Mine().CountCoins.Value()), coinsBefore) << "an ad costs nothing";
        }
    }
}

TEST_F(WinNight, TheRepairButtonEmptiesOverTheRepairThenCountsTheCooldownDown) {
    EXPECT_EQ(Timer::Format(0), "00:00");
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds; the hour is dropped, as only minutes
    // within the hour and seconds are shown.
    EXPECT_EQ(Timer::Format(3725), "02:05");
    ButtonRepairDoor* repair = One<ButtonRepairDoor>();
    ASSERT_NE(repair, nullptr) << "lying in bed brings the repair button";
    const RepairDoorData data = app.Resolve<IStaticDataService>()->SurvivalistData()->RepairDoorData;
    // Every fraction and label below is worked out from 20 and 120 seconds. Changed data stops the
    // test here instead of failing it later on numbers that are hard to place.
    ASSERT_FLOAT_EQ(data.DurationRepairSeconds, 20);
    ASSERT_FLOAT_EQ(data.CooldownSeconds, 120);
    Image& fill = *repair->_fillButton;
    GameObject& timer = repair->_timer->gameObject();
    EXPECT_FLOAT_EQ(fill.FillAmount(), 1);
    EXPECT_FALSE(timer.ActiveSelf());

    TapUI(*repair);
    EXPECT_FALSE(Mine().IsCanRepairDoor()) << "the tap started the repair";
    EXPECT_LT(fill.FillAmount(), 1.0f);
    app.Harness().Advance(10);
    // Ten of the 20 seconds have passed, so half of the fill is left.
    EXPECT_NEAR(fill.FillAmount(), 0.5f, 0.01f);
    EXPECT_FALSE(timer.ActiveSelf()) << "no countdown during the repair";
    TapUI(*repair);  // refused: the fill runs on, not back from 1
    app.Harness().Advance(10);
    // The repair ends at 20 seconds with the fill empty. The cooldown starts at once, so the timer
    // appears reading the full 120 seconds.
    EXPECT_NEAR(fill.FillAmount(), 0.0f, 0.01f);
    ASSERT_TRUE(timer.ActiveSelf());
    EXPECT_EQ(Label(&timer, "TextTimer"), "02:00");
    app.Harness().Advance(1);
    EXPECT_EQ(Label(&timer, "TextTimer"), "01:59");
    // During the cooldown the fill grows back: one second of 120 here, then 61 of 120 after
    // another minute, about 0.51.
    EXPECT_NEAR(fill.FillAmount(), 1.0f / 120.0f, 0.01f);
    TapUI(*repair);  // refused during the cooldown too
    app.Harness().Advance(60);
    EXPECT_NEAR(fill.FillAmount(), 61.0f / 120.0f, 0.01f);
}

TEST_F(WinNight, ATileInsideATurretsRangeTakesItsOwnTap) {
    // The turret's range covers its neighbours; a tap there still opens the tile's window.
    Build(TB::Turret, 0);
    auto& window = OpenCreate(Tile(1));
    // One returns nullptr if a second create window came up, so this also checks that the tap
    // opened just one.
    EXPECT_EQ(&window.gameObject(), &One<WindowCreateBuilding>()->gameObject());
    // The turret must not have answered the same tap with its own window.
    EXPECT_EQ(One<WindowUpgradeBuilding>(), nullptr);
}

}  // namespace
}  // namespace nk
