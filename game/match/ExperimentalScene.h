#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Injectable.h"
#include "engine/core/Ref.h"
#include "game/match/SurvivalistType.h"
#include "game/match/TypeBoss.h"

namespace nk {

class IGameCoreService;
class IInputService;
class NavMeshAgent;

// The test bench's own service: it does nothing; the bench's installer binds it for the scene.
class IExperimentalService {
public:
    virtual ~IExperimentalService() = default;
};
class ExperimentalService final : public IExperimentalService {};

// "ExperimentalScene": a house whose buttons start a night on either side with a chosen character,
// put the player on the first bed, call the bosses, add resources, reload the scene or quit.
//
//   (the house of night 1, with the match core's scene objects, no StarterLevel)
//   RootUI/LayerRootUI_3/PanelExperimental
//     DropdownSurvivalist, DropdownBoss, ButtonStartSurvivalist, ButtonStartBoss, ButtonPlayerOn1Bed,
//     ButtonInstBosses, ButtonIncrementCoins, ButtonIncrementEnergy, ButtonWin, ButtonReload, ButtonExit
class MediatorExperimental final : public Component, public Injectable {
public:
    static constexpr float DebugIncrement = 200;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IGameCoreService> gameCoreService);

    // A drop-down index 0 ... is a type 1 ...
    void SetSurvivalist(int numberType);
    void SetBoss(int numberType);
    void StartGameCoreSurvivalist();
    void StartGameCoreBoss();
    void PlayerOn1Bed();
    void InstBosses();
    void IncrementCoins();
    void IncrementEnergy();
    void ReloadScene();
    void ExitGame();

    SurvivalistType MineSurvivalistType() const { return _mineSurvivalistType; }
    TypeBoss MineBossType() const { return _mineBossType; }

private:
    std::shared_ptr<IGameCoreService> _gameCoreService;
    SurvivalistType _mineSurvivalistType = SurvivalistType::Draco;
    TypeBoss _mineBossType = TypeBoss::Noki;
};

// A navigation agent steered straight by the input service (the bench's walking test).
class ExperimentalAgent final : public Component, public Injectable {
public:
    static constexpr float Speed = 5;

    void InjectFrom(Container& container) override;
    void Construct(std::shared_ptr<IInputService> inputService);
    void Awake() override;
    void Update() override;

private:
    std::shared_ptr<IInputService> _inputService;
    Ref<NavMeshAgent> _navMeshAgent;
};

// Components of the bench with nothing to do when created.
class UserExperimentalService final : public Component {
public:
    void Construct(std::shared_ptr<IExperimentalService> experimentalService) {
        _experimentalService = std::move(experimentalService);
    }

private:
    std::shared_ptr<IExperimentalService> _experimentalService;
};
class RunnerGameCoreExperimental final : public Component, public Injectable {
public:
    void InjectFrom(Container& container) override;

private:
    std::shared_ptr<IGameCoreService> _gameCoreService;
};

// Quitting the app from the bench: the window front end installs what quitting means.
class AppQuit {
public:
    static void Set(std::function<void()> quit);
    static void Request();
};

}  // namespace nk
