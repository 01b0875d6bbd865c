/*
 * Builds one booster object per survivalist type and one skill object per boss type, then answers
 * lookups from those maps, so callers asking for the same type share the same state. The
 * constructor fills both maps first, stores the factories, creates the level boosters and last
 * hands the factories and button data to the skills that need them. Level booster queries are
 * forwarded to the level booster object, while icon names come from a separate table of sprite
 * names.
 */
#include "game/match/boosters/BoostersService.h"

#include "game/match/boosters/BoostersLevelBoss.h"
#include "game/match/boosters/BossSkillBoosters.h"
#include "game/match/boosters/SurvivalistBoosters.h"

namespace nk {

// Fills three parallel lists with four names each, "boosterDefense1" to "boosterDefense4" and
// likewise for attack and speed, so position 0 holds the icon of level 1.
BoosterBossLevelIcons BoosterBossLevelIcons::Default() {
    BoosterBossLevelIcons icons;
    for (int level = 1; level <= 4; ++level) {
        icons.DefenseBoosters.push_back("boosterDefense" + std::to_string(level));
        icons.AttackBoosters.push_back("boosterAttack" + std::to_string(level));
        icons.SpeedBoosters.push_back("boosterSpeed" + std::to_string(level));
    }
    return icons;
}

// Levels count from 1 while the lists count from 0: with the default names, Attack at level 3
// reads index 2 and gives "boosterAttack3". Levels such as 0 or 5 return an empty name instead of
// reading outside the list. A type that is neither Attack nor Speed uses the defense list.
std::string BoosterBossLevelIcons::GetSprite(TypeBoosterLevelBoss type, int numberLevel) const {
    const std::vector<std::string>& list = type == TypeBoosterLevelBoss::Attack  ? AttackBoosters
                                           : type == TypeBoosterLevelBoss::Speed ? SpeedBoosters
                                                                                 : DefenseBoosters;
    if (numberLevel < 1 || numberLevel > static_cast<int>(list.size())) return {};
    return list[static_cast<size_t>(numberLevel - 1)];
}

BoostersService::BoostersService(std::shared_ptr<IUIFactoryService> uiFactoryService,
                                 std::shared_ptr<IGameFactoryService> gameFactoryService,
                                 BoosterBossLevelIcons boosterBossLevelIcons) {
    // A type left out of this map is still answered, but with Draco's booster, so a new
    // survivalist needs its own entry here.
    BoosterSurvivalistByType[SurvivalistType::Draco] = std::make_shared<DracoBooster>();
    BoosterSurvivalistByType[SurvivalistType::Rennie] = std::make_shared<RennieBooster>();
    BoosterSurvivalistByType[SurvivalistType::Jay] = std::make_shared<JayBooster>();
    BoosterSurvivalistByType[SurvivalistType::Boogie] = std::make_shared<BoogieBooster>();
    BoosterSurvivalistByType[SurvivalistType::Penny] = std::make_shared<PennyBooster>();
    BoosterSurvivalistByType[SurvivalistType::Leather] = std::make_shared<LeatherBooster>();
    BoosterSurvivalistByType[SurvivalistType::Muzzle] = std::make_shared<MuzzleBooster>();
    BoosterSurvivalistByType[SurvivalistType::Billy] = std::make_shared<BillyBooster>();
    BoosterSurvivalistByType[SurvivalistType::Lucius] = std::make_shared<LuciusBooster>();

    BoosterSkillBossByType[TypeBoss::Noki] = std::make_shared<NokiSkillBooster>();
    BoosterSkillBossByType[TypeBoss::Mara] = std::make_shared<MaraSkillBooster>();
    BoosterSkillBossByType[TypeBoss::Mason] = std::make_shared<MasonSkillBooster>();
    BoosterSkillBossByType[TypeBoss::Ven] = std::make_shared<VenSkillBooster>();
    BoosterSkillBossByType[TypeBoss::Freddie] = std::make_shared<FreddieSkillBooster>();
    BoosterSkillBossByType[TypeBoss::DorisKersh] = std::make_shared<DorisKershSkillBooster>();
    BoosterSkillBossByType[TypeBoss::Dan] = std::make_shared<DanSkillBooster>();
    BoosterSkillBossByType[TypeBoss::Chuck] = std::make_shared<ChuckSkillBooster>();
    BoosterSkillBossByType[TypeBoss::Pin] = std::make_shared<PinSkillBooster>();

    _uiFactoryService = std::move(uiFactoryService);
    _gameFactoryService = std::move(gameFactoryService);
    _boosterBossLevelIcons = std::move(boosterBossLevelIcons);
    // Passes the member, since the parameter of nearly the same name was moved from above and is
    // empty by now. The nk:: prefix is needed because the data member hides the class of the same
    // name.
    BoostersLevelBoss = std::make_unique<nk::BoostersLevelBoss>(_uiFactoryService);
    // Comes last because it reads the skill map and both stored factories.
    InitBoostersBoss();
}

// Defined here and not in the header, where BoostersLevelBoss is only declared: the unique_ptr
// needs the complete class to delete it.
BoostersService::~BoostersService() = default;

// Only skills that use a factory or button data are listed; Noki, Mason, Ven and Chuck keep the
// base's empty setter. The lookup uses at(), so naming a boss missing from the map throws during
// construction.
void BoostersService::InitBoostersBoss() {
    auto hand = [this](TypeBoss type, const ActiveStateBoosterBossData& data) {
        BoosterSkillBossByType.at(type)->SetActiveDataBoosterFactory(_uiFactoryService, _gameFactoryService,
                                                                     data);
    };
    // Replaces the data Mara's constructor has set. Both places hold the same values, and a change
    // made only in the constructor would be overwritten here.
    hand(TypeBoss::Mara, {"waterShieldIcon", 5, 25});
    // Freddie and Pin ignore the data and keep just the game factory, so an empty record is
    // enough.
    hand(TypeBoss::Freddie, {});
    hand(TypeBoss::DorisKersh, {"dorisKershBoosterIcon", 5, 25});
    hand(TypeBoss::Dan, {"", 0, 50});
    hand(TypeBoss::Pin, {});
}

// Uses find, not operator[], so an unknown type adds no null entry to the map. The fallback relies
// on the constructor having registered Draco.
std::shared_ptr<ISurvivalistBooster> BoostersService::GetSurvivalistBooster(SurvivalistType type) {
    auto it = BoosterSurvivalistByType.find(type);
    return it != BoosterSurvivalistByType.end() ? it->second
                                                : BoosterSurvivalistByType.at(SurvivalistType::Draco);
}

// Falls back in the same way to Noki's entry, which means an unlisted boss shares the very object
// Noki uses, including its activation state.
std::shared_ptr<BossSkillBoosterBase> BoostersService::GetBossBooster(TypeBoss type) {
    auto it = BoosterSkillBossByType.find(type);
    return it != BoosterSkillBossByType.end() ? it->second : BoosterSkillBossByType.at(TypeBoss::Noki);
}

std::shared_ptr<BoosterLevelBoss> BoostersService::GetBoosterLevelBoss(TypeBoosterLevelBoss typeBooster,
                                                                       int numberLevel) {
    return BoostersLevelBoss->GetLevelBooster(typeBooster, numberLevel);
}

std::map<TypeBoosterLevelBoss, std::shared_ptr<BoosterLevelBoss>> BoostersService::GetLevelBoosters(
    int numberLevel) {
    return BoostersLevelBoss->GetBoostersLevel(numberLevel);
}

int BoostersService::GetCountLevelsBooster() {
    return BoostersLevelBoss->GetCountLevelsBooster();
}

std::string BoostersService::GetBossLevelIcon(TypeBoosterLevelBoss type, int numberLevel) {
    return _boosterBossLevelIcons.GetSprite(type, numberLevel);
}

}  // namespace nk
