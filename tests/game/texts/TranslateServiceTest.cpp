/*
 * Covers how translations are parsed, filled, looked up and chosen. Text assets are split into
 * lines with their number groups cut out, a lookup takes the line by its id in the language stored
 * in the save data, and stars are replaced by values. The service tests use two small languages
 * and an in-memory save, so they can count saves and change events. The last tests run the shipped
 * language files through the same parser, to keep their numbering, ids and placeholders in step
 * with the game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "game/data/DeviceLanguage.h"
#include "game/data/TranslateService.h"
#include "game/data/TranslateServiceData.h"
#include "game/texts/FakeLoadSaveService.h"
#include "support/ScopedEnv.h"

namespace nk {
namespace {

using test::FakeLoadSaveService;

// English is at position 0 and Russian at position 1, with three texts each. Other languages, such
// as German and French, serve the tests as ones that are not loaded.
TranslateServiceData TwoLanguages() {
    TranslateServiceData data;
    data.LanguageDatas.push_back(
        {"1. Play\n2. * of * coins\n3. Night *", SystemLanguage::English, "English"});
    data.LanguageDatas.push_back(
        {"1. Играть\n2. * из * монет\n3. Ночь *", SystemLanguage::Russian, "Русский"});
    return data;
}

class TranslateServiceTest : public ::testing::Test {
protected:
    // The override is static and outlives the fixture, so it is cleared here to keep it out of
    // later tests.
    void TearDown() override { DeviceLanguage::SetOverride(std::nullopt); }

    std::shared_ptr<FakeLoadSaveService> save = std::make_shared<FakeLoadSaveService>();
    // Stores the language id in the save data before building the service, where -1 means that
    // none is chosen yet. The assignment to changed replaces the subscription to an earlier
    // service, so a test that calls this repeatedly records events from the latest one.
    std::shared_ptr<TranslateService> MakeService(int langId) {
        save->data.LangId = langId;
        auto service = std::make_shared<TranslateService>(TwoLanguages(), save);
        changed = service->ChangedLanguage.Subscribe([this](SystemLanguage l) { events.push_back(l); });
        return service;
    }
    // Filled by the subscription below, which is declared after it and therefore released first.
    std::vector<SystemLanguage> events;
    Subscription changed;
};

struct ParseCase {
    const char* asset;
    std::vector<std::string> texts;
};

TEST(TranslateTexts, NumberGroupsAreRemovedWhereverTheyStand) {
    // A number group is digits, a dot and one white space, and it is cut out anywhere in a line.
    // "1.5 is" stays because a digit follows the dot, while "12.3. b" loses only "3. " and becomes
    // "12.b". A tab, a return and the two-byte no-break space count as white space. A final line
    // break yields one more, empty text.
    const ParseCase cases[] = {
        {"3. two words", {"two words"}},
        {"1. first 22. second", {"first second"}},
        {"1. ends in a return\r", {"ends in a return\r"}},
        {"1. level 5.\r", {"level "}},  // the return is the white space of the group
        {"1. version 1.5 is out", {"version 1.5 is out"}},
        {"1. a 12.3. b", {"a 12.b"}},
        {"1. tab 3.\tafter", {"tab after"}},
        {"1. wide 8.\xC2\xA0space", {"wide space"}},
        {"1. 2. 3. nested", {"nested"}},
        {"1. a\n\n3. c\n", {"a", "", "c", ""}},
        {"no number", {"no number"}},
    };
    for (const auto& c : cases) EXPECT_EQ(TranslateService::ParseTexts(c.asset), c.texts) << c.asset;
}

// The arguments are used from left to right, and expected is the text after the last of them.
struct FillCase {
    const char* text;
    std::vector<std::string> args;
    const char* expected;
};

TEST(TranslateTexts, PlaceholdersFillInOrder) {
    // Each argument replaces the first star present at that moment. So "a * b" with "*x" and "y"
    // becomes "a *x b" and then "a yx b". Stars without an argument stay visible, and surplus
    // arguments are ignored.
    const FillCase cases[] = {
        {"* and *", {"4", "15"}, "4 and 15"},
        {"* and *", {"4"}, "4 and *"},
        {"* and *", {"4", "15", "16"}, "4 and 15"},
        {"plain", {"1"}, "plain"},
        {"a * b", {"*x", "y"}, "a yx b"},  // an argument's own star takes the next argument
        {"*", {""}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TranslateService::FillPlaceholders(c.text, c.args), c.expected) << c.text;
}

TEST_F(TranslateServiceTest, LooksUpTextsOfTheCurrentLanguage) {
    auto service = MakeService(static_cast<int>(SystemLanguage::Russian));
    // Ids count from 1, so this is the first line of the Russian text.
    EXPECT_EQ(service->GetTranslate(1), "Играть");
    EXPECT_EQ(service->GetTranslateWithArguments(2, std::vector<int>{4, 15}), "4 из 15 монет");
    EXPECT_EQ(service->GetTranslateWithArguments(2, std::vector<int>{4}), "4 из * монет");
    TranslateObjectData data;
    data.IdName = 1;
    data.IdDescription = 3;
    data.IdsValues = {7};
    // With an object, the values go into the text of its description: text 3, "Ночь *", takes the
    // 7. The name id 1 plays no part in this result.
    EXPECT_EQ(service->GetTranslate(data), "Ночь 7");
}

TEST_F(TranslateServiceTest, MissingTextIsEmptyAndLoggedOnce) {
    auto service = MakeService(static_cast<int>(SystemLanguage::English));
    LogCapture log;
    // The English list has three texts, so 4 is the first id past its end.
    EXPECT_EQ(service->GetTranslate(4), "");
    EXPECT_EQ(service->GetTranslate(4), "");
    EXPECT_EQ(service->GetTranslate(0), "");
    EXPECT_EQ(service->GetTranslateWithArguments(-3, std::vector<int>{1}), "");
    // Id 4 was asked for twice but logged once; ids 0 and -3 add one error each.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);

    // The language is changed directly in the save data, and the next lookup follows it without a
    // call to the service.
    save->data.LangId = -1;  // nothing chosen yet
    EXPECT_EQ(service->GetTranslate(1), "");
    save->data.LangId = static_cast<int>(SystemLanguage::German);  // not loaded
    EXPECT_EQ(service->GetTranslate(1), "");
    EXPECT_EQ(service->GetTranslate(1), "");
    // Two more than before: one for no language and one for German, whose second lookup is silent.
    // The same id 1 is logged again because the language differs.
    EXPECT_EQ(log.Count(LogLevel::Error), 5);
}

// The saves and events hold what the first start itself causes; a saved language that is kept
// causes neither.
struct FirstStartCase {
    const char* name;
    SystemLanguage device;
    int savedLangId;
    SystemLanguage chosen;
    int saves;
    std::vector<SystemLanguage> events;
};

TEST_F(TranslateServiceTest, FirstStartChoosesTheLanguage) {
    using L = SystemLanguage;
    // A saved language that is still listed wins over the device and is not saved again. If it is
    // no longer listed, the choice goes to English even when the device language is listed, as in
    // the last row, where the device is Russian. The device language counts only while nothing is
    // saved.
    const FirstStartCase cases[] = {
        {"listed device language", L::Russian, -1, L::Russian, 1, {L::Russian}},
        {"unlisted device language", L::German, -1, L::English, 1, {L::English}},
        {"unknown device language", L::Unknown, -1, L::English, 1, {L::English}},
        {"saved language still listed", L::English, static_cast<int>(L::Russian), L::Russian, 0, {}},
        {"saved language no longer listed",
         L::Russian,
         static_cast<int>(L::French),
         L::English,
         1,
         {L::English}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new save object starts its counter at 0 for this row. It has to be in place before
        // MakeService, which writes the language id into it and hands it to the service.
        save = std::make_shared<FakeLoadSaveService>();
        events.clear();
        // Set before the first start runs, because that is when the device language is consulted.
        DeviceLanguage::SetOverride(c.device);
        auto service = MakeService(c.savedLangId);
        service->FirstStartInitCurrentLanguage();
        EXPECT_EQ(service->CurrentLanguage(), c.chosen);
        EXPECT_EQ(save->saves, c.saves);
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(TranslateServiceTest, LanguageChooserPositions) {
    auto service = MakeService(static_cast<int>(SystemLanguage::German));
    // German is current but not in the list, so there is no position to show.
    EXPECT_EQ(service->GetPositionCurrentLanguageInData(), -1);

    // Positions count from 0, so 1 is Russian. The choice is saved once and raised once.
    service->SetLanguageByPositionInData(1);
    EXPECT_EQ(service->CurrentLanguage(), SystemLanguage::Russian);
    EXPECT_EQ(service->GetPositionCurrentLanguageInData(), 1);
    EXPECT_EQ(save->saves, 1);
    EXPECT_EQ(events, std::vector<SystemLanguage>{SystemLanguage::Russian});

    LogCapture log;
    // Position 2 is one past the end. It is refused with an error in the log, and the language and
    // the save count stay as they were.
    service->SetLanguageByPositionInData(2);
    EXPECT_EQ(service->CurrentLanguage(), SystemLanguage::Russian);
    EXPECT_EQ(save->saves, 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(TranslateTexts, LaterEntryOfTheSameLanguageReplacesTheEarlier) {
    TranslateServiceData data;
    data.LanguageDatas.push_back({"1. old", SystemLanguage::English, "English"});
    data.LanguageDatas.push_back({"1. new", SystemLanguage::English, "English (new)"});
    auto save = std::make_shared<test::FakeLoadSaveService>();
    save->data.LangId = static_cast<int>(SystemLanguage::English);
    TranslateService service(data, save);
    // The texts come from the later entry, but the position found below is that of the first entry
    // with this language, 0.
    EXPECT_EQ(service.GetTranslate(1), "new");
    EXPECT_EQ(service.GetPositionCurrentLanguageInData(), 0);
}

struct LocaleCase {
    const char* locale;
    SystemLanguage language;
};

TEST(DeviceLanguageTest, LocaleNames) {
    using L = SystemLanguage;
    // The region matters for Chinese: "zh_TW" is traditional, "zh_CN" is simplified, and plain
    // "zh" is neither. Elsewhere the language part is enough, so "pt_BR" is simply Portuguese.
    // Encoding and "@" suffixes are ignored.
    const LocaleCase cases[] = {
        {"ru_RU.UTF-8", L::Russian},
        {"en_US", L::English},
        {"de", L::German},
        {"C", L::Unknown},
        {"C.UTF-8", L::Unknown},
        {"POSIX", L::Unknown},
        {"", L::Unknown},
        {"zh_TW.UTF-8", L::ChineseTraditional},
        {"zh_CN", L::ChineseSimplified},
        {"zh", L::Chinese},
        {"pt_BR", L::Portuguese},
        {"nb_NO.UTF-8", L::Norwegian},
        {"sr_RS@latin", L::SerboCroatian},
        {"Russian", L::Russian},
        {"xx_YY", L::Unknown},
    };
    for (const auto& c : cases) EXPECT_EQ(DeviceLanguage::FromLocale(c.locale), c.language) << c.locale;
}

TEST(DeviceLanguageTest, ReadsTheFirstSetLocaleVariable) {
    // Unset first, since a setting on the machine running the test would outrank the variables
    // below.
    ScopedEnv setting(DeviceLanguage::SettingName, nullptr);
    // An empty value counts as not set, so the search moves on to LC_MESSAGES and finds German.
    ScopedEnv all("LC_ALL", "");
    ScopedEnv messages("LC_MESSAGES", "de_DE.UTF-8");
    ScopedEnv lang("LANG", "ru_RU.UTF-8");
    EXPECT_EQ(DeviceLanguage::Current(), SystemLanguage::German);
    {
        // The setting wins over the locale variables, and the end of this block takes it away
        // again.
        ScopedEnv chosen(DeviceLanguage::SettingName, "pt_BR");
        EXPECT_EQ(DeviceLanguage::Current(), SystemLanguage::Portuguese);
    }
    // A second guard on the same variable. It is destroyed before the first one, so the German
    // value comes back and then the original.
    ScopedEnv cleared("LC_MESSAGES", nullptr);
    EXPECT_EQ(DeviceLanguage::Current(), SystemLanguage::Russian);
}

// The shipped language files: every line carries its own number, nothing else in a line looks
// like a number group that loading would cut out, and the languages agree on ids and placeholders.
TEST(ShippedLanguages, LinesAreNumberedAndLoadIntact) {
    auto data = TranslateServiceData::Load();
    // Has to stop the test on failure, because the next line reads the first entry.
    ASSERT_GE(data.LanguageDatas.size(), 2u);
    EXPECT_EQ(data.LanguageDatas[0].SystemLanguage, SystemLanguage::English);
    std::vector<std::vector<std::string>> all;
    for (const auto& language : data.LanguageDatas) {
        SCOPED_TRACE(language.NameLanguage);
        auto texts = TranslateService::ParseTexts(language.TextTranslate);
        std::vector<std::string> raw;
        // Splits the lines independently of ParseTexts, keeping the numbers, so the parser can be
        // checked against the untouched text.
        size_t start = 0, end;
        while ((end = language.TextTranslate.find('\n', start)) != std::string::npos) {
            raw.push_back(language.TextTranslate.substr(start, end - start));
            start = end + 1;
        }
        // What follows the last line break is also a line, possibly an empty one. ParseTexts
        // counts the same way, so the sizes can match.
        raw.push_back(language.TextTranslate.substr(start));
        ASSERT_EQ(raw.size(), texts.size());
        for (size_t i = 0; i < raw.size(); ++i) {
            // Line i carries the number i + 1: the first must start with "1. ". A skipped or
            // repeated number would shift the ids of the lines after it.
            std::string prefix = std::to_string(i + 1) + ". ";
            ASSERT_EQ(raw[i].rfind(prefix, 0), 0u) << "line " << i + 1 << ": " << raw[i];
            // Only the leading number may disappear. A line such as "7. wait 5. then" would also
            // lose "5. " in parsing and fail here.
            EXPECT_EQ(texts[i], raw[i].substr(prefix.size()))
                << "line " << i + 1 << " loses part of its text";
            EXPECT_FALSE(texts[i].empty()) << "line " << i + 1;
            // A return here would mean the file has Windows line ends, since the split removes
            // only the line break.
            EXPECT_EQ(texts[i].find('\r'), std::string::npos) << "line " << i + 1;
        }
        all.push_back(texts);
    }
    // The first language, English, is the reference for the others.
    for (size_t l = 1; l < all.size(); ++l) {
        // Equal sizes are required before the texts are compared by index.
        ASSERT_EQ(all[l].size(), all[0].size()) << data.LanguageDatas[l].NameLanguage;
        for (size_t i = 0; i < all[0].size(); ++i)
            EXPECT_EQ(std::count(all[l][i].begin(), all[l][i].end(), '*'),
                      std::count(all[0][i].begin(), all[0][i].end(), '*'))
                << data.LanguageDatas[l].NameLanguage << " text " << i + 1;
    }
}

// The ids the game asks for, with the number of values each is shown with.
TEST(ShippedLanguages, EveryTextTheGameShowsHasItsPlaceholders) {
    // Pairs of a text id and the number of stars it must contain. Both have to change together
    // with the game data that shows the text.
    const std::vector<std::pair<int, int>> idsAndValues = {
        {4, 0},
        {5, 0},
        {10, 1},
        {11, 1},
        {34, 0},
        // survivalist and boss skills: name, then description
        {35, 0},
        {36, 2},
        {37, 0},
        {38, 2},
        {39, 0},
        {40, 0},
        {41, 0},
        {42, 1},
        {43, 0},
        {44, 1},
        {45, 0},
        {46, 1},
        {47, 0},
        {48, 1},
        {49, 0},
        {50, 1},
        {51, 0},
        {52, 2},
        {53, 0},
        {54, 1},
        {55, 0},
        {56, 3},
        {57, 0},
        {58, 1},
        {59, 0},
        {60, 2},
        {61, 0},
        {62, 2},
        {63, 0},
        {64, 3},
        {65, 0},
        {66, 2},
        {67, 0},
        {68, 1},
        {69, 0},
        {70, 2},
        // buildings
        {71, 0},
        {72, 2},
        {73, 0},
        {74, 1},
        {75, 0},
        {76, 1},
        {77, 0},
        {78, 0},
        {79, 0},
        {80, 0},
        {81, 1},
        {82, 0},
        {83, 2},
        {84, 0},
        {85, 2},
        {86, 0},
        {87, 0},
        {88, 0},
        {89, 1},
        {90, 0},
        {91, 1},
        {92, 0},
        {93, 2},
        {94, 0},
        {95, 2},
        {96, 0},
        {97, 1},
        {98, 0},
        {99, 1},
        {100, 0},
        {101, 0},
        {102, 0},
        {143, 1},
        {144, 0},
        {145, 1},
        {146, 0},
        {147, 1},
        // boss level boosters
        {104, 0},
        {105, 0},
        {106, 0},
        {107, 1},
        {108, 1},
        {109, 2},
        {110, 2},
        {111, 1},
        {112, 1},
        {113, 3},
        {114, 1},
        {115, 2},
        // talents
        {119, 1},
        {120, 1},
        {121, 1},
        {122, 1},
        {123, 1},
        {125, 1},
        {127, 2},
        {128, 1},
        // paid survivalist boosters
        {129, 0},
        {130, 2},
        {131, 0},
        {132, 2},
        {142, 1},
        {148, 0},
        {149, 0},
        {150, 1},
        {160, 1},
        {161, 1},
        {162, 1},
        // memons and the arena
        {183, 1},
        {187, 0},
        {188, 0},
        {190, 0},
        {191, 0},
        {194, 1},
        {195, 0},
        {199, 0},
        {200, 0},
        {201, 1},
        {203, 0},
        {204, 1},
        {205, 0},
        {206, 1},
        {207, 0},
        {208, 1},
        {209, 0},
        {211, 0},
        {212, 0},
        {213, 0},
        {214, 1},
        {217, 0},
        {218, 0},
        {219, 0},
        {220, 0},
        {221, 0},
        {222, 0},
        {223, 0},
        {224, 0},
        {228, 1},
    };
    // The loop holds a reference to a member of the temporary, which keeps the whole loaded object
    // alive until the loop ends.
    for (const auto& language : TranslateServiceData::Load().LanguageDatas) {
        auto texts = TranslateService::ParseTexts(language.TextTranslate);
        for (auto [id, values] : idsAndValues) {
            // Stops the test before the lookup below could read past the end. Ids start at 1, so
            // id 228 is element 227.
            ASSERT_LE(static_cast<size_t>(id), texts.size()) << language.NameLanguage;
            const std::string& text = texts[id - 1];
            EXPECT_FALSE(text.empty()) << language.NameLanguage << " text " << id;
            // The count must match exactly: with too few stars a value would be dropped, and with
            // too many a star would stay in the shown text.
            EXPECT_EQ(std::count(text.begin(), text.end(), '*'), values)
                << language.NameLanguage << " text " << id;
        }
    }
}

}  // namespace
}  // namespace nk
