/*
 * Runs one night in a level scene, from placing the characters to paying the result. StartGame
 * picks the side; the start method checks the scene, calls BeginNight to reset the shared state,
 * places rooms, survivalists and spawners, and schedules the bosses' entry and the end of the
 * night. Kills, timers and the debug button lead to the win and lose methods, which act only while
 * _nightRunning is set and finish with StopGameCore. Subscriptions and timers of a night go into
 * _compositeDisposable, so stopping cancels them together. CircleDependency has to be called
 * before any start.
 */
#include "game/match/GameCoreService.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/SpriteRenderer.h"
#include "game/data/EnumNames.h"
#include "game/data/FlyingGiftData.h"
#include "game/data/GameLevelsData.h"
#include "game/data/IStaticDataService.h"
#include "game/data/IStatsService.h"
#include "game/economy/IShopService.h"
#include "game/frame/ExtensionsList.h"
#include "game/frame/IInputService.h"
#include "game/frame/Joystick.h"
#include "game/frame/NavMeshExtensions.h"
#include "game/frame/TypeBossExtensions.h"
#include "game/match/AgentBossesFactory.h"
#include "game/match/Bed.h"
#include "game/match/Boss.h"
#include "game/match/Door.h"
#include "game/match/GameCoreCamera.h"
#include "game/match/IGameFactoryService.h"
#include "game/match/IPreGameCoreService.h"
#include "game/match/NextLevelGameData.h"
#include "game/match/NightRecord.h"
#include "game/match/Room.h"
#include "game/match/SpawnerBoss.h"
#include "game/match/Survivalist.h"
#include "game/match/boosters/IBoostersService.h"
#include "game/match/ui/BossIconGroup.h"
#include "game/match/ui/FlyingGiftArea.h"
#include "game/match/ui/SurvivalistIconGroup.h"
#include "game/match/ui/Timer.h"
#include "game/memons/IMemonsFactoryService.h"
#include "game/online/IAdapterAnalyticsService.h"
#include "game/online/ICloudBalanceService.h"
#include "game/ui/IUIFactoryService.h"

