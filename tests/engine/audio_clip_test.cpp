/*
 * Checks when a clip's samples come into being and what is refused beforehand. A clip is built
 * either from ready samples or from a recipe with a declared sample count; the count and rate give
 * its length, and the first call to Samples runs the recipe and keeps the result. The tests follow
 * that path through headless playback, a recipe that fails once, and arguments rejected at
 * construction.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/Core.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ToneSynth.h"
#include "support/GameHarness.h"

namespace nk {
namespace {

// A synthesized clip costs nothing until its samples are read: a headless run plays it (the
// recorder hears of it) without making them, and its length is known all along.
TEST(AudioClip, ASynthesizedClipIsMadeOnlyWhenItsSamplesAreRead) {
    GameHarness game;
    // The recorder is reached through a static call, so starts left by an earlier test would upset
    // the count of one below.
    AudioDevice::Recorder().Clear();
    // 2.0 s at 1000 samples a second gives the 2000 samples expected below; the one note fills the
    // first 1000.
    auto clip = ToneSynth::Render("Tone", 2.0, {{0.0, 1.0, 440.0, 0.5f, SynthWave::Sine, 0.01, 0.01}}, 1000);
    EXPECT_FALSE(clip->IsRendered());
    EXPECT_EQ(clip->SampleCount(), 2000u);
    EXPECT_DOUBLE_EQ(clip->Length(), 2.0);

    auto* player = GameObject::Create("Player");
    auto& source = player->AddComponent<AudioSource>();
    source.SetClip(clip);
    source.Play();
    game.Advance(0.5);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.5, 1e-9);
    ASSERT_EQ(AudioDevice::Recorder().Starts().size(), 1u);
    EXPECT_EQ(AudioDevice::Recorder().Starts()[0].ClipName, "Tone");
    EXPECT_FALSE(clip->IsRendered()) << "playing headless makes no samples";

    const auto& samples = clip->Samples();
    EXPECT_TRUE(clip->IsRendered());
    ASSERT_EQ(samples.size(), 2000u);
    EXPECT_EQ(&clip->Samples(), &samples) << "made once";
    int peak = 0;
    // Widened to int first, because the magnitude of -32768 does not fit in an int16_t.
    for (size_t i = 0; i < 1000; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    EXPECT_GT(peak, 10000) << "the note sounds in its first second";
    for (size_t i = 1000; i < 2000; ++i) ASSERT_EQ(samples[i], 0) << "and is silent after it, at " << i;
}

TEST(AudioClip, ARecipeThatFailsIsAClearErrorAndIsTriedAgain) {
    int calls = 0;
    // The clip declares 5 samples; the recipe returns 4 on its first call and 5 on the next. The
    // wrong count is the failure, and it must leave the clip unrendered so that the next read runs
    // the recipe again.
    AudioClip clip("Short", 100, 5, [&calls] {
        ++calls;
        return std::vector<int16_t>(calls == 1 ? 4 : 5, 7);
    });
    EXPECT_THROW(clip.Samples(), std::logic_error);
    EXPECT_FALSE(clip.IsRendered());
    EXPECT_EQ(clip.Samples(), std::vector<int16_t>(5, 7));
    EXPECT_TRUE(clip.IsRendered());
    EXPECT_EQ(calls, 2);

    AudioClip made("Made", 100, std::vector<int16_t>{1, 2, 3});
    EXPECT_TRUE(made.IsRendered());
    EXPECT_DOUBLE_EQ(made.Length(), 0.03);
}

TEST(AudioClip, BadSynthesisArgumentsAreRefusedAtOnce) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // NaN compares false with everything, so a bare "length <= 0" check would let it through. 1e-6
    // is positive and finite, yet would need a million samples a second to fill even one.
    for (double length : {0.0, -1.0, nan, inf, 1e-6}) {
        SCOPED_TRACE(length);
        EXPECT_THROW(ToneSynth::Render("Bad", length, {}), std::invalid_argument);
    }
    EXPECT_THROW(ToneSynth::Render("Bad", 1.0, {}, 0), std::invalid_argument);
    EXPECT_THROW(AudioClip("Bad", 0, std::vector<int16_t>{}), std::invalid_argument);
    // An empty recipe is refused here, at construction, rather than when the samples are first
    // read.
    EXPECT_THROW(AudioClip("Bad", 100, 10, AudioClip::Render{}), std::invalid_argument);
}

}  // namespace
}  // namespace nk
