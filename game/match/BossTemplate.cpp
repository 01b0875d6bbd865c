/*
 * Registers the templates from which bosses and their moving pictures are built. The constants at
 * namespace scope do this while the program starts, before anything can ask for a boss by path.
 * BuildBoss then assembles the whole object tree and hands each part to the Boss component through
 * its reference fields, while BossDisplays adds one animated picture template for each boss type.
 */
#include <cctype>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/ToneSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/world/SkeletonAnimation.h"
#include "engine/world/SpriteRenderer.h"
#include "game/data/EnumNames.h"
#include "game/match/Boss.h"
#include "game/match/BossDisplay.h"
#include "game/match/DisplayHp.h"
#include "game/match/SurvivalistCompanions.h"
#include "game/ui/GameAudio.h"

namespace nk {
namespace {

// The base sorting order of the boss's picture. Markers are drawn at 3 above it, 15, and the bars
// use 40 and up, so raising this value far enough would put the boss over its own bars.
constexpr int kBossOrder = 12;

std::shared_ptr<const AudioClip> KickClip() {
    // The function's static is rendered on the first call and then shared, so each further boss
    // reuses the same clip instead of synthesising it again. The other two clip functions work the
    // same way.
    static const auto clip = ToneSynth::Render("BossKick", 0.18,
                                               {{0.0, 0.12, 70.0, 0.4f, SynthWave::Square, 0.002, 0.08},
                                                {0.0, 0.08, 0.0, 0.25f, SynthWave::Noise, 0.001, 0.06}});
    return clip;
}

std::shared_ptr<const AudioClip> KilledClip() {
    static const auto clip = ToneSynth::Render("BossKilled", 0.9,
                                               {{0.0, 0.4, 196.0, 0.3f, SynthWave::Triangle, 0.01, 0.2},
                                                {0.3, 0.55, 98.0, 0.3f, SynthWave::Triangle, 0.01, 0.4}});
    return clip;
}

std::shared_ptr<const AudioClip> StepClip() {
    static const auto clip = ToneSynth::Render("BossStep", 0.1, {{0.0, 0.08, 55.0, 0.25f, SynthWave::Sine, 0.002, 0.06}});
    return clip;
}

// Each sound gets a source on an object of its own, so kick, death and step sounds each keep their
// own clip. All of them go through the mixer for sounds.
AudioSource& Sound(GameObject& object, std::shared_ptr<const AudioClip> clip) {
    auto& source = object.AddComponent<AudioSource>();
    source.SetClip(std::move(clip));
    source.SetOutputMixer(GameAudio::MixerSounds());
    return source;
}

GameObject& Marker(GameObject& root, const std::string& name, const std::string& sprite, Vector3 at, Color color) {
    GameObject& marker = root.AddChild(name);
    marker.transform().SetLocalPosition(at);
    auto& renderer = marker.AddComponent<SpriteRenderer>(sprite, Vector2{0.45f, 0.45f}, color);
    renderer.SetSortingOrder(kBossOrder + 3);
    // Markers start hidden. The boss keeps the returned object, and it has to be activated for the
    // effect to be seen.
    marker.SetActive(false);
    return marker;
}

// The boss: a body circle (its contacts with survivalists, rooms, doors' and turrets' triggers),
// the navigation agent, the picture, the reach trigger for buildings, the bars and markers.
void BuildBoss(GameObject& root) {
    root.SetTag(Boss::TagBoss);
    auto& boss = root.AddComponent<Boss>();
    auto& body = root.AddComponent<CircleCollider2D>(Boss::BodyRadius);
    auto& agent = root.AddComponent<NavMeshAgent>();
    agent.SetSpeed(Boss::StartSpeed);
    agent.SetStoppingDistance(0.05f);
    // Boss is added before its parts exist, so its references are empty at first and are filled in
    // here and below. Code in Boss that runs while it is being added can't count on them.
    boss._bodyCollider = Ref<Collider2D>(body);
    boss._navMeshAgent = Ref<NavMeshAgent>(agent);

    GameObject& sprite = root.AddChild("Sprite");
    sprite.transform().SetLocalPosition({0, 0.1f, -0.3f});
    auto& renderer = sprite.AddComponent<SpriteRenderer>("boss_noki_full", Vector2{1.1f, 1.1f});
    renderer.SetSortingOrder(kBossOrder);
    boss._spriteRendererBoss = Ref<SpriteRenderer>(renderer);

    GameObject& reach = root.AddChild("TriggerBuilding");
    auto& reachCircle = reach.AddComponent<CircleCollider2D>(Boss::ReachRadius);
    reachCircle.SetTapTarget(false);  // what it reaches keeps its taps
    boss.TriggerBuilding = Ref<Collider2D>(reachCircle);

    // The two bars are stacked without touching: this one is 0.14 high around 0.85, so it reaches
    // up to 0.92, and the experience bar is 0.08 high around 1.02, so it starts at 0.98.
    boss._displayHp = Ref<DisplayHp>(DisplayHp::Create(root.transform(), {0, 0.85f, -0.4f}, {1.2f, 0.14f}));
    boss._displayExp = Ref<DisplayExpBoss>(DisplayExpBoss::Create(root.transform(), {0, 1.02f, -0.4f}));
    boss._displayFire = Ref<GameObject>(Marker(root, "Fire", "fx_fire", {-0.35f, 0.45f, -0.45f}, Color::Rgb(255, 120, 40)));
    boss._displayTrap = Ref<GameObject>(Marker(root, "Trap", "fx_trap", {0, -0.35f, -0.45f}, Color::Rgb(160, 160, 170)));
    boss._displayStun = Ref<GameObject>(Marker(root, "Stun", "fx_stun", {0.35f, 0.45f, -0.45f}, Color::Rgb(250, 230, 90)));

    GameObject& kick = root.AddChild("KickSound");
    boss._kickSound = Ref<AudioSource>(Sound(kick, KickClip()));
    GameObject& killed = root.AddChild("KilledSound");
    boss._killedSound = Ref<AudioSource>(Sound(killed, KilledClip()));
    GameObject& steps = root.AddChild("StepSound");
    auto& stepSource = Sound(steps, StepClip());
    auto& stepSound = steps.AddComponent<StepSound>();
    // StepSound plays through the source made just above on the same object, so that source has to
    // be created first.
    stepSound._audioSource = Ref<AudioSource>(stepSource);
    stepSound._timeDelay = 0.5f;
    boss._stepSound = Ref<StepSound>(stepSound);
}

const TemplateRegistration BossTemplate{Boss::TemplatePath, BuildBoss};

// Each type's moving display: its full picture with the animations.
struct BossDisplays {
    BossDisplays() {
        // Walks the enum by number from Noki to Pin, both included. This needs the values between
        // them to have no gaps, and a type placed outside that range would get no display.
        for (int t = static_cast<int>(TypeBoss::Noki); t <= static_cast<int>(TypeBoss::Pin); ++t) {
            const std::string name = EnumNames::Name(static_cast<TypeBoss>(t));
            std::string lower = name;
            // The cast to unsigned char is needed because std::tolower is undefined for negative
            // values other than EOF, which a plain char can hold.
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            const std::string sprite = "boss_" + lower + "_full";
            // The path keeps the name's capitals while the sprite uses lower case: "Noki" gives
            // "Characters/Bosses/NokiDisplay" and "boss_noki_full". The sprite name is captured by
            // value because the builder runs after this loop's local strings are gone.
            Resources::RegisterTemplate("Characters/Bosses/" + name + "Display", [sprite](GameObject& root) {
                root.AddComponent<SpriteRenderer>(sprite, Vector2{1.1f, 1.1f}).SetSortingOrder(kBossOrder);
                auto& skeleton = root.AddComponent<SkeletonAnimation>();
                // These names must match the ones AnimationBoss plays. The duration of "attack"
                // also decides how long a hit holds back walking and standing, since Check waits
                // for that track to complete.
                skeleton.SetDuration("idle", 1.0f);
                skeleton.SetDuration("run", 0.5f);
                skeleton.SetDuration("attack", 0.35f);
                // Only the skeleton is linked here; the animations start to follow a boss once Run
                // is called with its agent.
                root.AddComponent<AnimationBoss>()._skeletonAnimation = Ref<SkeletonAnimation>(skeleton);
            });
        }
    }
};
// Exists only for its constructor, which does the registering.
const BossDisplays bossDisplays;

}  // namespace
}  // namespace nk
