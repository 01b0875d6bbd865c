/*
 * Gathers the text data of the survivalist, boss, level and paid boosters and checks it against
 * the shipped translations. The list is built once and then walked for each language, comparing
 * the raw description with the number of values and making sure that the filled text has no slot
 * left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/data/ITranslateService.h"
#include "game/match/boosters/BoostersLevelBoss.h"
#include "game/match/boosters/BoostersService.h"
#include "game/match/boosters/BossSkillBoosterBase.h"
#include "game/match/ui/ButtonActivateBoosterSurvPayd.h"
#include "support/GameApp.h"

namespace nk {
namespace {

// Every booster's text, in every shipped language: a name, and a description with one "*" per value.
TEST(BoostTexts, EveryBoosterTextHasItsNameAndASlotPerValueInEveryLanguage) {
    GameApp app;
    auto translate = app.Resolve<ITranslateService>();
    // The service gets null for both dependencies, as reading text data does not need them.
    BoostersService boosters(nullptr, nullptr);
    struct Text {
        std::string what;
        TranslateObjectData data;
        // False for level boosters, whose name is not looked up; the loop then skips the name
        // check.
        bool named;
    };
    std::vector<Text> texts;
    for (int t = 1; t <= 9; ++t) {
        texts.push_back({"survivalist " + std::to_string(t),
                         boosters.GetSurvivalistBooster(static_cast<SurvivalistType>(t))->GetTranslateData(), true});
        texts.push_back({"boss " + std::to_string(t),
                         boosters.GetBossBooster(static_cast<TypeBoss>(t))->GetTranslateData(), true});
    }
    for (int level = 1; level <= boosters.GetCountLevelsBooster(); ++level)
        for (const auto& [type, booster] : boosters.GetLevelBoosters(level))
            texts.push_back({"level " + std::to_string(level) + " kind " + std::to_string(static_cast<int>(type)),
                             booster->GetTranslateData().value(), false});
    using P = ButtonActivateBoosterSurvPayd;
    // 20 and 120 are the seconds of effect and cooldown, so this description needs exactly two
    // slots.
    texts.push_back({"vampirism", {P::VampirismNameId, P::VampirismDescriptionId, {20, 120}}, true});
    texts.push_back({"demon patron", {P::DemonPatronNameId, P::DemonPatronDescriptionId, {20, 120}}, true});

    const int languages = static_cast<int>(translate->LanguageDatas().size());
    ASSERT_GE(languages, 2) << "English and Russian";
    for (int language = 0; language < languages; ++language) {
        translate->SetLanguageByPositionInData(language);
        for (const auto& text : texts) {
            SCOPED_TRACE(text.what + " in language " + std::to_string(language));
            // By id the text comes back raw, with its slots; further down the overload taking the
            // whole data puts the values in. Too few slots would lose a value, too many would
            // leave a * on screen.
            const std::string description = translate->GetTranslate(text.data.IdDescription);
            ASSERT_FALSE(description.empty()) << "text " << text.data.IdDescription;
            EXPECT_EQ(std::count(description.begin(), description.end(), '*'),
                      static_cast<long>(text.data.IdsValues.size()))
                << text.data.IdDescription << ": " << description;
            const std::string shown = translate->GetTranslate(text.data);
            EXPECT_EQ(shown.find('*'), std::string::npos) << shown;
            if (text.named) {
                EXPECT_FALSE(translate->GetTranslate(text.data.IdName).empty()) << text.data.IdName;
            }
        }
        for (int title = 104; title <= 106; ++title) EXPECT_FALSE(translate->GetTranslate(title).empty());
    }
}

}  // namespace
}  // namespace nk
