/*
 * Turns command-line options into a running night. Install checks the options, opens the record,
 * sets the answer, and then hooks the scene-loaded event if a night was asked for. When the menu
 * scene loads, the hook calls one of the start methods, which settle the player's character first
 * and then generate the opponents and load the level. That order matters, because the generation
 * reads both the current character and the selected night.
 */
#include "game/match/NightLaunch.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "game/data/EnumNames.h"
#include "game/data/IStatsService.h"
#include "game/frame/GlobalConstants.h"
#include "game/frame/ISceneLoaderService.h"
#include "game/frame/LoadingGame.h"
#include "game/match/IPreGameCoreService.h"
#include "game/match/NightRecord.h"
#include "game/match/tutorial/CheckFirstStartGame.h"

namespace nk {
namespace {

template <typename T>
std::shared_ptr<T> Service(Engine& engine) {
    // A missing container means the services were never set up, so this throws instead of going on
    // without them.
    Container* container = engine.GetContainer();
    if (!container) throw std::logic_error("a night starts only in a booted game");
    return container->Resolve<T>();
}

// As the lobby does: the bosses, then the survivalists, then the level scene.
void GenerateAndLoad(Engine& engine) {
    auto preGame = Service<IPreGameCoreService>(engine);
    preGame->GenerateBossNextLevel();
    preGame->GenerateSurvivalistsNextLevel();
    Service<ISceneLoaderService>(engine)->LoadCurrentSelectedLevel();
}

}  // namespace

void NightLaunch::StartSurvivalistNight(Engine& engine, int night) {
    auto stats = Service<IStatsService>(engine);
    if (stats->CurrentTypeCharacter() != TypeCharacter::Survivalist) {
        Log::Info(Str("--night: the saved character is the boss ", EnumNames::Name(stats->CurrentBoss()),
                      "; the night is played as Draco"));
        stats->SetCurrentSurvivalist(SurvivalistType::Draco);
    }
    // Selected before GenerateAndLoad, since the boss list is taken from the level data of the
    // selected night.
    Service<IPreGameCoreService>(engine)->SelectNextLevelGame(night);
    GenerateAndLoad(engine);
}

void NightLaunch::StartBossNight(Engine& engine) {
    auto stats = Service<IStatsService>(engine);
    if (stats->CurrentTypeCharacter() != TypeCharacter::Boss) {
        Log::Info("--boss-night: the saved character is a survivalist; the night is played as Noki");
        stats->SetCurrentBoss(TypeBoss::Noki);
    }
    // No night is selected here: on the boss side PreGameCoreService generates for night 15
    // whatever number is stored.
    GenerateAndLoad(engine);
}

bool NightLaunch::Install(Engine& engine, std::string& error) const {
    // The option checks come before anything is opened or set, so a refused combination leaves the
    // engine as it was.
    if ((night || bossNight) && tutorial) {
        error = "--tutorial plays night 1 by itself: it goes with neither --night nor --boss-night";
        return false;
    }
    if (night && bossNight) {
        error = "--night and --boss-night cannot go together: a night is played on one side";
        return false;
    }
    // Both ends are allowed: 1 and 15 pass, 0 and 16 are refused.
    if (night && (*night < FirstNight || *night > LastNight)) {
        error = Str("--night must be a whole number from ", FirstNight, " to ", LastNight, ", not \"", *night, "\"");
        return false;
    }
    if (!recordFile.empty() && !engine.Local<NightRecord>().Open(recordFile, error)) {
        error = "--record: " + error;
        return false;
    }
    engine.Local<NightAnswers>().SetAnswer(answer);
    // An unattended run goes past the first start's welcome window too, so that it reaches its night.
    if (answer != NightAnswer::None)
        if (LoadingGame* loading = LoadingGame::WaitingForContinue()) loading->ContinueLoading();
    // With only a record or an answer given, the setup is complete and the player starts the night
    // from the menu.
    if (!night && !bossNight && !tutorial) return true;

    // The night starts once the title screen is up, the way a player reaches it.
    const std::optional<int> survivalistNight = night;
    // The handler may be copied when it is stored; the shared flag keeps all copies in agreement
    // that the night has started. Without it, each return to the menu would start the night again.
    auto started = std::make_shared<bool>(false);
    const bool firstStartTutorial = tutorial;
    // The options are captured as values rather than through this, so the handler does not depend
    // on the NightLaunch object outliving Install.
    auto start = [&engine, survivalistNight, firstStartTutorial, started](const std::string& scene) {
        if (*started || scene != GlobalConstants::SceneNames::Menu) return;
        *started = true;
        if (firstStartTutorial)
            CheckFirstStartGame::StartTutorialNight(engine);
        else if (survivalistNight)
            StartSurvivalistNight(engine, *survivalistNight);
        else
            StartBossNight(engine);
    };
    engine.SceneLoaded.Add(Owner::Unowned(), start);
    return true;
}

}  // namespace nk
