#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "game/frame/IInputService.h"
#include "game/match/boosters/BossSkillBoosterBase.h"
#include "game/match/boosters/IBoostersService.h"
#include "game/match/world_support.h"

namespace nk {

class Boss;
class BoostersServicePlaceholder;
class Survivalist;

// A joystick direction set by the test.
class TestInput final : public IInputService {
public:
    Vector2 Stick;
    Vector2 Direction() const override { return Stick; }
    void RegisterJoystick(Joystick*) override {}
};

// A boss skill that counts its switches.
class CountingSkill final : public BossSkillBoosterBase {
public:
    int Activations = 0;
    int Deactivations = 0;
    bool Active = false;
    Boss* LastBoss = nullptr;
    void Activate(Boss& boss) override {
        ++Activations;
        Active = true;
        LastBoss = &boss;
    }
    void Deactivate() override {
        ++Deactivations;
        Active = false;
    }
};

// The placeholder's survivalist boosters, and one counting skill for every boss type.
class TestBoosters final : public IBoostersService {
public:
    TestBoosters();
    std::shared_ptr<CountingSkill> Skill = std::make_shared<CountingSkill>();
    std::shared_ptr<ISurvivalistBooster> GetSurvivalistBooster(SurvivalistType type) override;
    std::shared_ptr<BossSkillBoosterBase> GetBossBooster(TypeBoss) override { return Skill; }
    std::map<TypeBoosterLevelBoss, std::shared_ptr<BoosterLevelBoss>> GetLevelBoosters(int) override { return {}; }
    int GetCountLevelsBooster() override { return 4; }

private:
    std::shared_ptr<BoostersServicePlaceholder> _placeholder;
};

// A level scene with the real services, the input and boosters above and the test core, which
// draws doors from the rooms' and knows the spawners and the survivalists made here; the rooms
// and spawners are run as the core runs them, the night is not started. The night record is kept
// in memory. The selected night is `night` (night 7: bosses have three lives).
class BossWorld : public MatchTestWorld {
public:
    static constexpr int DefaultNight = 7;
    explicit BossWorld(int level = 3, uint64_t seed = 1, int night = DefaultNight);

    TestInput& Input() { return *_input; }
    TestBoosters& Boosters() { return *_boosters; }

    Vector2 BossSpawn() const;
    // Points in front of the room's door, where bosses kick from.
    Vector2 DoorApproach(int room) const;

    // A computer-driven boss run at the point (its behaviour starts on the next frame).
    Boss& CreateAgentBoss(Vector2 position, TypeBoss type = TypeBoss::Noki);
    // The player's boss run at the point.
    Boss& CreateMineBoss(Vector2 position, TypeBoss type = TypeBoss::Noki);
    // A survivalist standing at the point, not on a bed (the player's kind, no stick moves it).
    Survivalist& CreateWalker(Vector2 position);
    // A computer-driven survivalist lying in the room's bed (its door then closes).
    Survivalist& SleeperIn(int room);

private:
    std::shared_ptr<TestInput> _input;
    std::shared_ptr<TestBoosters> _boosters;
};

}  // namespace nk
