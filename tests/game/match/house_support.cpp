#include "game/match/house_support.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshRebuild.h"
#include "game/data/DisplayBossesData.h"
#include "game/data/DisplayBuildingsData.h"
#include "game/data/DisplaySurvivalistsData.h"
#include "game/data/LoadSaveService.h"
#include "game/data/StaticDataService.h"
#include "game/data/StatsService.h"
#include "game/data/TextAssetsStaticData.h"
#include "game/data/TranslateService.h"
#include "game/data/TranslateServiceData.h"
#include "game/economy/ShopServicePlaceholder.h"
#include "game/economy/TalentServicePlaceholder.h"
#include "game/frame/EntryPointGame.h"
#include "game/frame/InputService.h"
#include "game/match/Bed.h"
#include "game/match/Boss.h"
#include "game/match/Door.h"
#include "game/match/FloorTileRoom.h"
#include "game/match/GameFactoryService.h"
#include "game/match/LevelLayout.h"
#include "game/match/PreGameCoreService.h"
#include "game/match/Room.h"
#include "game/match/Survivalist.h"
#include "game/match/boosters/BoostersServicePlaceholder.h"
#include "game/online/AdapterAnalyticsServicePlaceholder.h"
#include "game/online/AdsServicePlaceholder.h"
#include "game/ui/UIFactoryService.h"

