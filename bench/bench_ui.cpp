// One frame of a busy screen: 500 UI elements, 100 of them labels, at 540 x 960.
// Goals: the whole frame in software under 4 ms with warm caches; layout plus one hit-test
// under 0.2 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Core.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "render/OffscreenRenderer.h"

namespace nk {
namespace {

// 25 cards of 20 elements: a card, a header bar, an icon, a fill bar with its fill, 11 small
// badges, and 4 labels.
void BuildBusyScreen() {
    GameObject::Create("Main Camera")->AddComponent<Camera>(5.0f);
    GameObject* root = Canvas::CreateRoot();
    // Find's result is dereferenced unchecked, so Canvas::CreateRoot must go on making a child
    // named "LayerRootUI_1".
    GameObject& layer = root->transform().Find("LayerRootUI_1")->GetGameObject();
    int elements = 0, labels = 0;
    for (int i = 0; i < 25; ++i) {
        GameObject& card = layer.AddChild("Card" + std::to_string(i));
        // Cards fill five columns (i % 5) and five rows (i / 5). Card 7 is in column 2, row 1, so
        // x = 30 + 410 + 100 = 540 and y = -60 - 370 - 170 = -600. The 205 and 370 steps exceed
        // the 200 x 340 size, so cards never overlap.
        card.AddComponent<RectTransform>().Place({0, 1}, {30.0f + 205 * (i % 5) + 100, -60.0f - 370 * (i / 5) - 170},
                                                 {200, 340});
        card.AddComponent<Image>("card", Color::Rgb(42, 51, 80));
        card.AddComponent<Button>();
        GameObject& header = card.AddChild("Header");
        header.AddComponent<RectTransform>().Place({0.5f, 1}, {0, -30}, {190, 50});
        header.AddComponent<Image>("", Color::Rgb(63, 184, 175));
        GameObject& icon = card.AddChild("Icon");
        icon.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0, 20}, {120, 120});
        // Six icon names are shared by the 25 cards, so an icon repeats on every sixth card.
        icon.AddComponent<Image>("icon_" + std::to_string(i % 6)).SetPlaceholder(true);
        GameObject& bar = card.AddChild("Bar");
        bar.AddComponent<RectTransform>().Place({0.5f, 0}, {0, 60}, {170, 24});
        bar.AddComponent<Image>("bar", Color::Rgb(21, 26, 41));
        GameObject& fill = bar.AddChild("Fill");
        fill.AddComponent<RectTransform>().Stretch(3, 3, 3, 3);
        // Fill amounts run from 0 to 0.9, so card 13 gets 0.3. The float divisor matters: an
        // integer division would make every amount 0.
        fill.AddComponent<Image>("", Color::Rgb(242, 158, 76)).SetFilled(FillMethod::Horizontal, (i % 10) / 10.0f);
        elements += 5;
        for (int b = 0; b < 11; ++b) {
            GameObject& badge = card.AddChild("Badge" + std::to_string(b));
            // A step of 16 for badges 14 wide leaves a gap of 2, and the eleventh lands at x = 172
            // on the 200-wide card.
            badge.AddComponent<RectTransform>().Place({0, 0}, {12.0f + 16 * b, 20}, {14, 14});
            badge.AddComponent<Image>("", Color::Rgb(214, 92, 108));
            ++elements;
        }
        const char* texts[] = {"Night ", "<b>Level</b> ", "<color=#F29E4C>+", "Survivor "};
        for (int t = 0; t < 4; ++t) {
            GameObject& label = card.AddChild("Label" + std::to_string(t));
            label.AddComponent<RectTransform>().Place({0.5f, 1}, {0, -30.0f - 60 * t - (t ? 150 : 0)}, {190, 50});
            // The number i * 4 + t runs from 0 to 99 without a repeat, so no two labels hold the
            // same string.
            std::string text = texts[t] + std::to_string(i * 4 + t);
            label.AddComponent<Text>(text, t == 0 ? 32 : 26);
            ++elements;
            ++labels;
        }
    }
    // Both benchmarks rely on this count, and the first reports 500 as a literal, so a change to
    // the loops above must fail here.
    if (elements != 500 || labels != 100) throw std::logic_error("the busy screen is not 500 elements");
}

void BM_UiFrameSoftware540x960(benchmark::State& state) {
    Engine engine;
    Screen::SetSize(540, 960);
    BuildBusyScreen();
    // Start callbacks run inside a frame, so one frame has to pass before the screen is drawn.
    engine.RunFrames(1);
    OffscreenRenderer offscreen(540, 960);
    std::string error;
    if (!offscreen.Ok(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    offscreen.Draw();  // warm the caches
    // No engine frame runs in the loop, so the same scene is drawn each time and only the drawing
    // is timed.
    for (auto _ : state) offscreen.Draw();
    state.counters["elements"] = 500;
    Screen::Reset();
}
BENCHMARK(BM_UiFrameSoftware540x960)->Unit(benchmark::kMillisecond);

void BM_UiLayoutAndHitTest(benchmark::State& state) {
    Engine engine;
    Screen::SetSize(540, 960);
    BuildBusyScreen();
    engine.RunFrames(1);
    auto& events = EventSystem::Current();
    // The centre of the 540 x 960 screen.
    Vector2 point{270, 480};
    size_t hits = 0;
    for (auto _ : state) {
        auto found = events.RaycastUI(point);  // lays every canvas out, then tests the point
        // The running total goes to DoNotOptimize after the loop, so the compiler can't discard
        // the ray casts as unused.
        hits += found.size();
        benchmark::DoNotOptimize(found.data());
    }
    benchmark::DoNotOptimize(hits);
    Screen::Reset();
}
BENCHMARK(BM_UiLayoutAndHitTest)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nk
