#pragma once
#include <memory>

namespace nk {

class AudioMixer;
class Container;
class DisplayBossesData;
class DisplayBuildingsData;
class DisplaySurvivalistsData;
class Engine;
class IHttpClient;
class TextAssetsStaticData;
class TranslateServiceData;

// The project installer: binds every service of the run once, in a fixed order, and hands the
// editor-set data assets to the services that take them.
class EntryPointGame {
public:
    struct Options {
        // Replaces the network for the clock (scripted runs: offline, or a fixed network time).
        std::shared_ptr<IHttpClient> httpClient;
    };

    // Reads the data assets from the assets folder.
    EntryPointGame();
    explicit EntryPointGame(Options options);
    ~EntryPointGame();

    void InstallBindings(Container& container);

    // Installs the game on the engine and starts the container: every service is created, then the
    // save file is loaded. Keep the container for the run and destroy it before the engine.
    static std::unique_ptr<Container> Install(Engine& engine, Options options = {});

    // The editor-set assets.
    std::shared_ptr<nk::TextAssetsStaticData> TextAssetsStaticData;
    std::shared_ptr<nk::DisplayBuildingsData> DisplayBuildingsData;
    std::shared_ptr<nk::DisplaySurvivalistsData> DisplaySurvivalistsData;
    std::shared_ptr<nk::DisplayBossesData> DisplayBossesData;
    std::shared_ptr<AudioMixer> MixerSounds;
    std::shared_ptr<AudioMixer> MixerMusic;
    std::shared_ptr<nk::TranslateServiceData> TranslateServiceData;

private:
    Options _options;
};

}  // namespace nk