namespace nk {

void HouseTestCore::UpdateNavMesh() {
    ++NavMeshUpdates;
    NavMeshRebuild::NavMeshUpdate();
}

std::vector<Bed*> HouseTestCore::GetNotBusyBeds() {
    std::vector<Bed*> beds;
    for (auto& room : Rooms)
        if (room && room->Bed && !room->Bed->IsBusy) beds.push_back(room->Bed.Get());
    return beds;
}

Bed* HouseTestCore::GetBedByNumber(int numberRoom) {
    for (auto& room : Rooms)
        if (room && room->NumberRoom == numberRoom) return room->Bed.Get();
    return nullptr;
}

void HouseTestCore::RemoveRoom(Room& room) {
    Calls.push_back("RemoveRoom " + std::to_string(room.NumberRoom));
    std::erase_if(Rooms, [&room](const Ref<Room>& r) { return r.Get() == &room; });
}

HouseWorld::HouseWorld(int level, uint64_t seed, GameLevelData levelData,
                       std::shared_ptr<IBoostersService> boosters)
    : _harness(seed), _core(std::make_shared<HouseTestCore>()), _level(level) {
    _core->LevelData = std::move(levelData);
    EntryPointGame assets;
    _container = std::make_unique<Container>();
    Container& c = *_container;
    c.Bind<TalentServicePlaceholder>([](Container&) {
         return std::make_shared<TalentServicePlaceholder>();
     }).As<ITalentService>();
    c.Bind<StaticDataService>([&assets](Container& k) {
         return std::make_shared<StaticDataService>(k.Resolve<ITalentService>(), assets.TextAssetsStaticData,
                                                    assets.DisplayBuildingsData, assets.DisplayBossesData,
                                                    assets.DisplaySurvivalistsData, nullptr);
     }).As<IStaticDataService>();
    c.Bind<LoadSaveService>([](Container&) { return std::make_shared<LoadSaveService>(); })
        .As<ILoadSaveService>()
        .WithInitialize();
    c.Bind<AdapterAnalyticsServicePlaceholder>([](Container&) {
         return std::make_shared<AdapterAnalyticsServicePlaceholder>();
     }).As<IAdapterAnalyticsService>();
    c.Bind<StatsService>([](Container& k) {
         return std::make_shared<StatsService>(k.Resolve<ILoadSaveService>(),
                                               k.Resolve<IAdapterAnalyticsService>());
     }).As<IStatsService>();
    c.Bind<ShopServicePlaceholder>([](Container& k) {
         return std::make_shared<ShopServicePlaceholder>(k.Resolve<IStatsService>(),
                                                         k.Resolve<IStaticDataService>());
     }).As<IShopService>();
    c.Bind<InputService>([](Container&) { return std::make_shared<InputService>(); }).As<IInputService>();
    c.Bind<PreGameCoreService>([](Container& k) {
         return std::make_shared<PreGameCoreService>(k.Resolve<IStatsService>(),
                                                     k.Resolve<IStaticDataService>());
     }).As<IPreGameCoreService>();
    c.Bind<UIFactoryService>([](Container& k) {
         return std::make_shared<UIFactoryService>(
             k.Resolve<IStaticDataService>(), k, k.Resolve<IInputService>(), k.Resolve<IPreGameCoreService>(),
             k.Resolve<IStatsService>());
     }).As<IUIFactoryService>();
    if (boosters)
        c.BindInstance<IBoostersService>(std::move(boosters));
    else
        c.Bind<BoostersServicePlaceholder>([](Container&) {
             return std::make_shared<BoostersServicePlaceholder>();
         }).As<IBoostersService>();
    c.BindInstance<HouseTestCore>(_core).As<IGameCoreService>();
    c.Bind<GameFactoryService>([](Container& k) {
         return std::make_shared<GameFactoryService>(k.Resolve<IStaticDataService>(),
                                                     k.Resolve<IInputService>(), k);
     }).As<IGameFactoryService>();
    c.Bind<AdsServicePlaceholder>([](Container&) {
         return std::make_shared<AdsServicePlaceholder>();
     }).As<IAdsService>();
    c.Bind<TranslateService>([data = assets.TranslateServiceData](Container& k) {
         return std::make_shared<TranslateService>(*data, k.Resolve<ILoadSaveService>());
     }).As<ITranslateService>();
    GetEngine().SetContainer(&c);
    c.Start();

    _scene = BuildLevelSceneNow();
    for (auto& room : _scene.rooms) {
        _core->Rooms.push_back(room);
        room->Run();
    }
    Frames(1);
}

LevelScene HouseWorld::BuildLevelSceneNow() {
    Engine& engine = GetEngine();
    const size_t mark = engine.BeginConstruction();
    LevelScene scene = BuildLevelScene(_level, false);
    engine.EndConstruction(mark, true);
    return scene;
}

HouseWorld::~HouseWorld() {
    GetEngine().SetContainer(nullptr);
    _container.reset();
}

GameFactoryService& HouseWorld::Factory() {
    return *_container->Resolve<GameFactoryService>();
}

IStatsService& HouseWorld::Stats() {
    return *_container->Resolve<IStatsService>();
}

Room& HouseWorld::RoomNumber(int number) {
    Room* room = _scene.FindRoom(number);
    if (!room) throw std::out_of_range("no room " + std::to_string(number));
    return *room;
}

Bed& HouseWorld::BedOf(int number) {
    return *RoomNumber(number).Bed;
}

Door& HouseWorld::DoorOf(int number) {
    return *RoomNumber(number).Door;
}

FloorTileRoom& HouseWorld::TileOf(int room, int index) {
    return *RoomNumber(room).TilesRoom.at(static_cast<size_t>(index));
}

Survivalist& HouseWorld::CreateSurvivalist(Vector2 position, bool mine) {
    Survivalist* survivalist = Factory().CreateSurvivalist(
        Vector3{position, 0}, mine ? TypeCharacterByAgent::Mine : TypeCharacterByAgent::Agent);
    if (mine) survivalist->RunMine(SurvivalistType::Draco);
    Frames(1);
    return *survivalist;
}

Survivalist& HouseWorld::SleeperIn(int room, bool mine) {
    Bed& bed = BedOf(room);
    Survivalist& survivalist = CreateSurvivalist(bed.transform().Position().XY(), mine);
    Frames(2);
    if (!bed.IsBusy)
        throw std::logic_error("the survivalist did not take the bed of room " + std::to_string(room));
    return survivalist;
}

Boss& HouseWorld::CreateBoss(Vector2 position, float damageFactor, TypeBoss type) {
    Boss* boss = Factory().CreateBoss(Vector3{position, 0});
    boss->RunAgent(type);
    boss->BoosterValuesBoss.MultiplyDamage = damageFactor;
    Frames(2);
    return *boss;
}

Vector2 HouseWorld::DoorApproach(int room, int index) const {
    const LevelLayout layout = LevelLayout::ForLevel(_level);
    const Rect2D approach = layout.FindRoom(room)->DoorApproach();
    // Spread along the approach so that bosses stand side by side.
    const float t = 0.25f + 0.25f * static_cast<float>(index % 3);
    const bool wide = approach.width >= approach.height;
    return wide ? Vector2{approach.x + approach.width * t, approach.y + approach.height * 0.5f}
                : Vector2{approach.x + approach.width * 0.5f, approach.y + approach.height * t};
}

}  // namespace nk
