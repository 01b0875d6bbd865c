/*
 * Exercises the settings and profile windows inside a running game and checks that what is done
 * there reaches the services, shows in the window and lands in the save file. The tests open a
 * window through the UI factory, let its opening time pass, then tap, type or set a dropdown
 * value. Results are read from the live services and, where a change must persist, from the file
 * on disk. A window pointer is good only until the window is closed, so a test that reopens one
 * fetches it again.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/data/ISettingsService.h"
#include "game/data/ITranslateService.h"
#include "game/data/SystemLanguage.h"
#include "game/menu/CheckBox.h"
#include "game/menu/DropDownLanguage.h"
#include "game/menu/ProfileWindow.h"
#include "game/menu/SettingsWindow.h"
#include "game/menu/StatsUserFlagView.h"
#include "game/menu/UserNameRules.h"
#include "game/ui/FlagsIso.h"
#include "game/ui/WindowBase.h"
#include "tests/game/online/social_support.h"
#include "support/KeepShot.h"

namespace nk {
namespace {

using social_test::SocialGame;

class MenuSettings : public ::testing::Test, public SocialGame {
protected:
    // SocialGame is a base, so the save and the UI are usable in this body. The language is fixed
    // before the UI root loads, because the root is built with whatever the user data says at that
    // moment.
    MenuSettings() {
        Screen::Reset();
        save->UserData().LangId = static_cast<int>(SystemLanguage::English);
        LoadUIRoot();
    }
    // Screen holds static state that outlives the fixture, so it is reset at both ends. This body
    // runs before SocialGame is torn down.
    ~MenuSettings() override { Screen::Reset(); }

    // Returns null when no window opened, so callers assert before using it. The window belongs to
    // the scene, not to the caller.
    SettingsWindow* OpenSettings() {
        factory->ShowSettingsWindow();
        Advance(0.3);
        return GameObject::FindObjectOfType<SettingsWindow>();
    }
    ProfileWindow* OpenProfile() {
        factory->ShowProfileWindow();
        Advance(0.3);
        return GameObject::FindObjectOfType<ProfileWindow>();
    }
    // The wait lets the closing windows finish. Pointers taken before this call must not be used
    // after it.
    void CloseAll() {
        for (auto* w : GameObject::FindObjectsOfType<WindowBase>()) w->Close();
        Advance(0.4);
    }
    // What the save file holds now.
    UserData Saved() {
        // Reads the file instead of the user data in memory, so a change that was never written
        // fails the test. After a failed read the expectation records the error and default data
        // is returned, which lets the test go on without touching an empty optional.
        auto read = LoadSaveService::ReadFile(LoadSaveService::FilePath());
        EXPECT_EQ(read.status, LoadSaveService::ReadResult::Status::Loaded) << read.error;
        return read.data.value_or(UserData{});
    }
    // Callers check the outcome straight after this with no frame in between, so the name has to
    // be accepted or refused by the time the field is deactivated.
    void Type(InputField& field, const std::string& text) {
        field.ActivateInputField();
        field.SetText(text);
        field.DeactivateInputField();
    }
    void Shot(const std::string& name) {
        KeepShot(app->GetEngine(), app->Harness().DataDir(), name);
    }
};

TEST_F(MenuSettings, SwitchingMusicOffIsSavedOnceAndTheBoxStaysEmptyWhenOpenedAgain) {
    auto settings = app->Resolve<ISettingsService>();
    SettingsWindow* window = OpenSettings();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->CheckMusic()->IsCheckMarkShown());
    ASSERT_TRUE(window->CheckSounds()->IsCheckMarkShown());
    std::vector<bool> raised;
    window->CheckMusic()->ChangedCheckBox.Add(*window, [&raised](bool state) { raised.push_back(state); });
    // Taken after the window is open, so that only writes caused by the tap are counted.
    const int writes = save->Writes().written;
    Tap(window->CheckMusic()->GetButton()->gameObject());
    // Comparing the whole vector checks the count as well as the state: a change raised twice
    // would give two entries.
    EXPECT_EQ(raised, std::vector<bool>{false});
    EXPECT_FALSE(settings->IsActiveMusic());
    EXPECT_TRUE(settings->IsActiveSounds()) << "the music box reached the sounds";
    EXPECT_EQ(save->Writes().written, writes + 1);
    EXPECT_FALSE(Saved().SettingsUserData.IsActiveMusic);
    EXPECT_TRUE(Saved().SettingsUserData.IsActiveSounds);
    CloseAll();

    // This is a newly opened window, so its boxes can only show what the settings kept.
    window = OpenSettings();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->CheckMusic()->IsCheckMarkShown());
    EXPECT_TRUE(window->CheckSounds()->IsCheckMarkShown());
    Tap(window->CheckSounds()->GetButton()->gameObject());
    EXPECT_FALSE(settings->IsActiveSounds());
    EXPECT_FALSE(Saved().SettingsUserData.IsActiveSounds);
    CloseAll();
    // a closed window's boxes reach the settings no more
    settings->ChangeStateSound(true);
    EXPECT_TRUE(settings->IsActiveSounds());
}

TEST_F(MenuSettings, TheLanguageListShowsEveryLanguageAndAChoiceSwitchesAndIsSaved) {
    auto translate = app->Resolve<ITranslateService>();
    SettingsWindow* window = OpenSettings();
    ASSERT_NE(window, nullptr);
    Dropdown* list = window->Language()->GetDropdown();
    const auto& languages = translate->LanguageDatas();
    // The test needs a second language to switch to.
    ASSERT_GE(languages.size(), 2u);
    ASSERT_EQ(list->Options().size(), languages.size());
    // The dropdown keeps the order of the language data, which is why a list index can stand for a
    // language position below.
    for (size_t i = 0; i < languages.size(); ++i) EXPECT_EQ(list->Options()[i], languages[i].NameLanguage);
    EXPECT_EQ(list->Value(), translate->GetPositionCurrentLanguageInData());
    // Position 0 gives 1 and any other position gives 0, so the choice differs from the current
    // one and is in range once two languages exist.
    const int other = translate->GetPositionCurrentLanguageInData() == 0 ? 1 : 0;
    const std::string titleBefore = translate->GetTranslate(SettingsWindow::TitleTextId);
    list->SetValue(other);
    EXPECT_EQ(translate->GetPositionCurrentLanguageInData(), other);
    EXPECT_NE(translate->GetTranslate(SettingsWindow::TitleTextId), titleBefore);
    // The file stores the language's enum value, not its position in the list.
    EXPECT_EQ(Saved().LangId, static_cast<int>(languages[static_cast<size_t>(other)].SystemLanguage));
    CloseAll();
}

TEST_F(MenuSettings, AGoodNameIsKeptSavedAndUploaded) {
    // The upload goes under the user's id, so the sign-in has to come first.
    SignIn();
    ProfileWindow* window = OpenProfile();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->InputName()->GetText(), stats->UserName());
    // The two spaces on either side are trimmed, while the one inside the name stays.
    Type(*window->InputName(), "  Лиса 7  ");
    EXPECT_EQ(stats->UserName(), "Лиса 7");
    EXPECT_EQ(window->Message(), "");
    EXPECT_EQ(Saved().StatsUserData.UserName, "Лиса 7");
    // The upload finishes later than the save, so the node is read only after this wait.
    AwaitDatabase();
    // The node is compared as JSON text, hence the quotes around the name.
    EXPECT_EQ(Node({"LiederboardAll", auth->GetUserId(), "UserName"}), "\"Лиса 7\"");
    CloseAll();
}

struct BadName {
    std::string typed;
    int textId;
};

TEST_F(MenuSettings, ANameTooLongEmptyOrWithControlCharactersIsRefusedWithAMessage) {
    // A known good name, so each refusal can be seen to leave it in place.
    stats->SetUserName("Keeper");
    // The repeated letter is one over the limit, the shortest name that is too long. A lone C3
    // byte starts a UTF-8 sequence that never ends, and E2 80 AE is the right-to-left override,
    // which would turn the text after it around. Both are refused with the control character
    // message.
    const std::vector<BadName> cases = {
        {"", UserNameRules::EmptyTextId},
        {"    ", UserNameRules::EmptyTextId},
        {std::string(UserNameRules::MaxCharacters + 1, 'a'), UserNameRules::TooLongTextId},
        {"Tab\tName", UserNameRules::ControlCharactersTextId},
        {"Line\nBreak", UserNameRules::ControlCharactersTextId},
        {"Bad\xC3", UserNameRules::ControlCharactersTextId},
        {"Flip\xE2\x80\xAEname", UserNameRules::ControlCharactersTextId},
        {"The Keeper Of The Night", UserNameRules::TooLongTextId},
    };
    auto translate = app->Resolve<ITranslateService>();
    ProfileWindow* window = OpenProfile();
    ASSERT_NE(window, nullptr);
    for (const BadName& c : cases) {
        SCOPED_TRACE(c.typed);
        const int writes = save->Writes().written;
        Type(*window->InputName(), c.typed);
        EXPECT_EQ(stats->UserName(), "Keeper");
        EXPECT_EQ(window->InputName()->GetText(), "Keeper") << "the field shows a name that was not kept";
        EXPECT_EQ(window->Message(),
                  translate->GetTranslateWithArguments(c.textId, std::vector<int>{UserNameRules::MaxCharacters}));
        // If the translation were missing, both sides of the comparison above could be empty and
        // still match.
        EXPECT_FALSE(window->Message().empty());
        EXPECT_EQ(save->Writes().written, writes);
    }
    Shot("social-profile-refused.png");
    // exactly the limit, in letters rather than bytes, is fine
    Type(*window->InputName(), "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ");
    // Each of these letters takes two bytes in UTF-8, so a limit counted in bytes would refuse
    // this name at half its length.
    EXPECT_EQ(stats->UserName(), "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ");
    EXPECT_EQ(window->Message(), "");
    CloseAll();
}

TEST_F(MenuSettings, TheFlagArrowsStepThroughTheFlagsAndTheFlagFollowsTheCountry) {
    // No flag exists for this code, so the window falls back to the unknown flag, and stepping
    // starts from outside the list.
    stats->SetCountryIso("ZZ");
    ProfileWindow* window = OpenProfile();
    ASSERT_NE(window, nullptr);
    Image* flag = window->Flag()->ImageFlag();
    EXPECT_EQ(flag->Sprite(), std::string(FlagsIso::FlagsIsoPath) + FlagsIso::NameUnknownFlag);
    const auto& flags = FlagsIso::GetAllNameFlag();
    // With a single flag the first and the last would be the same, and the wrap could not be seen.
    ASSERT_GE(flags.size(), 2u);
    auto& next = app->Harness().Find("RootUI/ProfileWindow/Panel/ButtonNextFlag");
    auto& previous = app->Harness().Find("RootUI/ProfileWindow/Panel/ButtonPreviousFlag");
    Tap(next);
    // From a country that is not in the list, the next arrow goes to the first flag.
    EXPECT_EQ(stats->GetCountryIso(), flags.front());
    EXPECT_EQ(flag->Sprite(), FlagsIso::GetFlagByIso(flags.front()));
    Tap(previous);
    EXPECT_EQ(stats->GetCountryIso(), flags.back()) << "back from the first wraps to the last";
    EXPECT_EQ(Saved().StatsUserData.CountyIso, flags.back());
    CloseAll();
}

TEST_F(MenuSettings, TheProfileShowsTheCurrentNight) {
    stats->SetCountryIso("US");
    ProfileWindow* window = OpenProfile();
    ASSERT_NE(window, nullptr);
    const std::string night = window->NumberCurrentNight()->GetText();
    // Only the number is looked for, since the text around it depends on the translation.
    EXPECT_NE(night.find(std::to_string(stats->CurrentLevelUser())), std::string::npos) << night;
    Shot("social-profile.png");
    CloseAll();
    OpenSettings();
    Shot("social-settings.png");
}

TEST_F(MenuSettings, EachOfTheseWindowsOpensByItsPathAndClosesWithItsButton) {
    // The path is both the window's name under RootUI and the label of a failing case.
    struct Case {
        const char* path;
        std::function<void()> open;
    };
    const std::vector<Case> cases = {
        {"SettingsWindow", [this] { factory->ShowSettingsWindow(); }},
        {"ProfileWindow", [this] { factory->ShowProfileWindow(); }},
        {"LiederboardWindow", [this] { leaderboard->ShowLiederboardWindow(); }},
        {"ReviewWindow", [this] { factory->ShowReviewWindow(); }},
        {"SendFeedbackWindow", [this] { factory->ShowSendFeedbackWindow(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        c.open();
        Advance(0.3);
        GameObject* close = app->Harness().TryFind(std::string("RootUI/") + c.path + "/Panel/ButtonClose");
        ASSERT_NE(close, nullptr);
        // The reference turns false once the object is destroyed, where a plain pointer would be
        // left dangling.
        Ref<GameObject> window(app->Harness().TryFind(std::string("RootUI/") + c.path));
        Tap(*close);
        Advance(0.4);
        EXPECT_FALSE(window) << "still open after its close button";
    }
    // Catches a window left behind that the lookups by path would not notice.
    EXPECT_EQ(GameObject::FindObjectOfType<WindowBase>(), nullptr);
}

}  // namespace
}  // namespace nk
