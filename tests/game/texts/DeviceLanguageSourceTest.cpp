// The texts and the player's flag take the device language from the same place.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/Settings.h"
#include "game/data/DeviceLanguage.h"
#include "game/data/IStatsService.h"
#include "game/data/ITranslateService.h"
#include "support/GameApp.h"
#include "support/ScopedEnv.h"

namespace nk {
namespace {

// One device setup and the two answers expected from it. A null pointer leaves that variable
// unset.
struct SourceCase {
    const char* name;
    const char* setting;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    SystemLanguage chosen;  // among the game's languages (English and Russian)
    // Not limited to the languages that have texts: with "pt_BR" the texts fall back to English
    // while this is still "PT".
    const char* iso;
};

TEST(DeviceLanguageSource, TextsAndFlagFollowTheSameDeviceLanguage) {
    using L = SystemLanguage;
    // The rows fix the order of precedence: the setting, then LC_ALL, LC_MESSAGES and LANG. The
    // first one set decides even when it names no language: with LC_ALL "C" and LANG "ru_RU.UTF-8"
    // the result is English and "EN", not Russian.
    const SourceCase cases[] = {
        {"LANG alone", nullptr, nullptr, nullptr, "ru_RU.UTF-8", L::Russian, "RU"},
        {"the setting over the locale", "ru", nullptr, nullptr, "de_DE.UTF-8", L::Russian, "RU"},
        {"the setting as a language name", "Russian", nullptr, nullptr, "de_DE.UTF-8", L::Russian, "RU"},
        {"the setting to a language without texts", "pt_BR", nullptr, nullptr, "ru_RU.UTF-8", L::English,
         "PT"},
        {"LC_MESSAGES over LANG", nullptr, nullptr, "ru_RU.UTF-8", "de_DE.UTF-8", L::Russian, "RU"},
        {"LC_ALL over both", nullptr, "de_DE.UTF-8", "ru_RU.UTF-8", "ru_RU.UTF-8", L::English, "DE"},
        {"the C locale names no language", nullptr, "C", nullptr, "ru_RU.UTF-8", L::English, "EN"},
        {"POSIX names no language", nullptr, nullptr, "POSIX", "ru_RU.UTF-8", L::English, "EN"},
        {"nothing set", nullptr, nullptr, nullptr, nullptr, L::English, "EN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The four variables are set before the app is built, so its services see them from the
        // start, and they are restored only after the app is gone. Rows with null also shut out
        // values from the machine running the test.
        ScopedEnv setting(DeviceLanguage::SettingName, c.setting);
        ScopedEnv all("LC_ALL", c.lcAll);
        ScopedEnv messages("LC_MESSAGES", c.lcMessages);
        ScopedEnv lang("LANG", c.lang);
        GameApp app;
        auto translate = app.Resolve<ITranslateService>();
        // Needed before reading the current language, since this call is what chooses it.
        translate->FirstStartInitCurrentLanguage();
        EXPECT_EQ(translate->CurrentLanguage(), c.chosen);
        EXPECT_EQ(app.Resolve<IStatsService>()->GetCountryIso(), c.iso);
    }
}

TEST(DeviceLanguageSource, TheSettingIsTheOneTheSettingsFileNames) {
    // The key and the environment name are separate constants, so this keeps them from drifting
    // apart.
    EXPECT_EQ(Settings::EnvironmentName(DeviceLanguage::SettingKey), DeviceLanguage::SettingName);
}

TEST(DeviceLanguageSource, AnOverrideMovesTheFlagToo) {
    ScopedEnv lang("LANG", "de_DE.UTF-8");
    DeviceLanguage::SetOverride(SystemLanguage::Russian);
    EXPECT_EQ(DeviceLanguage::IsoCode(), "RU");
    // Unknown is an override in its own right: it gives the code for no language and does not fall
    // through to the German LANG.
    DeviceLanguage::SetOverride(SystemLanguage::Unknown);
    EXPECT_EQ(DeviceLanguage::IsoCode(), DeviceLanguage::kNoLanguageIso);
    // Only an empty optional lifts the override, after which LANG decides again. It also leaves no
    // override behind for later tests.
    DeviceLanguage::SetOverride(std::nullopt);
    EXPECT_EQ(DeviceLanguage::IsoCode(), "DE");
}

struct IsoCase {
    const char* locale;
    const char* iso;
};

TEST(DeviceLanguageSource, TheFlagCodeOfALocale) {
    // The code comes from the language part, not the country: "uk_UA" gives "UK" and "zh_TW.UTF-8"
    // gives "ZH". The old codes "iw" and "in" become "HE" and "ID", three letters are kept as in
    // "FIL", full language names are accepted in either case, and input that names no language
    // gives "EN".
    const IsoCase cases[] = {
        {"ru_RU.UTF-8", "RU"},
        {"uk_UA", "UK"},
        {"ka_GE.UTF-8", "KA"},
        {"fil_PH", "FIL"},
        {"iw_IL", "HE"},
        {"in_ID", "ID"},
        {"zh_TW.UTF-8", "ZH"},
        {"Russian", "RU"},
        {"german", "DE"},
        {"C", "EN"},
        {"C.UTF-8", "EN"},
        {"POSIX", "EN"},
        {"", "EN"},
        {"Unknown", "EN"},
        {"12", "EN"},
    };
    for (const auto& c : cases) EXPECT_EQ(DeviceLanguage::IsoCodeFromLocale(c.locale), c.iso) << c.locale;
}

}  // namespace
}  // namespace nk
