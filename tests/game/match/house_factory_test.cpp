/*
 * Checks that the game factory makes the right object for each request, in the right place and at
 * the right price, and that the bosses' factory reports lives and the end of a night. A table of
 * building kinds drives both the template lookup and the real builds, so a new kind needs a row in
 * it. The build tests go through HouseWorld and compare the owner's money and the tile before and
 * after. The BossesFactory fixture records events in its own fields, and its tests run frames
 * because the end of the night is told later than its cause.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/data/BuildingsData.h"
#include "game/data/IStaticDataService.h"
#include "game/match/AgentBossesFactory.h"
#include "game/match/Boss.h"
#include "game/match/CircleTrigger.h"
#include "game/match/FloorTileRoom.h"
#include "game/match/GameFactoryService.h"
#include "game/match/NextLevelGameData.h"
#include "game/match/Room.h"
#include "game/match/Survivalist.h"
#include "game/match/buildings/BlackMark.h"
#include "game/match/buildings/BuildingBase.h"
#include "game/match/buildings/DarkMirror.h"
#include "game/match/buildings/DemonicAccelerator.h"
#include "game/match/buildings/DevilishShocker.h"
#include "game/match/buildings/HolyBlood.h"
#include "game/match/buildings/ScreamOfHorror.h"
#include "game/match/buildings/SealOfDarkness.h"
#include "game/match/buildings/SilenceLambs.h"
#include "game/match/buildings/SinisterATM.h"
#include "game/match/buildings/SolarBattery.h"
#include "game/match/buildings/StoneMining.h"
#include "game/match/buildings/TerribleCrucifixion.h"
#include "game/match/buildings/TortureTable.h"
#include "game/match/buildings/Turret.h"
#include "game/match/buildings/UncleanRepairStation.h"
#include "game/match/house_support.h"

namespace nk {
namespace {

// One row per building kind: what is asked for, where its template must lie and which component
// must come out.
struct KindCase {
    TypeBuilding type;
    const char* path;
    // The component the template must carry.
    bool (*isKind)(BuildingBase&);
};

// Turns a type into a plain function, so that the table can hold one check per row. A class
// derived from T passes as well.
template <typename T>
bool Is(BuildingBase& building) {
    return dynamic_cast<T*>(&building) != nullptr;
}

// Paths must match the factory's strings letter for letter, the spelling SolarBattory included.
// The four mining kinds share one template, so the component alone cannot tell them apart; the
// build test checks their stone type separately.
const KindCase kKinds[] = {
    {TypeBuilding::Turret, "GamePlay/Building/Turret", Is<Turret>},
    {TypeBuilding::SolarBattery, "GamePlay/Building/SolarBattory", Is<SolarBattery>},
    {TypeBuilding::UncleanRepairStation, "GamePlay/Building/UncleanRepairStation", Is<UncleanRepairStation>},
    {TypeBuilding::StoneMiningCopper, "GamePlay/Building/StoneMining", Is<StoneMining>},
    {TypeBuilding::StoneMiningSilver, "GamePlay/Building/StoneMining", Is<StoneMining>},
    {TypeBuilding::StoneMiningGold, "GamePlay/Building/StoneMining", Is<StoneMining>},
    {TypeBuilding::StoneMiningDiamond, "GamePlay/Building/StoneMining", Is<StoneMining>},
    {TypeBuilding::TerribleCrucifixion, "GamePlay/Building/TerribleCrucifixion", Is<TerribleCrucifixion>},
    {TypeBuilding::ScreamHorror, "GamePlay/Building/ScreamOfHorror", Is<ScreamOfHorror>},
    {TypeBuilding::SinisterATM, "GamePlay/Building/SinisterATM", Is<SinisterATM>},
    {TypeBuilding::DevilishShocker, "GamePlay/Building/DevilishShocker", Is<DevilishShocker>},
    {TypeBuilding::DarkMirror, "GamePlay/Building/DarkMirror", Is<DarkMirror>},
    {TypeBuilding::SealOfDarkness, "GamePlay/Building/SealOfDarkness", Is<SealOfDarkness>},
    {TypeBuilding::TortureTable, "GamePlay/Building/TortureTable", Is<TortureTable>},
    {TypeBuilding::BlackMark, "GamePlay/Building/BlackMark", Is<BlackMark>},
    {TypeBuilding::HolyBlood, "GamePlay/Building/HolyBlood", Is<HolyBlood>},
    {TypeBuilding::DemonicAccelerator, "GamePlay/Building/DemonicAccelerator", Is<DemonicAccelerator>},
    {TypeBuilding::SilenceLambs, "GamePlay/Building/SilenceLambs", Is<SilenceLambs>},
};

TEST(GameFactoryTable, EveryKindHasItsTemplateAndTheRestMakeNothing) {
    for (const auto& kind : kKinds) {
        SCOPED_TRACE(kind.path);
        // Has to stop the test on null, because building a std::string from a null pointer in the
        // next check is undefined.
        ASSERT_NE(GameFactoryService::TemplatePathOf(kind.type), nullptr);
        EXPECT_EQ(std::string(GameFactoryService::TemplatePathOf(kind.type)), kind.path);
        EXPECT_TRUE(Resources::HasTemplate(kind.path));
    }
    // A null path is how the table marks types that the factory does not build; the door and the
    // bed are already part of a room.
    for (TypeBuilding none : {TypeBuilding::None, TypeBuilding::Door, TypeBuilding::Bed})
        EXPECT_EQ(GameFactoryService::TemplatePathOf(none), nullptr);
    for (const char* path : {GameFactoryService::PlayerCharacterPath, GameFactoryService::BossPath,
                             GameFactoryService::CircleTriggerPath})
        EXPECT_TRUE(Resources::HasTemplate(path)) << path;
}

// Every kind, built by the player on a free tile of the own room: charged level 1, standing 2 in
// front of the tile as its child, of its kind, registered with the tile.
TEST(GameFactoryBuilds, EachKindStandsOnItsTileAndIsPaidFor) {
    HouseWorld world;
    Survivalist& player = world.SleeperIn(1);
    auto data = world.Resolve<IStaticDataService>()->BuildingData();
    Room& room = world.RoomNumber(1);
    size_t tileIndex = 0;
    for (const auto& kind : kKinds) {
        SCOPED_TRACE(kind.path);
        // There may be more kinds than tiles. Tiles are filled in order, so at this point each one
        // holds a building and GetBuilding can be used without a null check. The frame lets the
        // removals finish before the first tile is used again.
        if (tileIndex == room.TilesRoom.size()) {
            // The room is full: clear it for the next kinds.
            for (auto& tile : room.TilesRoom) tile->GetBuilding()->Remove();
            world.Frames(1);
            tileIndex = 0;
        }
        FloorTileRoom& tile = *room.TilesRoom[tileIndex++];
        const PriceBuilding price = data->GetBuildingDataByType(kind.type)->GetInitialData().GetPrice();
        // Adds exactly the price to whatever the player holds. The balance is read after this and
        // before the build, so the later checks measure the charge alone, whatever was left from
        // earlier kinds.
        player.IncrementCoins(static_cast<float>(price.CountCoins));
        player.IncrementEnergy(static_cast<float>(price.CountEnergy));
        const float coins = player.CountCoins.Value(), energy = player.CountEnergy.Value();

        BuildingBase* building = world.Factory().CreateMineBuilding(kind.type, tile);
        ASSERT_NE(building, nullptr);
        EXPECT_TRUE(kind.isKind(*building));
        EXPECT_EQ(building->GetTypeBuilding(), kind.type);
        EXPECT_EQ(building->GetSurvivalist(), &player);
        EXPECT_EQ(building->GetCurrentNumberLevel(), 1);
        // Compares addresses, so the parent has to be this very tile and not one that merely
        // stands in the same place.
        EXPECT_EQ(&building->transform().Parent()->GetGameObject(), &tile.gameObject());
        EXPECT_EQ(building->transform().Position(), (tile.transform().Position() + Vector3{0, 0, -2}));
        EXPECT_EQ(player.CountCoins.Value(), coins - static_cast<float>(price.CountCoins));
        EXPECT_EQ(player.CountEnergy.Value(), energy - static_cast<float>(price.CountEnergy));
        EXPECT_FALSE(tile.IsAvailableBuild);
        EXPECT_EQ(tile.GetBuilding(), building);
        EXPECT_NE(building->GetCurrentDisplay(), nullptr) << "the level's model is shown";
        if (auto* mine = dynamic_cast<StoneMining*>(building)) {
            // The values of the four mining kinds lie 4 above those of their stone types, so kind
            // 6 would have to give stone type 2. Inserting or reordering values in either enum
            // breaks this relation.
            EXPECT_EQ(static_cast<int>(mine->GetStoneMiningType()), static_cast<int>(kind.type) - 4);
        }
        // The tile moves, the building with it.
        world.Frames(1);
    }
}

TEST(GameFactoryBuilds, TheDoorTheBedAndNoneMakeNothingAndChargeNothing) {
    HouseWorld world;
    Survivalist& player = world.SleeperIn(1);
    // Without money a wrong charge could be refused and go unseen. The sleeper starts with none,
    // so the balance must still be exactly 1000 at the end.
    player.IncrementCoins(1000);
    FloorTileRoom& tile = world.TileOf(1, 0);
    for (TypeBuilding type : {TypeBuilding::None, TypeBuilding::Door, TypeBuilding::Bed}) {
        EXPECT_EQ(world.Factory().CreateMineBuilding(type, tile), nullptr);
        // The agents' way of building is a separate call and must refuse the same types.
        EXPECT_EQ(world.Factory().CreateAgentBuilding(player, type, tile), nullptr);
    }
    EXPECT_TRUE(tile.IsAvailableBuild);
    EXPECT_EQ(player.CountCoins.Value(), 1000.0f);
}

TEST(GameFactoryBuilds, AnAgentsBuildingBelongsToTheAgent) {
    HouseWorld world;
    Survivalist& player = world.SleeperIn(1);
    Survivalist& agent = world.SleeperIn(2, false);
    // Paid in beforehand, so that a lack of coins can't be the reason for a null building.
    agent.IncrementCoins(500);
    BuildingBase* building =
        world.Factory().CreateAgentBuilding(agent, TypeBuilding::SolarBattery, world.TileOf(2, 0));
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->GetSurvivalist(), &agent);
    EXPECT_FALSE(building->IsMine());
    // Building for an agent must not change whom the factory regards as the player.
    EXPECT_EQ(world.Factory().GetCurrentMineSurvivalist(), &player);
}

TEST(GameFactoryCreates, CharactersGoUnderTheGameFactoryObjectAndFailWithoutIt) {
    HouseWorld world;
    GameObject* parent = GameObject::FindWithTag("GameFactory");
    ASSERT_NE(parent, nullptr);
    Survivalist& survivalist = world.CreateSurvivalist({1, 1});
    EXPECT_EQ(survivalist.transform().Parent(), &parent->transform());
    // A survivalist made through the world's helper becomes the factory's current player, with no
    // further call.
    EXPECT_EQ(world.Factory().GetCurrentMineSurvivalist(), &survivalist);
    Boss* boss = world.Factory().CreateBoss(Vector3{2, 2, 0});
    EXPECT_EQ(boss->transform().Parent(), &parent->transform());
    EXPECT_EQ(boss->transform().Position().XY(), (Vector2{2, 2}));

    // Creation worked a moment ago and must fail now, which shows that the parent is looked up by
    // its tag on each call and not remembered.
    parent->SetTag("Untagged");
    // A missing parent ends in an exception, not in a null result or a character without a parent.
    EXPECT_THROW(world.Factory().CreateBoss(Vector3{}), std::runtime_error);
    EXPECT_THROW(world.Factory().CreateSurvivalist(Vector3{}, TypeCharacterByAgent::Agent),
                 std::runtime_error);
}

TEST(GameFactoryCreates, CircleTriggersSitOnTheirParentOrAtTheOrigin) {
    HouseWorld world;
    GameObject& holder = *GameObject::Create("Holder");
    holder.transform().SetPosition(Vector3{3, 4, 0});
    // The holder was moved first, so a circle left at the world origin would be told apart from
    // one that sits on its parent.
    CircleTrigger* circle = world.Factory().CreateCircleTrigger(&holder.transform());
    EXPECT_EQ(circle->transform().Parent(), &holder.transform());
    EXPECT_EQ(circle->transform().Position(), (Vector3{3, 4, 0}));
    circle->SetRadius(2.5f);
    EXPECT_FLOAT_EQ(circle->Radius(), 2.5f);
    // The radius has to reach the physics collider too; a value kept just in the trigger would
    // leave the area that detects things unchanged.
    EXPECT_FLOAT_EQ(circle->_circleCollider2D->Radius(), 2.5f);
    // Null is a valid parent: the circle then stands free at the origin.
    CircleTrigger* loose = world.Factory().CreateCircleTrigger(nullptr);
    EXPECT_EQ(loose->transform().Parent(), nullptr);
    EXPECT_EQ(loose->transform().Position(), Vector3{});
}

TEST(GameFactoryCreates, APlusIconOnASecondTileTakesTheFirstOneAway) {
    HouseWorld world;
    // An empty template will do, since just the icon's parent, position and lifetime are checked.
    // One that is already registered is left in place.
    if (!Resources::HasTemplate(GameFactoryService::PlusIconTutorialPath))
        Resources::RegisterTemplate(GameFactoryService::PlusIconTutorialPath, [](GameObject&) {});
    Transform& first = world.TileOf(1, 0).transform();
    Transform& second = world.TileOf(1, 1).transform();
    // Held by a Ref because the factory destroys the icon itself, and the test asks afterwards
    // whether it is gone.
    Ref<GameObject> icon1 = world.Factory().CreatePlusIconTileTutorial(first);
    EXPECT_EQ(icon1->transform().Parent(), &first);
    EXPECT_EQ(icon1->transform().LocalPosition(), Vector3{});
    // The factory keeps one current icon, so the second request gives up the first; the object
    // disappears with the next frame.
    Ref<GameObject> icon2 = world.Factory().CreatePlusIconTileTutorial(second);
    world.Frames(1);
    EXPECT_FALSE(icon1);
    ASSERT_TRUE(icon2);
    EXPECT_EQ(icon2->transform().Parent(), &second);
    world.Factory().DestroyCurrentPlusIconTutorial();
    world.Frames(1);
    EXPECT_FALSE(icon2);
    world.Factory().DestroyCurrentPlusIconTutorial();  // nothing left: nothing happens
}

// ---- the night's bosses

class BossesFactory : public ::testing::Test {
protected:
    HouseWorld world;
    std::shared_ptr<NextLevelGameData> night = std::make_shared<NextLevelGameData>();
    // One entry per life lost, in order. A death adds an entry just as a reincarnation does.
    std::vector<TypeBoss> lives;
    int allKilled = 0;

    // Fills the night's list before the factory is built and subscribes before the test can start
    // the bosses, so no event is missed. The handlers write to the fixture, which outlives the
    // factory held by the test body.
    std::unique_ptr<AgentBossesFactory> Make(std::vector<TypeBoss> bosses) {
        night->LastGeneratedBosses = std::move(bosses);
        auto factory = std::make_unique<AgentBossesFactory>(night, world.Resolve<IGameFactoryService>(),
                                                            Vector3{world.DoorApproach(3), 0});
        factory->BossDecCountLife.Subscribe([this](TypeBoss type) { lives.push_back(type); }).Forget();
        factory->AllBossesKilled.Subscribe([this] { ++allKilled; }).Forget();
        return factory;
    }
};

TEST_F(BossesFactory, ANightWithoutBossesIsOverOnTheFrameAfterTheirTime) {
    auto factory = Make({});
    // With nobody to wait for, the end is already certain in this call, but it is told one frame
    // later.
    factory->RunInstBosses();
    EXPECT_EQ(allKilled, 0) << "not within the frame the bosses were due";
    world.Frames(1);
    EXPECT_EQ(allKilled, 1);
    world.Frames(5);
    EXPECT_EQ(allKilled, 1) << "once";
}

TEST_F(BossesFactory, EveryLifeLostIsToldAndTheLastDeathEndsTheWait) {
    auto factory = Make({TypeBoss::Noki, TypeBoss::Mara});
    factory->RunInstBosses();
    // A copy, because the factory's own list shrinks as bosses die while the test still needs both
    // pointers.
    std::vector<Boss*> bosses = factory->CurrentBosses();
    ASSERT_EQ(bosses.size(), 2u);
    for (Boss* boss : bosses) EXPECT_EQ(boss->transform().Position().XY(), world.DoorApproach(3));
    EXPECT_EQ(bosses[0]->GetTypeBoss(), TypeBoss::Noki);
    EXPECT_EQ(bosses[1]->GetTypeBoss(), TypeBoss::Mara);
    world.Frames(2);

    // Costs Mara a life but leaves her alive, so it is reported without counting as a death.
    bosses[1]->StartReincarnation();
    EXPECT_EQ(lives, std::vector<TypeBoss>{TypeBoss::Mara});
    bosses[0]->KillBoss();
    world.Frames(2);
    EXPECT_EQ(lives, (std::vector<TypeBoss>{TypeBoss::Mara, TypeBoss::Noki}));
    EXPECT_EQ(allKilled, 0) << "Mara still lives";
    EXPECT_EQ(factory->CurrentBosses().size(), 1u);
    bosses[1]->KillBoss();
    world.Frames(2);
    // Mara appears twice, once for the reincarnation and once for the death; Noki died without one
    // and appears once.
    EXPECT_EQ(lives, (std::vector<TypeBoss>{TypeBoss::Mara, TypeBoss::Noki, TypeBoss::Mara}));
    EXPECT_EQ(allKilled, 1);
}

TEST_F(BossesFactory, ThePlayersBossCountsItsLivesButIsNotWaitedFor) {
    auto factory = Make({});
    Boss& mine = world.CreateBoss(world.DoorApproach(4));
    // Registering links the boss to the life reports but does not add it to those whose deaths end
    // the night.
    factory->RegisterMineBoss(mine);
    factory->RunInstBosses();
    world.Frames(1);
    EXPECT_EQ(allKilled, 1) << "no agent boss: the wait is over though the player's boss lives";
    mine.StartReincarnation();
    // The world's helper makes a Noki when no type is given, so that is the type reported.
    EXPECT_EQ(lives, std::vector<TypeBoss>{TypeBoss::Noki});
}

}  // namespace
}  // namespace nk