namespace nk {
namespace {

constexpr double kFirstNightWalkSeconds = 0.5;
constexpr double kFirstWinRewardSeconds = 0.5;
constexpr double kPlayerOnFirstBedSeconds = 1;
// Bounds in seconds of the delay drawn separately for each computer survivalist of a generated
// night; the debug starts pass 0 instead.
constexpr float kAgentDelayMin = 1.5f;
constexpr float kAgentDelayMax = 3.0f;
// Starting value for the nearest-spawner search. A spawner this far away or farther never replaces
// the first live one, which is the fallback.
constexpr float kNoSpawnerDistance = 1000000;
constexpr double kMiningFxSeconds = 1;

// The coins effect: a short burst of coin sprites.
const TemplateRegistration miningCoinsFx{GameCoreService::MiningCoinsFxPath, [](GameObject& root) {
                                             auto& sprite = root.AddComponent<SpriteRenderer>(
                                                 "icon_coin", Vector2{0.6f, 0.6f});
                                             sprite.SetSortingOrder(50);
                                             sprite.SetPlaceholder(false);
                                             root.AddComponent<ParticleSystem>(1.0f, false).Play();
                                         }};

const char* SideName(TypeCharacter side) {
    return side == TypeCharacter::Boss ? "boss" : "survivalist";
}

std::string SceneName() {
    return Engine::Current().ActiveSceneName();
}

}  // namespace

// The composite is created here, before any night, because the destructor and StopGameCore
// dereference it without a check.
GameCoreService::GameCoreService(std::shared_ptr<IInputService> inputService,
                                 std::shared_ptr<IStaticDataService> staticDataService,
                                 std::shared_ptr<IBoostersService> boostersService,
                                 std::shared_ptr<IPreGameCoreService> preGameCoreService,
                                 std::shared_ptr<IStatsService> statsService,
                                 std::shared_ptr<IShopService> shopService,
                                 std::shared_ptr<IAdapterAnalyticsService> adapterAnalyticsService,
                                 std::shared_ptr<IMemonsFactoryService> memonsFactoryService)
    : _inputService(std::move(inputService)),
      _staticDataService(std::move(staticDataService)),
      _boostersService(std::move(boostersService)),
      _preGameCoreService(std::move(preGameCoreService)),
      _statsService(std::move(statsService)),
      _shopService(std::move(shopService)),
      _adapterAnalyticsService(std::move(adapterAnalyticsService)),
      _memonsFactoryService(std::move(memonsFactoryService)),
      _compositeDisposable(std::make_unique<CompositeDisposable>()) {}

// The callbacks behind these subscriptions and night timers capture this, so they are cut off
// before the members go away.
GameCoreService::~GameCoreService() {
    _subSceneUnloaded.Dispose();
    _subCountAlive.Dispose();
    _subAllBossesKilled.Dispose();
    _compositeDisposable->Dispose();
}

// Supplies the three services the constructor does not take. The night's start methods use them
// without a null check, so this comes before any of them.
void GameCoreService::CircleDependency(std::shared_ptr<IGameFactoryService> gameFactory,
                                       std::shared_ptr<IUIFactoryService> uiFactoryService,
                                       std::shared_ptr<ICloudBalanceService> cloudBalanceService) {
    _gameFactory = std::move(gameFactory);
    _uiFactoryService = std::move(uiFactoryService);
    _cloudBalanceService = std::move(cloudBalanceService);
}

// ---- queries

Survivalist* GameCoreService::GetMineSurvivalist() {
    return _mineSurvivalist.Get();
}

// Rooms destroyed since InitRooms leave null references in the list, which is why this and the
// other queries test each entry before using it.
std::vector<Bed*> GameCoreService::GetNotBusyBeds() {
    std::vector<Bed*> beds;
    for (const auto& room : _rooms) {
        if (!room) continue;
        Bed* bed = room->Bed.Get();
        if (bed && !bed->IsBusy) beds.push_back(bed);
    }
    return beds;
}

Door* GameCoreService::GetRandomClosedDoor() {
    std::vector<Door*> closed;
    for (const auto& room : _rooms) {
        if (!room) continue;
        Door* door = room->Door.Get();
        if (door && door->Closed) closed.push_back(door);
    }
    if (closed.empty()) return nullptr;
    // The int range has to leave out its upper end: for three doors the index may be 0, 1 or 2.
    // The empty list is handled above, since there would be nothing to index.
    return closed[static_cast<size_t>(Random::Range(0, static_cast<int>(closed.size())))];
}

SpawnerBoss* GameCoreService::GetRandomSpawner() {
    std::vector<SpawnerBoss*> spawners;
    for (const auto& spawner : _spawners)
        if (spawner) spawners.push_back(spawner.Get());
    if (spawners.empty()) return nullptr;
    return spawners[static_cast<size_t>(Random::Range(0, static_cast<int>(spawners.size())))];
}

// Looks up by the room's own number, not by its place in _rooms, whose order is whatever the scene
// search returned. The result is null for an unknown number and also for a room that has no bed.
Bed* GameCoreService::GetBedByNumber(int numberRoom) {
    for (const auto& room : _rooms)
        if (room && room->NumberRoom == numberRoom) return room->Bed.Get();
    return nullptr;
}

SpawnerBoss* GameCoreService::GetSpawnerBoss() {
    for (const auto& spawner : _spawners)
        if (spawner) return spawner.Get();
    return nullptr;
}

SpawnerBoss* GameCoreService::GetClosestSpawner(Vector2 selfGlobalPos) {
    // Starting from the first live spawner means the result is null only when no spawner is left
    // at all.
    SpawnerBoss* candidate = GetSpawnerBoss();
    float best = kNoSpawnerDistance;
    for (const auto& spawner : _spawners) {
        if (!spawner) continue;
        const float distance = (spawner->transform().Position().XY() - selfGlobalPos).Length();
        // strictly nearer: a tie keeps the spawner listed first
        if (distance < best) {
            best = distance;
            candidate = spawner.Get();
        }
    }
    return candidate;
}

// The same pass also drops references to rooms that no longer exist.
void GameCoreService::RemoveRoom(Room& room) {
    std::erase_if(_rooms, [&room](const Ref<Room>& r) { return !r || r.Get() == &room; });
}

// Takes the survivalist off the list but leaves _currentCountSurvivalist alone; that count goes
// down through the kill subscription made in SubscribeAgentKilled.
void GameCoreService::UnregisterSurvivalist(Survivalist& survivalist) {
    std::erase_if(_currentSurvivalists,
                  [&survivalist](const Ref<Survivalist>& s) { return !s || s.Get() == &survivalist; });
}

bool GameCoreService::IsExistsWanderingSurvivalist() {
    return GetWanderingSurvivalist() != nullptr;
}

Survivalist* GameCoreService::GetWanderingSurvivalist() {
    for (const auto& survivalist : _currentSurvivalists)
        if (survivalist && !survivalist->IsOnBed.Value()) return survivalist.Get();
    return nullptr;
}

TypeCharacter GameCoreService::CurrentTypeGameCore() const {
    return _preGameCoreService->LevelGameUserData()->TypeGame();
}

GameLevelData GameCoreService::GetCurrentGameLevelData() {
    GameLevelData data =
        _staticDataService->GameLevelsData()->GetLevelData(_preGameCoreService->LevelGameUserData()->GetNumberLevel());
    // data is a local copy, so the boss side's number of reincarnations replaces the level's own
    // here without changing the static table.
    if (CurrentTypeGameCore() == TypeCharacter::Boss) data.CountReincarnations = BossSideCountReincarnations;
    return data;
}

std::vector<Survivalist*> GameCoreService::CurrentSurvivalists() const {
    std::vector<Survivalist*> out;
    for (const auto& s : _currentSurvivalists)
        if (s) out.push_back(s.Get());
    return out;
}

std::vector<Room*> GameCoreService::Rooms() const {
    std::vector<Room*> out;
    for (const auto& r : _rooms)
        if (r) out.push_back(r.Get());
    return out;
}

// ---- small actions

void GameCoreService::UpdateNavMesh() {
    NavMeshExtensions::NavMeshUpdate();
}

// The bed is looked up when the timer fires, not now, so a room removed within that second simply
// means no move.
void GameCoreService::SetPlayerOnFirstBed() {
    Survivalist* mine = _mineSurvivalist.Get();
    if (!mine) return;
    Engine& engine = Engine::Current();
    Ref<Survivalist> survivalist(mine);
    // tied to the survivalist: a scene left in the meantime moves nobody
    engine.GameTimers().Schedule(*mine, engine.TimeMicros() + SecondsToMicros(kPlayerOnFirstBedSeconds),
                                 [this, survivalist] {
                                     Bed* bed = GetBedByNumber(1);
                                     if (survivalist && bed) survivalist->SetPosition(bed->transform().Position().XY());
                                 });
}

void GameCoreService::InstAgentBosses() {
    Boss* boss = _gameFactory->CreateBoss(SpawnPoint(RespawnBossTag));
    boss->RunAgent(TypeBoss::Noki);
}

void GameCoreService::ShowFxMiningCoins(Vector3 position) {
    GameObject* fx = Resources::Instantiate(MiningCoinsFxPath, nullptr, position);
    Destroy(fx, kMiningFxSeconds);
}

// Count goes to the named resource; for the combined kind Count is coins and CountSecondary is
// energy, so 50 and 10 give 50 coins and 10 energy. Without a living survivalist nothing is
// credited, yet the event is still recorded. An unknown kind throws before the event is written.
void GameCoreService::CollectFlyingGift(const FlyingGiftData& data) {
    Survivalist* mine = _mineSurvivalist.Get();
    switch (data.Type) {
        case TypeFlyingGift::Coins:
            if (mine) mine->IncrementCoins(static_cast<float>(data.Count));
            break;
        case TypeFlyingGift::Energy:
            if (mine) mine->IncrementEnergy(static_cast<float>(data.Count));
            break;
        case TypeFlyingGift::CoinsAndEnergy:
            if (mine) {
                mine->IncrementCoins(static_cast<float>(data.Count));
                mine->IncrementEnergy(static_cast<float>(data.CountSecondary));
            }
            break;
        default:
            throw std::out_of_range(Str("a flying gift of unknown kind ", static_cast<int>(data.Type)));
    }
    NightRecord::Event("gift_collected", {{"kind", static_cast<int>(data.Type)},
                                          {"count", data.Count},
                                          {"secondary", data.CountSecondary}});
}

// ---- scene pieces

Vector3 GameCoreService::SpawnPoint(const char* tag) const {
    // The scene marks its spawn points by tag. The point's depth is replaced by 0, so characters
    // start on the z = 0 plane wherever the marker was put.
    GameObject* point = GameObject::FindWithTag(tag);
    if (!point)
        throw std::runtime_error(Str("the level scene \"", SceneName(), "\" has no object tagged \"", tag, "\""));
    const Vector3 p = point->transform().Position();
    return Vector3{p.x, p.y, 0};
}

void GameCoreService::InitRooms() {
    _rooms.clear();
    // The list is filled completely before the first Run, so a room that asks this service about
    // the others while starting finds all of them. InitSpawnersBoss keeps the same order.
    for (Room* room : GameObject::FindObjectsOfType<Room>()) _rooms.emplace_back(room);
    for (const auto& room : _rooms) room->Run();
}

void GameCoreService::InitSpawnersBoss() {
    _spawners.clear();
    for (SpawnerBoss* spawner : GameObject::FindObjectsOfType<SpawnerBoss>()) _spawners.emplace_back(spawner);
    for (const auto& spawner : _spawners) spawner->Run();
}

void GameCoreService::FindNavMesh() {
    _navMesh = GameObject::FindObjectOfType<NavMeshSurface>();
}

Survivalist* GameCoreService::InstSurvivalist(TypeCharacterByAgent type) {
    return _gameFactory->CreateSurvivalist(SpawnPoint(RespawnSurvivalistTag), type);
}

// On night 1 the room the player walks to by itself is kept out of the computer survivalists'
// draw; -1 means that no room is held back.
int GameCoreService::GetNumberBlockingRoomForAgents(const NextLevelGameData& data) {
    return data.GetNumberLevel() == 1 ? NumberRoomFirstNight : -1;
}

void GameCoreService::CheckPlaceable(size_t countAgents, int numberBlockingRoom) const {
    // Reads the rooms from the scene and not from _rooms, because this check runs before InitRooms
    // and _rooms may still hold the previous night's.
    const auto rooms = GameObject::FindObjectsOfType<Room>();
    std::vector<int> numbers;
    for (const Room* room : rooms) numbers.push_back(room->NumberRoom);
    std::sort(numbers.begin(), numbers.end());
    const std::string level = SceneName();
    for (size_t i = 0; i < numbers.size(); ++i)
        if (numbers[i] != static_cast<int>(i) + 1)
            throw std::runtime_error(Str("the level \"", level, "\" cannot start a night: its rooms are not numbered 1 to ",
                                         numbers.size(), " without gaps"));
    for (const Room* room : rooms)
        if (!room->Bed || !room->Door)
            throw std::runtime_error(
                Str("the level \"", level, "\" cannot start a night: room ", room->NumberRoom, " has no bed or no door"));
    // A blocked number counts only if such a room exists. That keeps -1 from costing a room and
    // also keeps the unsigned subtraction from going below zero when there are no rooms. With 6
    // rooms and one blocked, 5 are free, so a sixth computer survivalist is refused.
    const bool blocks = numberBlockingRoom >= 1 && numberBlockingRoom <= static_cast<int>(numbers.size());
    const size_t free = numbers.size() - (blocks ? 1 : 0);
    if (countAgents > free)
        throw std::runtime_error(Str("the level \"", level, "\" cannot start a night: ", countAgents,
                                     " computer survivalists need as many free rooms, and it has ", free));
    if (GameObject::FindObjectsOfType<SpawnerBoss>().empty())
        throw std::runtime_error(Str("the level \"", level, "\" cannot start a night: it has no boss spawner"));
    // The returned points are not used; the calls are made for the exception a missing tag raises,
    // so that it comes before anything is placed.
    SpawnPoint(RespawnSurvivalistTag);
    SpawnPoint(RespawnBossTag);
}

// Each death lowers the count by one and announces the new value; on the boss side, reaching 0 is
// the win. The subscription belongs to the night, so deaths after StopGameCore are no longer
// counted.
void GameCoreService::SubscribeAgentKilled(Survivalist& agent) {
    _compositeDisposable->Add(agent.IsKilled.SubscribeChanges([this](const bool& killed) {
        if (!killed) return;
        --_currentCountSurvivalist;
        CountAliveSurvivalistChanged.Raise(_currentCountSurvivalist);
    }));
}

void GameCoreService::InstAgentSurvivalists(const std::vector<SurvivalistType>& typesSurvivalist,
                                            int numberBlockingRoom) {
    // Each computer survivalist gets a different room: the numbers are shuffled, the blocked one
    // is taken out, and the first ones are handed out in order. If six rooms shuffle to 3, 4, 1,
    // 6, 2, 5 and 4 is blocked, three survivalists go to 3, 1 and 6.
    std::vector<int> numbers;
    for (int n = 1; n <= static_cast<int>(_rooms.size()); ++n) numbers.push_back(n);
    ExtensionsList::Shuffle(numbers);
    if (numberBlockingRoom != -1) std::erase(numbers, numberBlockingRoom);
    // Guards the numbers[i] lookup below, which would otherwise run past the end of the list.
    if (typesSurvivalist.size() > numbers.size())
        throw std::runtime_error(Str("the level \"", SceneName(), "\" has ", numbers.size(), " free rooms for ",
                                     typesSurvivalist.size(), " computer survivalists"));
    int placed = 0;
    for (size_t i = 0; i < typesSurvivalist.size(); ++i) {
        Survivalist* agent = InstSurvivalist(TypeCharacterByAgent::Agent);
        Bed* bed = GetBedByNumber(numbers[i]);
        if (!bed) throw std::runtime_error(Str("the level \"", SceneName(), "\" has no room ", numbers[i]));
        const float delay = Random::Range(kAgentDelayMin, kAgentDelayMax);
        agent->RunAgent(*bed, typesSurvivalist[i], delay);
        _currentSurvivalists.emplace_back(agent);
        SubscribeAgentKilled(*agent);
        NightRecord::Event("agent_placed", {{"survivalist", EnumNames::Name(typesSurvivalist[i])},
                                            {"room", numbers[i]},
                                            {"delay_ms", static_cast<int>(delay * 1000.0f)}});
        ++placed;
    }
    // Counts the computer survivalists alone; the player's own is in _currentSurvivalists but not
    // in this number.
    _currentCountSurvivalist = placed;
}

void GameCoreService::InstAgentSurvivalists(bool allSurvivalist) {
    const int n = static_cast<int>(_rooms.size());
    std::vector<int> indices;
    for (int k = 0; k < n; ++k) indices.push_back(k);
    ExtensionsList::Shuffle(indices);
    // The bound is n rooms when all are to be filled and n - 1 otherwise, which leaves one for the
    // player: with 6 rooms, 6 or 5 turns. A room that is gone or has no bed uses up its turn
    // without a survivalist. These survivalists get no kill subscription, so their deaths do not
    // reach the alive count.
    for (int k = 0; k < n + (allSurvivalist ? 1 : 0) - 1; ++k) {
        Room* room = _rooms[static_cast<size_t>(indices[static_cast<size_t>(k)])].Get();
        if (!room || !room->Bed) continue;
        Survivalist* agent = InstSurvivalist(TypeCharacterByAgent::Agent);
        agent->RunAgent(*room->Bed, SurvivalistType::Draco, 0);
        _currentSurvivalists.emplace_back(agent);
    }
}

// Starts the follow and returns the camera, because the portrait group needs the same one
// afterwards.
GameCoreCamera* GameCoreService::RegisterCamera(Survivalist& survivalist) {
    auto* camera = GameObject::FindObjectOfType<GameCoreCamera>();
    if (!camera) throw std::runtime_error(Str("the level scene \"", SceneName(), "\" has no match camera"));
    camera->RunFollowSurvivalist(survivalist);
    return camera;
}

GameCoreCamera* GameCoreService::RegisterCamera(Boss& boss) {
    auto* camera = GameObject::FindObjectOfType<GameCoreCamera>();
    if (!camera) throw std::runtime_error(Str("the level scene \"", SceneName(), "\" has no match camera"));
    camera->RunFollowBoss(boss);
    return camera;
}

// Portraits are made for the survivalists listed at this moment, so the call has to come after the
// computer survivalists are placed.
void GameCoreService::InitSurvivalistIconGroup(GameCoreCamera* camera) {
    auto* group = GameObject::FindObjectOfType<SurvivalistIconGroup>(true);
    if (!group)
        throw std::runtime_error(Str("the level scene \"", SceneName(), "\" has no group of survivalist portraits"));
    _iconSurvivalistGroup = group;
    group->Run(camera);
    for (const auto& survivalist : _currentSurvivalists)
        if (survivalist) group->AddIcon(*survivalist);
}

void GameCoreService::InstResourcesHUD(Survivalist& survivalist) {
    _uiFactoryService->CreateResourcesPlayerHUD(survivalist);
}

void GameCoreService::InstJoystickSurvivalist(Survivalist& survivalist) {
    Joystick* joystick = _uiFactoryService->CreateJoystick(survivalist);
    _joystick = joystick;
    _inputService->RegisterJoystick(joystick);
}

// Unlike the survivalist's joystick, this one is not handed to the input service here.
void GameCoreService::InstJoystickBoss() {
    _joystick = _uiFactoryService->CreateJoystickBoss();
}

// ---- the night's frame

void GameCoreService::AddNightTimer(double seconds, std::function<void()> action) {
    // The timer is owned by the service's _lifetime and not by a scene object, so it needs its own
    // way to be cancelled: disposing the night's composite marks the entry as cancelled. Call this
    // after BeginNight, which replaces the composite; an entry added earlier would not be in the
    // one StopGameCore disposes.
    Engine& engine = Engine::Current();
    auto entry = engine.GameTimers().Schedule(_lifetime, engine.TimeMicros() + SecondsToMicros(seconds),
                                              std::move(action));
    _compositeDisposable->Add(Subscription([entry] { entry->cancelled = true; }));
}

void GameCoreService::BeginNight() {
    // A night still running is stopped first, while the composite that holds its timers and
    // subscriptions is still the current one.
    if (_nightRunning) StopGameCore();
    Engine& engine = Engine::Current();
    _subSceneUnloaded = engine.SceneUnloaded.Subscribe([this](const std::string&) { OnUnlodedCurrentScene(); });
    _compositeDisposable = std::make_unique<CompositeDisposable>();
    _subAllBossesKilled.Dispose();
    _subCountAlive.Dispose();
    // StopGameCore leaves the player's characters and the joystick in place, so they stay
    // reachable after a night is over. They are cleared here so that a new night does not begin
    // with the last one's.
    _timerEndGame.Reset();
    _mineBoss.Reset();
    _mineSurvivalist.Reset();
    _joystick.Reset();
    _nightRunning = true;
    // Gives each night its own number, by which LoadCloudStaticData recognises a load that was
    // begun for an earlier one.
    ++_nightCount;
    if (NightRecord* record = NightRecord::Active()) record->BeginNight();
}

void GameCoreService::CommonStart() {
    BeginNight();
}

// Leaving the scene ends the night without a result: no window, no reward and no attempt taken.
void GameCoreService::OnUnlodedCurrentScene() {
    _subSceneUnloaded.Dispose();
    StopGameCore();
}

// Disposing the composite cancels the pending night timers along with the kill subscriptions.
// Clearing _nightRunning makes later calls to the win and lose methods return at once.
void GameCoreService::StopGameCore() {
    _compositeDisposable->Dispose();
    _subAllBossesKilled.Dispose();
    _subCountAlive.Dispose();
    if (Timer* timer = _timerEndGame.Get()) timer->Stop();
    _timerEndGame.Reset();
    _nightRunning = false;
}

void GameCoreService::LoadCloudStaticData(std::function<void()> then) {
    GameObject* panel = _uiFactoryService->CreateLoadingBalancePanel();
    // The night's number is captured now and compared when the data arrives. If night 3 is stopped
    // during the load and night 4 begins, _nightRunning is true again, but 3 differs from 4 and
    // the old continuation is dropped. The panel is removed either way. BeginNight has to come
    // before this call, or the continuation would never run.
    Ref<GameObject> ref(panel);
    // The rest of the start waits for the tables; a night stopped meanwhile goes no further.
    _cloudBalanceService->LoadData([this, ref, then = std::move(then), night = _nightCount] {
        if (ref && !ref->IsDestroyPending()) Destroy(ref.Get());
        if (_nightRunning && night == _nightCount) then();
    });
}

void GameCoreService::StartGame() {
    if (CurrentTypeGameCore() == TypeCharacter::Survivalist)
        StartLevelSurvivalist();
    else
        StartLevelBoss();
}

// ---- the survivalist side

void GameCoreService::StartLevelSurvivalist() {
    auto record = _preGameCoreService->LevelGameUserData();
    const int numberLevel = record->GetNumberLevel();
    // A scene that cannot hold the night refuses it before anything is counted or placed.
    CheckPlaceable(record->LastGeneratedSurvivalists.size(), GetNumberBlockingRoomForAgents(*record));

    // Counted before the first-night test further down, so the very first night reads as 1 there.
    _statsService->IncCountNights();
    // Read into a local because SetTutorial(false) clears the flag below, while the night's start
    // still depends on the value.
    const bool tutorial = _preGameCoreService->IsTutorial();
    if (tutorial) {
        _gameFactory->CreateTutorialManager();
        _uiFactoryService->CreateExitButtonTutorial();
    }
    _dataLevelSurvivalist = record;
    _adapterAnalyticsService->SendStartNightParent(numberLevel);
    BeginNight();
    NightRecord::Event("night_started", {{"night", numberLevel},
                                         {"side", SideName(TypeCharacter::Survivalist)},
                                         {"scene", SceneName()},
                                         {"survivalist", EnumNames::Name(_statsService->CurrentSurvivalist())},
                                         {"count_nights", _statsService->CountNights()},
                                         {"tutorial", tutorial}});
    InitRooms();

    Survivalist* mine = InstSurvivalist(TypeCharacterByAgent::Mine);
    // Set after BeginNight, which resets this reference.
    _mineSurvivalist = mine;
    if (tutorial) _gameFactory->CreateArrowRoomSurvivalist(*mine);
    _preGameCoreService->SetTutorial(false);
    mine->RunMine(_statsService->CurrentSurvivalist());

    Ref<Survivalist> mineRef(mine);
    // This subscription belongs to the night and is dropped by StopGameCore, whereas the one for
    // the bed's buttons is tied to the survivalist itself.
    _compositeDisposable->Add(mine->IsKilled.SubscribeChanges([this](const bool& killed) {
        if (killed) LoseLevelSurvivalist();
    }));
    // Lasts as long as the survivalist: each time it lies down, its bed's buttons come.
    std::weak_ptr<IUIFactoryService> ui = _uiFactoryService;
    mine->IsOnBed.SubscribeChanges([ui, mineRef](const bool& onBed) {
        auto factory = ui.lock();
        if (!onBed || !factory || !mineRef) return;
        factory->CreateButtonRepairDoor(*mineRef);
        factory->CreateBoosterVampirism(*mineRef);
        factory->CreateBoosterDemonPatron(*mineRef);
    }).AddTo(*mine);

    // The player is listed first and InstAgentSurvivalists appends the others. That call needs the
    // rooms from InitRooms, and the portraits after it need the complete list.
    _currentSurvivalists.clear();
    _currentSurvivalists.emplace_back(mine);
    GameCoreCamera* camera = RegisterCamera(*mine);
    InstAgentSurvivalists(record->LastGeneratedSurvivalists, GetNumberBlockingRoomForAgents(*record));
    InitSurvivalistIconGroup(camera);
    InitSpawnersBoss();
    InstResourcesHUD(*mine);

    if (_statsService->CountNights() == 1) {
        // The very first night walks to bed 4 by itself; the timer dies with the survivalist,
        // so a scene left before it fires moves nobody.
        Engine& engine = Engine::Current();
        engine.GameTimers().Schedule(*mine, engine.TimeMicros() + SecondsToMicros(kFirstNightWalkSeconds),
                                     [this, mineRef] {
                                         if (!mineRef) return;
                                         mineRef->TargetBed = GetBedByNumber(NumberRoomFirstNight);
                                         mineRef->GoTargetBed();
                                         NightRecord::Event("first_night_walk", {{"room", NumberRoomFirstNight}});
                                     });
    } else {
        InstJoystickSurvivalist(*mine);
    }
    NightRecord::Event("player_placed", {{"survivalist", EnumNames::Name(mine->GetSurvivalistType())},
                                         {"joystick", static_cast<bool>(_joystick)},
                                         {"first_night", _statsService->CountNights() == 1}});
    FindNavMesh();
    _uiFactoryService->CreateTimerFirstInstBoss(SecondsFirstInstBoss);

    _bossFactory = std::make_shared<AgentBossesFactory>(record, _gameFactory, SpawnPoint(RespawnBossTag));
    // Subscribed now, while the bosses enter only when the timer below fires, so no kill can be
    // missed. Killing them all wins the night before its time is up.
    _subAllBossesKilled = _bossFactory->AllBossesKilled.Subscribe([this] { OnAllBossesKilled(); });

    FlyingGiftArea* gifts = _uiFactoryService->CreateFlyingGiftArea();
    gifts->StartSpawnGift();

    const int durationNightSecond = _staticDataService->GameLevelsData()->GetLevelData(numberLevel).TimeNightSecond();
    // The night's length is counted from the bosses' entry, not from the start of the scene. With
    // an entry after 30 s and a length of 300 s, the player wins by surviving until 330 s. An
    // earlier result cancels whichever of the two timers is still waiting.
    AddNightTimer(SecondsFirstInstBoss, [this, durationNightSecond] {
        if (!_bossFactory) return;
        _bossFactory->RunInstBosses();
        for (TypeBoss boss : _dataLevelSurvivalist->LastGeneratedBosses)
            NightRecord::Event("boss_spawned", {{"boss", EnumNames::Name(boss)}, {"mine", false}});
        _uiFactoryService->CreateBossIconGroup()->Run(*_bossFactory);
        _timerEndGame = _uiFactoryService->CreateTimerEndGame(durationNightSecond);
    });
    AddNightTimer(durationNightSecond + SecondsFirstInstBoss, [this] { WinLevelSurvivalist(); });
    NavMeshExtensions::NavMeshUpdate();
}

void GameCoreService::OnAllBossesKilled() {
    NightRecord::Event("all_bosses_killed");
    WinLevelSurvivalist();
}

// After a loss the callers pass -1 as the memon number and 0 as the count, since nothing was
// collected.
void GameCoreService::OpenResultWindow(bool isWinner, TypeCharacter type, int collectedNumberMemon, int countMemons) {
    _uiFactoryService->CreateWinLosePanel(isWinner, type, collectedNumberMemon, countMemons);
    NightRecord::Event("result_window", {{"win", isWinner},
                                         {"side", SideName(type)},
                                         {"memon", collectedNumberMemon},
                                         {"memons", countMemons}});
}

void GameCoreService::RecordNightEnded(bool isWin, TypeCharacter side, int number, NightRecord::Fields rewards) {
    NightRecord::Event("night_ended", {{"win", isWin}, {"side", SideName(side)}, {"night", number}, {"rewards", std::move(rewards)}});
}

namespace {
// One entry of the night's reward list, for example reward "rubies" with amount 50. Callers may
// add further keys, such as the level reached or the boss a card belongs to.
NightRecord::Fields Reward(const char* kind, int amount) {
    return NightRecord::Fields{{"reward", kind}, {"amount", amount}};
}
}  // namespace

void GameCoreService::WinLevelSurvivalist() {
    // a night ends once; the debug button cannot win a night that is over
    if (!_nightRunning) return;
    // Rewards are credited one by one and noted in this list at the same time, so the night_ended
    // event shows what was credited here. The delayed first-win bonus is not in it and gets an
    // event of its own.
    NightRecord::Fields rewards = NightRecord::Fields::array();
    const int n = _preGameCoreService->LevelGameUserData()->GetNumberLevel();
    const int countMemons = _memonsFactoryService->CollectWinLevelMemon(n);
    rewards.push_back(Reward("memons", countMemons));
    OpenResultWindow(true, TypeCharacter::Survivalist, n, countMemons);
    const int rewardWin = _staticDataService->GameLevelsData()->GetLevelData(n).RewardWin;
    _statsService->IncCountRubies(rewardWin);
    rewards.push_back(Reward("rubies", rewardWin));
    // Only winning the night the player currently stands at moves the level on. A player at level
    // 3 who repeats night 2 gets the memons and rubies but stays at 3.
    if (_statsService->CurrentLevelUser() == n) {
        _statsService->IncCurrentLevel();
        NightRecord::Fields level = Reward("level", 1);
        level["level"] = _statsService->CurrentLevelUser();
        rewards.push_back(std::move(level));
        if (_statsService->CurrentLevelUser() == LevelFirstWin) {
            if (Survivalist* mine = _mineSurvivalist.Get()) {
                // This timer is deliberately kept out of the night's composite: StopGameCore at
                // the end of this method would cancel it before the half second is over. It holds
                // the stats service strongly and the UI factory weakly, so the rubies are paid
                // even if there is no UI left to show them.
                Engine& engine = Engine::Current();
                std::shared_ptr<IStatsService> stats = _statsService;
                std::weak_ptr<IUIFactoryService> ui = _uiFactoryService;
                // tied to the survivalist: a scene left before it fires pays nothing
                engine.GameTimers().Schedule(*mine, engine.TimeMicros() + SecondsToMicros(kFirstWinRewardSeconds),
                                             [stats, ui] {
                                                 stats->IncCountRubies(RubiesFirstWin);
                                                 NightRecord::Fields reward = Reward("rubies", RubiesFirstWin);
                                                 reward["reason"] = "first_win";
                                                 NightRecord::Event("reward_paid", reward);
                                                 if (auto factory = ui.lock()) factory->ShowFirstWinReward(RubiesFirstWin);
                                             });
            }
        }
    }
    // Has to come before RecordNightEnded, which takes the list over by move.
    CollectKillBossCards(rewards);
    _adapterAnalyticsService->SendEndNight(n, true);
    RecordNightEnded(true, TypeCharacter::Survivalist, n, std::move(rewards));
    StopGameCore();
}

// Adds one reward entry for each boss type the survivalist has kill data for. A survivalist that
// no longer exists yields none, and a lost night does not call this at all.
void GameCoreService::CollectKillBossCards(NightRecord::Fields& rewards) {
    Survivalist* mine = _mineSurvivalist.Get();
    if (!mine) return;
    for (const auto& [type, count] : mine->GetKillBossData()) {
        _statsService->IncCountBossCard(type, count);
        NightRecord::Fields cards = Reward("boss_cards", count);
        cards["boss"] = EnumNames::Name(type);
        rewards.push_back(std::move(cards));
    }
}

// A loss still pays the level's RewardLose in rubies but costs one attempt, which is recorded as a
// reward of -1. Boss cards from kills made during the night are not credited.
void GameCoreService::LoseLevelSurvivalist() {
    if (!_nightRunning) return;
    const int n = _preGameCoreService->LevelGameUserData()->GetNumberLevel();
    OpenResultWindow(false, TypeCharacter::Survivalist, -1, 0);
    const int rewardLose = _staticDataService->GameLevelsData()->GetLevelData(n).RewardLose;
    _statsService->IncCountRubies(rewardLose);
    _statsService->IncCountAttempt(-1);
    _adapterAnalyticsService->SendEndNight(n, false);
    RecordNightEnded(false, TypeCharacter::Survivalist, n,
                     NightRecord::Fields::array({Reward("rubies", rewardLose), Reward("attempts", -1)}));
    StopGameCore();
}

// ---- the boss side

void GameCoreService::StartLevelBoss() {
    // The night is selected before its record is read; otherwise the survivalists and bosses below
    // would come from whichever night was chosen before.
    _preGameCoreService->SelectNextLevelGame(BossSideNight);
    auto record = _preGameCoreService->LevelGameUserData();
    // No room is held back here, because the player is the boss and needs no bed.
    CheckPlaceable(record->LastGeneratedSurvivalists.size(), -1);
    BeginNight();
    const TypeBoss currentBoss = _statsService->CurrentBoss();
    NightRecord::Event("night_started", {{"night", BossSideNight},
                                         {"side", SideName(TypeCharacter::Boss)},
                                         {"scene", SceneName()},
                                         {"boss", EnumNames::Name(currentBoss)}});
    InitRooms();
    _currentSurvivalists.clear();
    // Fills the rooms from InitRooms and sets the alive count that decides this side's win.
    InstAgentSurvivalists(record->LastGeneratedSurvivalists, -1);
    InitSpawnersBoss();
    FindNavMesh();
    _uiFactoryService->CreateTimerFirstInstBoss(SecondsFirstInstBoss);
    _bossFactory = std::make_shared<AgentBossesFactory>(record, _gameFactory, SpawnPoint(RespawnBossTag));
    StartedNightBoss.Raise(currentBoss);
    const int durationNightSecond =
        _staticDataService->GameLevelsData()->GetLevelData(BossSideNight).TimeNightSecond();
    AddNightTimer(SecondsFirstInstBoss, [this, durationNightSecond] { OnBossEntry(durationNightSecond); });
    // Time works against the player on this side: running out of it is a loss, while on the
    // survivalist side it is the win.
    AddNightTimer(durationNightSecond + SecondsFirstInstBoss, [this] {
        NightRecord::Event("night_timed_out");
        LoseLevelBoss();
    });
    NavMeshExtensions::NavMeshUpdate();
    _subCountAlive = CountAliveSurvivalistChanged.Subscribe([this](int count) { OnCountAliveSurvivalistChanged(count); });
    _adapterAnalyticsService->SendStartNightChild(currentBoss);
}

void GameCoreService::InstMineBoss(TypeBoss typeBoss) {
    Boss* boss = _gameFactory->CreateBoss(SpawnPoint(RespawnBossTag));
    // The reference is set and the level-up subscription made before RunMine, so a level raised
    // while the boss starts already finds both in place.
    _mineBoss = boss;
    _compositeDisposable->Add(boss->UpLevel.Subscribe([this](int level) { OnMineBossUpLevel(level); }));
    boss->RunMine(typeBoss);
    NightRecord::Event("boss_spawned", {{"boss", EnumNames::Name(typeBoss)}, {"mine", true}});
}

// The player's boss enters only now, so everything that needs it waits until here: registering it
// with the boss factory, its kill subscription, the joystick and the camera. It is registered
// before RunInstBosses brings in the others.
void GameCoreService::OnBossEntry(int durationNightSecond) {
    const TypeBoss typeBoss = _statsService->CurrentBoss();
    const int cardsBefore = _statsService->GetCountBossCards(typeBoss);
    _shopService->GiveBossCards(typeBoss);
    NightRecord::Event("boss_fee", {{"boss", EnumNames::Name(typeBoss)},
                                    {"cards", _statsService->GetCountBossCards(typeBoss) - cardsBefore}});
    _statsService->AddToPlayedChild(typeBoss);
    InstMineBoss(typeBoss);
    _bossFactory->RegisterMineBoss(*_mineBoss);
    _bossFactory->RunInstBosses();
    for (TypeBoss boss : _preGameCoreService->LevelGameUserData()->LastGeneratedBosses)
        NightRecord::Event("boss_spawned", {{"boss", EnumNames::Name(boss)}, {"mine", false}});
    _uiFactoryService->CreateBossIconGroup()->Run(*_bossFactory);
    _compositeDisposable->Add(_mineBoss->Killed.SubscribeChanges([this](const bool& killed) {
        if (!killed) return;
        NightRecord::Event("mine_boss_killed");
        LoseLevelBoss();
    }));
    InstJoystickBoss();
    GameCoreCamera* camera = RegisterCamera(*_mineBoss);
    InitSurvivalistIconGroup(camera);
    _statsService->SetCurrentSurvivalist(SurvivalistType::Draco);
    _timerEndGame = _uiFactoryService->CreateTimerEndGame(durationNightSecond);
}

void GameCoreService::OnMineBossUpLevel(int numberLevel) {
    Boss* boss = _mineBoss.Get();
    if (!boss) return;
    // The window opens only as far as the booster levels reach. With 5 of them, levels 1 to 5
    // offer a choice and level 6 opens nothing.
    if (_boostersService->GetCountLevelsBooster() >= numberLevel)
        _uiFactoryService->CreateWindowSwitchLevelBooster(*boss, _boostersService->GetLevelBoosters(numberLevel));
}

void GameCoreService::OnCountAliveSurvivalistChanged(int countAlive) {
    if (countAlive == 0) WinLevelBoss();
}

// Pays memons and rubies for the fixed boss-side night. Unlike a survivalist win it does not move
// the player's level on and credits no boss cards.
void GameCoreService::WinLevelBoss() {
    if (!_nightRunning) return;
    const int n = BossSideNight;
    const int countMemons = _memonsFactoryService->CollectWinLevelMemon(n);
    OpenResultWindow(true, TypeCharacter::Boss, n, countMemons);
    const int rewardWin = _staticDataService->GameLevelsData()->GetLevelData(n).RewardWin;
    _statsService->IncCountRubies(rewardWin);
    RecordNightEnded(true, TypeCharacter::Boss, n,
                     NightRecord::Fields::array({Reward("memons", countMemons), Reward("rubies", rewardWin)}));
    StopGameCore();
}

// Reached both when time runs out and when the player's boss is killed; whichever comes first
// clears _nightRunning, so the other changes nothing.
void GameCoreService::LoseLevelBoss() {
    if (!_nightRunning) return;
    OpenResultWindow(false, TypeCharacter::Boss, -1, 0);
    const int rewardLose = _staticDataService->GameLevelsData()->GetLevelData(BossSideNight).RewardLose;
    _statsService->IncCountRubies(rewardLose);
    RecordNightEnded(false, TypeCharacter::Boss, BossSideNight, NightRecord::Fields::array({Reward("rubies", rewardLose)}));
    StopGameCore();
}

// ---- the debug scene's starts

void GameCoreService::StartSurvivalistGameCore(SurvivalistType mineType) {
    // The night begins before the load because the load's continuation runs only for a night that
    // is running and still has the same number. StartBossGameCore relies on the same order.
    CommonStart();
    LoadCloudStaticData([this, mineType] { StartSurvivalistGameCoreLoaded(mineType); });
}

// Builds the night from level 1 without a generated record, so it skips the scene check and does
// not count the night. The bosses' entry is its only night timer: neither surviving to the end nor
// the survivalist's death is wired to a result here.
void GameCoreService::StartSurvivalistGameCoreLoaded(SurvivalistType mineType) {
    NightRecord::Event("night_started", {{"night", 1},
                                         {"side", SideName(TypeCharacter::Survivalist)},
                                         {"scene", SceneName()},
                                         {"survivalist", EnumNames::Name(mineType)},
                                         {"debug", true}});
    InitRooms();
    Survivalist* mine = InstSurvivalist(TypeCharacterByAgent::Mine);
    _mineSurvivalist = mine;
    mine->RunMine(mineType);
    mine->IncrementCoins(200);
    Ref<Survivalist> mineRef(mine);
    std::weak_ptr<IUIFactoryService> ui = _uiFactoryService;
    mine->IsOnBed.SubscribeChanges([ui, mineRef](const bool& onBed) {
        auto factory = ui.lock();
        if (onBed && factory && mineRef) factory->CreateButtonRepairDoor(*mineRef);
    }).AddTo(*mine);
    _currentSurvivalists.clear();
    _currentSurvivalists.emplace_back(mine);
    GameCoreCamera* camera = RegisterCamera(*mine);
    // False leaves one room without a computer survivalist, so that the player can find a free
    // bed.
    InstAgentSurvivalists(false);
    InitSurvivalistIconGroup(camera);
    InitSpawnersBoss();
    InstResourcesHUD(*mine);
    InstJoystickSurvivalist(*mine);
    FindNavMesh();
    _uiFactoryService->CreateTimerFirstInstBoss(SecondsFirstInstBoss);
    // A record made on the spot stands in for the generated one and lists the boss types from
    // GetBossTypes. The timer below captures it to write one event for each boss.
    auto record = std::make_shared<NextLevelGameData>();
    record->LastGeneratedBosses = TypeBossExtensions::GetBossTypes();
    _bossFactory = std::make_shared<AgentBossesFactory>(record, _gameFactory, SpawnPoint(RespawnBossTag));
    const int durationNightSecond = _staticDataService->GameLevelsData()->GetLevelData(1).TimeNightSecond();
    AddNightTimer(SecondsFirstInstBoss, [this, durationNightSecond, record] {
        if (!_bossFactory) return;
        _bossFactory->RunInstBosses();
        for (TypeBoss boss : record->LastGeneratedBosses)
            NightRecord::Event("boss_spawned", {{"boss", EnumNames::Name(boss)}, {"mine", false}});
        _uiFactoryService->CreateBossIconGroup()->Run(*_bossFactory);
        _timerEndGame = _uiFactoryService->CreateTimerEndGame(durationNightSecond);
    });
    NavMeshExtensions::NavMeshUpdate();
}

void GameCoreService::StartBossGameCore(TypeBoss typeBoss) {
    CommonStart();
    LoadCloudStaticData([this, typeBoss] { StartBossGameCoreLoaded(typeBoss); });
}

void GameCoreService::StartBossGameCoreLoaded(TypeBoss typeBoss) {
    NightRecord::Event("night_started", {{"night", BossSideNight},
                                         {"side", SideName(TypeCharacter::Boss)},
                                         {"scene", SceneName()},
                                         {"boss", EnumNames::Name(typeBoss)},
                                         {"debug", true}});
    InitRooms();
    _currentSurvivalists.clear();
    // True puts a computer survivalist in every room with a bed, since the player takes none.
    InstAgentSurvivalists(true);
    InitSpawnersBoss();
    FindNavMesh();
    _uiFactoryService->CreateTimerFirstInstBoss(SecondsFirstInstBoss);
    // The player's boss is created first because RegisterCamera dereferences _mineBoss. The single
    // computer boss is made directly, without AgentBossesFactory, and no timer ends this night.
    AddNightTimer(SecondsFirstInstBoss, [this, typeBoss] {
        InstMineBoss(typeBoss);
        InstAgentBosses();
        InstJoystickBoss();
        GameCoreCamera* camera = RegisterCamera(*_mineBoss);
        InitSurvivalistIconGroup(camera);
    });
    NavMeshExtensions::NavMeshUpdate();
}

}  // namespace nk
