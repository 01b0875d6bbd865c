/*
 * Builds a test scene, a level house with a side panel of drop-downs and buttons, and carries out
 * what they ask. The drop-downs store a character in the mediator, and the start buttons pass the
 * stored one to the core service. Most other buttons go through the mediator to the same service,
 * while the win button goes to the core mediator. Quitting goes through a hook set from outside. A
 * separate agent component turns the input direction into velocity on each update.
 */
#include "game/match/ExperimentalScene.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/di/Container.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/EnumNames.h"
#include "game/frame/IInputService.h"
#include "game/frame/SceneLoaderService.h"
#include "game/frame/TypeBossExtensions.h"
#include "game/frame/TypeSurvivalistExtensions.h"
#include "game/match/GameCoreMediator.h"
#include "game/match/IGameCoreService.h"
#include "game/match/LevelLayoutError.h"
#include "game/match/LevelScenes.h"
#include "game/match/Survivalist.h"
#include "game/ui/UIBuilder.h"

namespace nk {
namespace {

// The house number handed to BuildLevelScene.
constexpr int kBenchHouse = 1;

// The hook lives in a function so that it is built at first use, whatever order the program's
// static objects start in. It is returned by reference because Set writes it and Request reads it.
std::function<void()>& QuitHook() {
    static std::function<void()> hook;
    return hook;
}

// The panel's object tree holds the drop-down; the reference is returned so that the caller can
// attach its handler. The label is inset by 18 on the left and right of the box.
Dropdown& AddDropdown(GameObject& panel, const std::string& name, Vector2 position, std::vector<std::string> options) {
    GameObject& object = panel.AddChild(name);
    object.AddComponent<RectTransform>().Place({0.5f, 0.5f}, position, {300, 90});
    object.AddComponent<Image>("", UIBuilder::NeutralColor);
    auto& dropdown = object.AddComponent<Dropdown>();
    GameObject& caption = object.AddChild("Label");
    caption.AddComponent<RectTransform>().Stretch(18, 0, 18, 0);
    auto& text = caption.AddComponent<Text>("", 36, UIBuilder::BodyColor);
    text.SetAlignment(TextAnchor::MiddleLeft);
    dropdown.SetCaptionText(&text);
    dropdown.SetOptions(std::move(options));
    return dropdown;
}

// The house comes first, because the UI root and its layer are looked up in the scene afterwards.
void BuildExperimentalScene() {
    try {
        BuildLevelScene(kBenchHouse, false);
    } catch (const LevelLayoutError& e) {
        // A bad layout is logged and leaves the scene without the bench. Other exceptions pass
        // through to the caller.
        Log::Error(e.what());
        return;
    }
    GameObject* root = GameObject::FindWithTag("RootUI");
    Transform* layer = root ? root->transform().Find("LayerRootUI_3") : nullptr;
    // Covers both a missing root and a root without the layer.
    if (!layer) throw std::logic_error("the test bench has no UI layer 3");

    GameObject& bench = *GameObject::Create("Experimental");
    auto& mediator = bench.AddComponent<MediatorExperimental>();
    auto& coreMediator = bench.AddComponent<GameCoreMediator>();
    bench.AddComponent<RunnerGameCoreExperimental>();
    // This component is not Injectable, so it gets its service by hand here, unlike the mediator.
    bench.AddComponent<UserExperimentalService>().Construct(std::make_shared<ExperimentalService>());

    // A column of buttons on the right edge, clear of the stick and the portraits.
    GameObject& panel = layer->GetGameObject().AddChild("PanelExperimental");
    panel.AddComponent<RectTransform>().Place({1, 0.5f}, {-170, 0}, {330, 1300});
    panel.AddComponent<Image>("", Color::Rgb(20, 16, 30, 150));
    std::vector<std::string> survivalists, bosses;
    // The position in the list is what the handler receives, and the mediator turns it into a type
    // by adding 1. Both lists therefore have to follow the enum's values from 1 without gaps.
    for (SurvivalistType type : TypeSurvivalistExtensions::GetSurvivalistTypes()) survivalists.push_back(EnumNames::Name(type));
    for (TypeBoss type : TypeBossExtensions::GetBossTypes()) bosses.push_back(EnumNames::Name(type));
    // The handlers hold refs rather than plain references, so they can tell when a component has
    // been destroyed.
    Ref<MediatorExperimental> m(mediator);
    Ref<GameCoreMediator> core(coreMediator);
    AddDropdown(panel, "DropdownSurvivalist", {0, 590}, survivalists).OnValueChanged.Add(mediator, [m](int i) {
        if (m) m->SetSurvivalist(i);
    });
    AddDropdown(panel, "DropdownBoss", {0, 490}, bosses).OnValueChanged.Add(mediator, [m](int i) {
        if (m) m->SetBoss(i);
    });
    struct Entry {
        const char* name;
        const char* caption;
        std::function<void()> action;
        Color color;
    };
    // These actions use m and core unchecked; the click handler below tests both before it runs
    // one.
    const Entry entries[] = {
        {"ButtonStartSurvivalist", "Survivalist", [m] { m->StartGameCoreSurvivalist(); }, UIBuilder::ConfirmColor},
        {"ButtonStartBoss", "Boss", [m] { m->StartGameCoreBoss(); }, UIBuilder::ConfirmColor},
        {"ButtonPlayerOn1Bed", "On bed 1", [m] { m->PlayerOn1Bed(); }, UIBuilder::NeutralColor},
        {"ButtonInstBosses", "Call Noki", [m] { m->InstBosses(); }, UIBuilder::NeutralColor},
        {"ButtonIncrementCoins", "+200 coins", [m] { m->IncrementCoins(); }, UIBuilder::NeutralColor},
        {"ButtonIncrementEnergy", "+200 energy", [m] { m->IncrementEnergy(); }, UIBuilder::NeutralColor},
        {"ButtonWin", "Win", [core] { core->Win(); }, UIBuilder::NeutralColor},
        {"ButtonReload", "Reload", [m] { m->ReloadScene(); }, UIBuilder::CloseColor},
        {"ButtonExit", "Quit", [m] { m->ExitGame(); }, UIBuilder::CloseColor},
    };
    // The first button's centre is at 380 and each next one 115 lower, its height of 100 plus a
    // gap of 15. The ninth ends up at -540, still inside the panel's half height of 650. Another
    // row would have to fit in what is left.
    float y = 380;
    for (const auto& entry : entries) {
        Button& button = UIBuilder::TextButton(panel, entry.name, entry.caption, 0, {0, y}, {300, 100}, entry.color);
        // The action is copied into the handler because the table is local and is gone once the
        // scene is built.
        auto action = entry.action;
        button.OnClick.Add(mediator, [m, core, action] {
            if (m && core) action();
        });
        y -= 115;
    }
}

// Constructed at program start, it ties the test scene's name to the builder above.
const SceneRegistration experimentalScene{SceneLoaderService::TestScene, [] { BuildExperimentalScene(); }};

}  // namespace

// ---- MediatorExperimental

void MediatorExperimental::InjectFrom(Container& container) {
    Construct(container.Resolve<IGameCoreService>());
}

// Has to come before the first button press: the methods below use the service without a null
// check.
void MediatorExperimental::Construct(std::shared_ptr<IGameCoreService> gameCoreService) {
    _gameCoreService = std::move(gameCoreService);
}

// Index 0 becomes type 1 and index 2 becomes type 3. The index is not checked against the list.
// The choice is only stored and takes effect at the next start.
void MediatorExperimental::SetSurvivalist(int numberType) {
    _mineSurvivalistType = static_cast<SurvivalistType>(numberType + 1);
}

void MediatorExperimental::SetBoss(int numberType) {
    _mineBossType = static_cast<TypeBoss>(numberType + 1);
}

void MediatorExperimental::StartGameCoreSurvivalist() {
    _gameCoreService->StartSurvivalistGameCore(_mineSurvivalistType);
}

void MediatorExperimental::StartGameCoreBoss() {
    _gameCoreService->StartBossGameCore(_mineBossType);
}

void MediatorExperimental::PlayerOn1Bed() {
    _gameCoreService->SetPlayerOnFirstBed();
}

void MediatorExperimental::InstBosses() {
    _gameCoreService->InstAgentBosses();
}

void MediatorExperimental::IncrementCoins() {
    // With no survivalist of the player's own, as may be the case before a start, the press does
    // nothing.
    if (Survivalist* mine = _gameCoreService->GetMineSurvivalist()) mine->IncrementCoins(DebugIncrement);
}

void MediatorExperimental::IncrementEnergy() {
    if (Survivalist* mine = _gameCoreService->GetMineSurvivalist()) mine->IncrementEnergy(DebugIncrement);
}

// The running match is stopped before the active scene is loaded again under its own name.
void MediatorExperimental::ReloadScene() {
    _gameCoreService->StopGameCore();
    Engine& engine = Engine::Current();
    engine.LoadScene(engine.ActiveSceneName());
}

void MediatorExperimental::ExitGame() {
    AppQuit::Request();
}

// ---- ExperimentalAgent

void ExperimentalAgent::InjectFrom(Container& container) {
    Construct(container.Resolve<IInputService>());
}

void ExperimentalAgent::Construct(std::shared_ptr<IInputService> inputService) {
    _inputService = std::move(inputService);
}

void ExperimentalAgent::Awake() {
    // The scene is flat: the agent has no rotation or up axis of its own to switch off.
    _navMeshAgent = gameObject().GetComponent<NavMeshAgent>();
}

// The velocity is set anew on each update, so a zero direction stops the agent. A direction of
// length 1 gives a speed of 5, one of length 0.6 gives 3. Without an agent or before injection
// nothing happens.
void ExperimentalAgent::Update() {
    NavMeshAgent* agent = _navMeshAgent.Get();
    if (!agent || !_inputService) return;
    agent->SetVelocity(_inputService->Direction() * Speed);
}

void RunnerGameCoreExperimental::InjectFrom(Container& container) {
    _gameCoreService = container.Resolve<IGameCoreService>();
}

// ---- quitting

void AppQuit::Set(std::function<void()> quit) {
    // Replaces an earlier hook. Passing an empty function brings back the logging in Request.
    QuitHook() = std::move(quit);
}

void AppQuit::Request() {
    // An empty std::function throws when called, so it is tested first.
    if (QuitHook())
        QuitHook()();
    else
        Log::Info("quit asked from the test bench; nothing to close here");
}

}  // namespace nk
