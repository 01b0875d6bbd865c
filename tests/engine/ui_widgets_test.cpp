/*
 * Widgets are built in the fixture's layers, driven by taps, presses and queued keys, and then
 * checked for their value, their visible parts and the events they raised. Listeners append to
 * local vectors, so both the order and the number of events are checked. Queued text and keys take
 * effect when a frame runs, so a test advances the game before it looks. The last test needs no
 * scene: it parses rich text markup straight into runs.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui_fixture.h"

namespace nk {
namespace {

class UiWidgets : public UiFixture {};

TEST_F(UiWidgets, DropdownOpensAListAndTakesTheTappedOption) {
    GameObject& go = Box(Layer(2), "Difficulty", {540, 1200}, {400, 100});
    auto& dropdown = go.AddComponent<Dropdown>();
    auto& caption = go.AddChild("Label").AddComponent<Text>();
    go.transform().Find("Label")->GetGameObject().AddComponent<RectTransform>().Stretch();
    dropdown.SetCaptionText(&caption);
    dropdown.SetOptions({"Easy", "Normal", "Hard"});
    std::vector<int> changes;
    // Added after the options are set, so the vector holds just what the taps cause. It is
    // captured by reference and must outlive the last event.
    dropdown.OnValueChanged.Add(Owner::Unowned(), [&](int v) { changes.push_back(v); });
    EXPECT_EQ(caption.GetText(), "Easy");

    Tap({540, 1200});
    ASSERT_TRUE(dropdown.IsExpanded());
    // The open list hangs under the root and not under the drop-down. An item's name carries its
    // index and its text, and this path relies on both.
    GameObject* hard = game.TryFind("RootUI/Dropdown List/Item 2: Hard");
    ASSERT_NE(hard, nullptr);
    auto corners = hard->GetComponent<RectTransform>()->WorldCorners();
    // The box is 100 high around 1200, so its lower edge is at 1150; the half unit allows for
    // rounding.
    EXPECT_LT(corners[1].y, 1150.5f);  // the list opens below the drop-down
    Tap(hard->GetComponent<RectTransform>()->WorldCenter());
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.Value(), 2);
    EXPECT_EQ(caption.GetText(), "Hard");
    EXPECT_EQ(changes, std::vector<int>{2});

    Tap({540, 1200});
    Tap({100, 100});  // on the blocker: closes, changes nothing
    // Gives the blocker's removal a frame to take effect before it is looked up by path.
    game.Frames(1);
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(game.TryFind("RootUI/Blocker"), nullptr);
    EXPECT_EQ(dropdown.Value(), 2);
    dropdown.SetValue(7);
    EXPECT_EQ(dropdown.Value(), 2);  // clamped to the options
}

TEST_F(UiWidgets, InputFieldTakesTypingUpToItsLimitAndEndsTheEdit) {
    GameObject& go = Box(Layer(1), "Name", {540, 960}, {500, 100});
    auto& field = go.AddComponent<InputField>();
    auto& shown = go.AddChild("Text").AddComponent<Text>();
    auto& placeholder = go.AddChild("Placeholder").AddComponent<Text>("Your name");
    field.SetTextComponent(&shown);
    field.SetPlaceholder(&placeholder);
    field.SetCharacterLimit(5);
    std::vector<std::string> ended;
    field.OnEndEdit.Add(Owner::Unowned(), [&](const std::string& s) { ended.push_back(s); });
    // The placeholder shows as long as the field is empty.
    EXPECT_TRUE(placeholder.Enabled());

    Tap({540, 960});
    ASSERT_TRUE(field.IsFocused());
    auto& events = EventSystem::Current();
    // Six characters against a limit of five: the closing bracket is dropped, and the text queued
    // next finds no room. The ë takes two bytes in UTF-8, so a limit counted in bytes would have
    // lost the b as well.
    events.QueueText("Zoë<b>");
    events.QueueText("xyz");
    game.Frames(1);
    EXPECT_EQ(field.GetText(), "Zoë<b");  // five characters, the ë one of them
    EXPECT_EQ(shown.GetText(), "Zoë<b");
    // Typed text is shown as it stands; with markup on, a typed tag could vanish from view.
    EXPECT_FALSE(shown.RichTextEnabled());
    EXPECT_FALSE(placeholder.Enabled());
    // Three presses take away b, < and ë. The ë must go as a whole, since removing a single byte
    // would leave broken UTF-8 behind.
    events.QueueKey(EventSystem::Key::Backspace);
    events.QueueKey(EventSystem::Key::Backspace);
    events.QueueKey(EventSystem::Key::Backspace);
    game.Frames(1);
    EXPECT_EQ(field.GetText(), "Zo");
    events.QueueKey(EventSystem::Key::Enter);
    game.Frames(1);
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"Zo"});

    // A second edit carries on from the text already there, so "e" makes "Zoe".
    Tap({540, 960});
    events.QueueText("e");
    game.Frames(1);
    Tap({100, 100});  // a press elsewhere ends the edit too
    EXPECT_EQ(ended, (std::vector<std::string>{"Zo", "Zoe"}));
}

TEST_F(UiWidgets, ToggleFlipsAndShowsItsCheck) {
    GameObject& go = Box(Layer(1), "Sound", {540, 960});
    auto& toggle = go.AddComponent<Toggle>(true);
    auto& check = go.AddChild("Check").AddComponent<Image>();
    // The check image is enabled and disabled along with the value: off after the first tap, on
    // again after the second.
    toggle.SetCheckGraphic(&check);
    std::vector<bool> values;
    toggle.OnValueChanged.Add(Owner::Unowned(), [&](bool v) { values.push_back(v); });
    Tap({540, 960});
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(check.Enabled());
    Tap({540, 960});
    EXPECT_EQ(values, (std::vector<bool>{false, true}));
    EXPECT_TRUE(check.Enabled());
}

TEST_F(UiWidgets, ButtonTintsWhilePressedAndWhenDisabled) {
    GameObject& go = Box(Layer(1), "Play", {540, 960});
    auto& button = go.AddComponent<Button>();
    auto& image = *go.GetComponent<Image>();
    Press({540, 960});
    // The canvas is rebuilt after each change of state and before the tint is read, so a tint
    // applied during the rebuild is seen.
    root->GetComponent<Canvas>()->Rebuild();
    EXPECT_EQ(image.Tint(), button.PressedColor());
    Release({540, 960});
    root->GetComponent<Canvas>()->Rebuild();
    EXPECT_EQ(image.Tint(), button.NormalColor());
    button.SetInteractable(false);
    root->GetComponent<Canvas>()->Rebuild();
    EXPECT_EQ(image.Tint(), button.DisabledColor());
}

TEST(RichText, ParsesColourBoldAndSizeAndLeavesTheRest) {
    using Run = RichText::Run;
    // A run ends wherever the style changes. The c inherits red from the outer tag and adds bold;
    // after both close, d starts without either. A size of 0 means none was given, and the <i>
    // tags stay in the text because they are not handled.
    auto runs = RichText::Parse("a<color=#FF0000>b<b>c</b></color><size=20>d<i>e</i></size>");
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0], (Run{"a", std::nullopt, false, 0}));
    EXPECT_EQ(runs[1], (Run{"b", Color::Rgb(255, 0, 0), false, 0}));
    EXPECT_EQ(runs[2], (Run{"c", Color::Rgb(255, 0, 0), true, 0}));
    EXPECT_EQ(runs[3], (Run{"d<i>e</i>", std::nullopt, false, 20}));
    // A tag is removed when it is understood and, for a closing tag, when one is open. That is why
    // the </color> after the bad colour stays too.
    const std::pair<const char*, const char*> stripped[] = {
        {"<color=red>5</color>/10", "5/10"},
        {"<b>bold", "bold"},            // an open tag is fine
        {"x < y > z", "x < y > z"},     // not tags
        {"<color=#12>bad</color>", "<color=#12>bad</color>"},  // a bad colour stays as written
        {"</b>stray", "</b>stray"},
    };
    for (auto [in, out] : stripped) EXPECT_EQ(RichText::Strip(in), out) << in;
}

}  // namespace
}  // namespace nk
