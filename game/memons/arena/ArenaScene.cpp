/*
 * Assembles the arena scene from code and hands out references to its main parts. Build makes the
 * camera, the ground and the two teams, links each team to the other, gives both to one Combat
 * controller, then lays out the canvas that the controller writes to and switches. Find recovers
 * the same references later by looking for that controller in the current scene, and
 * PlaceSavedTeam goes through Find, so it needs no handle from the caller. The scene is registered
 * under its name while static objects are initialised.
 */
#include "game/memons/arena/ArenaScene.h"

#include "game/memons/arena/ArenaPlacement.h"

#include "engine/Core.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "game/memons/IMemonsFactoryService.h"
#include "game/memons/arena/Combat.h"
#include "game/memons/arena/CombaterInArea.h"
#include "game/memons/arena/MemonCombatTeam.h"
#include "game/memons/arena/spells/ArenaSpellsScene.h"
#include "game/ui/UIBuilder.h"

namespace nk {
namespace {
constexpr float kCameraSize = 8.0f;
constexpr float kSpacing = 1.9f;
constexpr float kTeamX = 3.2f;
constexpr float kTopRowY = 4.0f;

MemonCombatTeam& MakeTeam(const char* name, MemonCombatTeamType type, float x) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(Vector3{x, kTopRowY, 0});
    auto& team = go->AddComponent<MemonCombatTeam>();
    team._typeTeam = type;
    team._offsetX = kSpacing;
    team._offsetY = kSpacing;
    return team;
}
}  // namespace

ArenaScene ArenaScene::Build() {
    ArenaScene scene;
    GameObject& cameraObject = *GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition(Vector3{0, 0.2f, -10});
    auto& camera = cameraObject.AddComponent<Camera>(kCameraSize);
    camera.SetBackgroundColor(Color::Rgb(24, 20, 40));

    GameObject* ground = GameObject::Create("ArenaGround");
    ground->transform().SetPosition(Vector3{0, 0.2f, 1});
    auto& groundSprite = ground->AddComponent<SpriteRenderer>("arena_ground", Vector2{9.6f, 10.6f},
                                                              Color::Rgb(48, 40, 72));
    groundSprite.SetPlaceholder(false);
    // The area frames draw at order 0, so -10 keeps the ground behind them.
    groundSprite.SetSortingOrder(-10);

    // The player's side on the left, the bot's on the right: the two columns 1 face each other.
    MemonCombatTeam& mine = MakeTeam("MyCombatTeam", MemonCombatTeamType::My, -kTeamX);
    MemonCombatTeam& enemy = MakeTeam("EnemyCombatTeam", MemonCombatTeamType::Enemy, kTeamX);
    // The link is needed in both directions: an area asks its own team for the enemy when it
    // shoots, and returns without a shot if there is none.
    mine._memonCombatTeamEnemy = enemy;
    enemy._memonCombatTeamEnemy = mine;

    GameObject* controller = GameObject::Create("Combat");
    auto& combat = controller->AddComponent<Combat>();
    combat._myCombatTeam = mine;
    combat._enemyCombatTeam = enemy;

    GameObject* root = Canvas::CreateRoot();
    GameObject& top = UIBuilder::Panel(*root, "PanelNames", {0, 860}, {1040, 150});
    combat._myNameText = UIBuilder::Label(top, "MyNameText", "", 46, {-260, 0}, {460, 90}, UIBuilder::TitleColor);
    combat._enemyNameText = UIBuilder::Label(top, "EnemyNameText", "", 46, {230, 0}, {400, 90}, UIBuilder::TitleColor);
    combat._statsUserFlagViewEnemy = UIBuilder::Icon(top, "EnemyFlag", "FlagsIso/_unknown", {470, 0}, {90, 90});
    UIBuilder::Label(top, "Versus", "VS", 50, {0, 0}, {100, 90});

    GameObject& pre = root->AddChild("PreGamePanel");
    UIBuilder::Place(pre, {0, -760}, {1080, 400});
    GroupSelectableAreaMemon::Create(pre, {0, 80}, {1060, 210});
    Button& start = UIBuilder::TextButton(pre, "ButtonStart", "Start the fight", 197, {0, -125}, {560, 120});
    // The click handler holds a Ref, not a plain pointer, so a press after the controller is gone
    // does nothing. Repeated presses are harmless as well, because outside the test mode Run
    // refuses once the fight has begun.
    Ref<Combat> combatRef(combat);
    start.AddSubscription(start.OnClick.Subscribe([combatRef] {
        if (Combat* c = combatRef.Get()) c->Run();
    }));
    combat._preGamePanel = pre;

    GameObject& game = root->AddChild("GamePanel");
    UIBuilder::Place(game, {0, -760}, {1080, 400});
    // Hidden until Combat::Run accepts the start and swaps this panel with the placement one.
    game.SetActive(false);
    combat._gamePanel = game;

    // Comes after the teams and both panels exist, since the spells side is built on all of them.
    ArenaSpellsScene::Build(combat, mine, enemy, pre, game);

    scene.combat = combat;
    scene.mine = mine;
    scene.enemy = enemy;
    scene.rootUI = *root;
    return scene;
}

// With no controller in the scene every reference stays empty. Even when an arena is found, rootUI
// is left empty; Build alone fills it.
ArenaScene ArenaScene::Find() {
    ArenaScene scene;
    if (Combat* combat = GameObject::FindObjectOfType<Combat>()) {
        scene.combat = *combat;
        if (MemonCombatTeam* team = combat->GetMemonCombatTeam(MemonCombatTeamType::My)) scene.mine = *team;
        if (MemonCombatTeam* team = combat->GetMemonCombatTeam(MemonCombatTeamType::Enemy)) scene.enemy = *team;
    }
    return scene;
}

int ArenaScene::PlaceSavedTeam() {
    ArenaScene scene = Find();
    MemonCombatTeam* mine = scene.mine.Get();
    Container* container = Engine::Current().GetContainer();
    if (!mine || !container) return 0;
    auto factory = container->Resolve<IMemonsFactoryService>();
    int placed = 0;
    // The free areas are listed once, before anything is placed, and next walks along that list so
    // no area is used twice. With 5 saved memons and 3 free areas, 3 are placed, 3 is returned and
    // the last two are skipped.
    std::vector<CombaterInArea*> free = mine->FreeAreas();
    size_t next = 0;
    for (const MemonData& memon : factory->GetCombatTeam()) {
        if (next >= free.size()) break;
        free[next++]->HardSetMemonInPlace(memon);
        ++placed;
    }
    return placed;
}

namespace {
// Constructing this object does the registration. The struct returned by Build can be dropped here
// because Find rebuilds the references on demand.
const SceneRegistration arenaScene{ArenaScene::Name, [] { ArenaScene::Build(); }};
}  // namespace

}  // namespace nk
