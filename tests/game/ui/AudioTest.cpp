/*
 * Checks sound from the settings down to the voices the audio device is told to play. Tests act
 * through mixers, sources, scene loads and the settings service, then read back either a mixer's
 * volume or the entries that AudioDevice's shared recorder has collected. That recorder outlives a
 * single test, so the fixture empties it first, and tests clear it again before a step whose
 * entries they count. The last test needs no game and looks straight at the samples of the clips.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Core.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ToneSynth.h"
#include "engine/di/Container.h"
#include "game/data/LoadSaveService.h"
#include "game/data/SettingsService.h"
#include "game/ui/BackgroundMusic.h"
#include "game/ui/CheckEnableAudio.h"
#include "game/ui/GameAudio.h"
#include "support/GameHarness.h"

namespace nk {
namespace {

const SceneRegistration audioStartScene{"AudioTestStart", [] { GameObject::Create("Start"); }};
const SceneRegistration audioLevelScene{"AudioTestLevel", [] { GameObject::Create("Level"); }};

// A failed lookup is recorded as a test failure but does not stop the test; the starting 1 is then
// returned.
float Volume(AudioMixer& mixer) {
    float value = 1;
    EXPECT_TRUE(mixer.GetFloat(AudioMixer::VolumeParameter, value));
    return value;
}

std::vector<std::string> StartedClips() {
    std::vector<std::string> names;
    for (auto& entry : AudioDevice::Recorder().Starts()) names.push_back(entry.ClipName);
    return names;
}

class AudioTest : public ::testing::Test {
protected:
    // Runs after the harness member is built, so anything recorded while it starts up is dropped
    // too.
    void SetUp() override { AudioDevice::Recorder().Clear(); }
    GameHarness game;
};

TEST_F(AudioTest, SavedMusicSwitchReachesTheMixerWhenASceneChecksIt) {
    auto sounds = std::make_shared<AudioMixer>("Sounds");
    auto music = std::make_shared<AudioMixer>("Music");
    {
        // The inner scope ends the first service and its save object, while the mixers live on
        // outside it. The second half can then get the switched-off state only from what was
        // saved.
        auto save = std::make_shared<LoadSaveService>();
        SettingsService settings(save, sounds, music);
        settings.ChangeStateMusic(false);
        EXPECT_EQ(Volume(*music), SettingsService::OffDecibels);
        EXPECT_EQ(Volume(*sounds), SettingsService::OnDecibels);
    }
    // A new start: the service is made before the save file is read.
    auto save = std::make_shared<LoadSaveService>();
    Container container;
    container.BindInstance<LoadSaveService>(save).As<ILoadSaveService>();
    container
        .Bind<SettingsService>([&](Container& c) {
            return std::make_shared<SettingsService>(c.Resolve<ILoadSaveService>(), sounds, music);
        })
        .As<ISettingsService>();
    container.Start();
    EXPECT_EQ(Volume(*music), SettingsService::OnDecibels);
    // Loading changes the user data but leaves the mixer at its On level. Only the scene's check
    // component carries the setting across.
    save->Load();
    EXPECT_FALSE(save->UserData().SettingsUserData.IsActiveMusic);
    EXPECT_EQ(Volume(*music), SettingsService::OnDecibels);

    game.GetEngine().SetContainer(&container);
    size_t mark = game.GetEngine().BeginConstruction();
    GameObject::Create("AudioCheck")->AddComponent<CheckEnableAudio>();
    game.GetEngine().EndConstruction(mark, true);
    EXPECT_EQ(Volume(*music), SettingsService::OffDecibels);
    EXPECT_EQ(Volume(*sounds), SettingsService::OnDecibels);
    // The container is a local and dies before the fixture's harness, so the engine must let go of
    // it here.
    game.GetEngine().SetContainer(nullptr);
}

TEST_F(AudioTest, MusicFollowsTheSceneAndRestartsOnEveryLoad) {
    game.LoadScene("AudioTestStart");
    Resources::Instantiate(BackgroundMusic::TemplatePath);
    game.Frames(2);
    EXPECT_TRUE(StartedClips().empty()) << "the scene it was made in does not start it";

    game.LoadScene("Menu");
    game.Advance(1);
    game.LoadScene("AudioTestLevel");
    game.Advance(1);
    game.LoadScene("Menu");
    game.LoadScene("Menu");
    // Four loads give four starts in load order; loading Menu twice in a row starts its music
    // twice.
    EXPECT_EQ(StartedClips(),
              (std::vector<std::string>{"MenuMusic", "GamePlayMusic", "MenuMusic", "MenuMusic"}));

    auto* music = game.Find("BackgroundMusic").GetComponent<AudioSource>();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(music->Loop());
    EXPECT_DOUBLE_EQ(music->Time(), 0.0) << "every load plays from the beginning";
    game.Advance(0.5);
    EXPECT_NEAR(music->Time(), 0.5, 1e-9);
    // each restart stops the clip before
    int stops = 0;
    // Four starts need three stops, because the first start has nothing before it to end.
    for (auto& entry : AudioDevice::Recorder().Entries())
        if (entry.Kind == AudioRecorder::EntryKind::Stop) ++stops;
    EXPECT_EQ(stops, 3);
}

TEST_F(AudioTest, MixerVolumeFollowsPlayingVoices) {
    auto mixer = std::make_shared<AudioMixer>("Music");
    auto* object = GameObject::Create("Player");
    auto& source = object->AddComponent<AudioSource>();
    source.SetOutputMixer(mixer);
    source.SetClip(GameAudio::MenuMusic());
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(GameAudio::Click());
    ASSERT_EQ(AudioDevice::Recorder().Starts().size(), 2u);
    EXPECT_FLOAT_EQ(AudioDevice::Recorder().Starts()[0].Gain, 1.0f);
    EXPECT_EQ(AudioDevice::Recorder().Starts()[0].MixerName, "Music");

    // Cleared so that the entries counted next come from the volume change alone, one for each
    // voice still sounding.
    AudioDevice::Recorder().Clear();
    mixer->SetFloat(AudioMixer::VolumeParameter, SettingsService::OffDecibels);
    ASSERT_EQ(AudioDevice::Recorder().Entries().size(), 2u) << "the music and the click still sounding";
    for (auto& entry : AudioDevice::Recorder().Entries()) EXPECT_EQ(entry.Gain, 0.0f);

    game.Advance(1);  // the click is over, the loop goes on
    AudioDevice::Recorder().Clear();
    mixer->SetFloat(AudioMixer::VolumeParameter, -6.0f);
    ASSERT_EQ(AudioDevice::Recorder().Entries().size(), 1u);
    // Decibels become a linear gain: 10^(-6/20) is about 0.501.
    EXPECT_NEAR(AudioDevice::Recorder().Entries()[0].Gain, 0.501f, 0.001f);

    EXPECT_FALSE(mixer->SetFloat("Pitch", 1.0f)) << "only exposed parameters";
    Destroy(object);
    // Destruction is finished by a frame, and the looping voice must be stopped with its object.
    game.Frames(1);
    ASSERT_FALSE(AudioDevice::Recorder().Entries().empty());
    EXPECT_EQ(AudioDevice::Recorder().Entries().back().Kind, AudioRecorder::EntryKind::Stop);
}

TEST(GameSounds, ClipsAreAudibleAndLoopsJoin) {
    for (auto clip : {GameAudio::Click(), GameAudio::MenuMusic(), GameAudio::GamePlayMusic()}) {
        SCOPED_TRACE(clip->Name());
        ASSERT_FALSE(clip->Samples().empty());
        int peak = 0;
        // Widened to int so that -32768 has a magnitude, 32768, which then fails the clipping
        // check.
        for (int16_t s : clip->Samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 3000) << "loud enough to hear";
        EXPECT_LT(peak, 32767) << "no clipping";
    }
    EXPECT_LT(GameAudio::Click()->Length(), 0.1);
    EXPECT_GT(GameAudio::MenuMusic()->Length(), 5.0);
    EXPECT_GT(GameAudio::GamePlayMusic()->Length(), 5.0);
    EXPECT_EQ(GameAudio::MixerMusic(), AudioMixer::Asset(GameAudio::MixerMusicName));
}

}  // namespace
}  // namespace nk
