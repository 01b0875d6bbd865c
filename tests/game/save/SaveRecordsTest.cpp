/*
 * Pins the JSON form of the save records in both directions, using one tree with every field
 * filled in and its exact text. The first test compares the two as a whole. The last one collects
 * every key of the text, takes each out or gives it a wrong type in turn, and parses the result,
 * so a field that is written but not read cannot go unnoticed. Parsing may draw random Guids,
 * which is why the generator is seeded before results are compared.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/data/UserDataJson.h"
#include "game/save/FullUserData.h"

namespace nk {
namespace {
using Json = nlohmann::ordered_json;

// The document of test::FullUserData(), byte for byte as the save file has always held it.
const char* const kFullDocument =
    R"({"ShownPrivacy":true,"StatsUserData":{"CountAttempt":7,"CountRubies":-2147483648,"CountBossCards)"
    R"(":[{"TypeBoss":2,"CountCard":2},{"TypeBoss":9,"CountCard":9}],"CountSkipAds":4,"UserName":"Вера )"
    R"(\"V\" \\ \t end","CurrentSurvivalist":3,"CurrentBoss":2,"HasSurvivalists":[1,3],"CurrentLevelUse)"
    R"(r":6,"HasTalents":[3,1,7],"DailyReward":{"LastCollectedNumber":5,"LastDayCollected":739000},"Cou)"
    R"(ntNights":12,"PlayedChildren":[2,4],"CurrentSelectedBossIsAds":true,"CountCups":2147483647,"Coun)"
    R"(tyIso":"PT"},"AccumulationAttepmtData":{"StartTimeAccumulation":63850001234,"LastTimeCollectedAt)"
    R"(tepmt":3600,"LastCountAttempts":2},"SettingsUserData":{"IsActiveSounds":false,"IsActiveMusic":fa)"
    R"(lse},"AdsInterstitialIsActive":false,"RegisteredPurchaseOffer":[1,102],"LangId":30,"AdsRewardRub)"
    R"(iesData":{"LastDayYearCollected":200,"CountCollecting":3,"LastSecondCollected":-9223372036854775)"
    R"(808},"WheelFortuneSpinData":{"LastDayYearCollected":201,"CountCollectingOfDay":1,"LastSecondColl)"
    R"(ected":9223372036854775807},"MemonData":{"LastNumberMemoms":[16,2,0,0,1],"HasMemons":[{"Number":)"
    R"(1,"TimeCreated":63850000001,"NumberTier":2,"Defense":11,"Hp":101,"Dps":7,"Guid":"00000000-0000-4)"
    R"(000-8000-000000000001"},{"Number":2,"TimeCreated":63850000002,"NumberTier":2,"Defense":12,"Hp":1)"
    R"(02,"Dps":7,"Guid":"00000000-0000-4000-8000-000000000002"}],"HasBottles":[{"TimeCreated":63850009)"
    R"(999,"AlreadyReduceTimeAds":true,"NumberTier":3,"CombatMemonData":{"Defense":4,"Hp":5,"Dps":6}},{)"
    R"("TimeCreated":1,"AlreadyReduceTimeAds":true,"NumberTier":5,"CombatMemonData":{"Defense":1,"Hp":2)"
    R"(,"Dps":3}}],"ShownTutorial":true,"FirstBottleCreated":true,"FirstBottleOpened":true,"IsHasNewMem)"
    R"(on":true,"CurrentStepTutorialMergeBottle":4,"CountGameCombatStart":9,"CountFlaskSpells":11,"Tuto)"
    R"(rialSpellsStep":2,"CombatTeam":[{"Number":2,"TimeCreated":63850000002,"NumberTier":2,"Defense":1)"
    R"(2,"Hp":102,"Dps":7,"Guid":"00000000-0000-4000-8000-000000000002"}],"CombatTotems":[1,0,2,0,3]},")"
    R"(checkingFirstStartInGameData":{"IsFirstStartForAds":false},"AbTestData":{"IsDefinitely":true,"Is)"
    R"(TestSubject":true,"AbTestNightBalance":"1,2,3\n4,5,6\n"},"OffersGroupUserData":{"OffersUserData")"
    R"(:[{"ProductId":"offer_conversion","IsShown":true,"TimeActivated":63850000001,"Purchased":true},{)"
    R"("ProductId":"offer_two","IsShown":true,"TimeActivated":7,"Purchased":true}],"UserIsCovered":true)"
    R"(,"NumberDayOfYearFisrtStartGame":45}})";

TEST(SaveRecords, EveryFieldIsWrittenInItsPlaceAndReadBack) {
    const UserData full = test::FullUserData();
    // The text is compared before anything is parsed, so a renamed or moved key fails here even
    // when reader and writer still agree with each other.
    EXPECT_EQ(UserDataJson::Serialize(full), kFullDocument);
    auto parsed = UserDataJson::Parse(kFullDocument);
    ASSERT_TRUE(parsed.data) << parsed.error;
    EXPECT_TRUE(parsed.wrongTypedKeys.empty());
    // The document holds the smallest and largest 32-bit and 64-bit integers, so a field read
    // through a narrower type would differ here.
    EXPECT_EQ(*parsed.data, full);
}

TEST(SaveRecords, AnEmptyDocumentReadsAsTheDefaults) {
    Random::InitState(3);
    auto parsed = UserDataJson::Parse("{}");
    ASSERT_TRUE(parsed.data);
    EXPECT_EQ(*parsed.data, UserData{});
    // Absent keys are not reported; the list is only for keys that are present with an unusable
    // value.
    EXPECT_TRUE(parsed.wrongTypedKeys.empty());
}

// Every key of the full document, with its place as the reader names it ("MemonData.HasMemons[0].Guid").
struct KeyAt {
    // Array positions are parts too, as text: the name above has the parts MemonData, HasMemons, 0
    // and Guid.
    std::vector<Json::json_pointer::string_t> pointer;  // the JSON pointer's parts
    std::string name;
};

// Walks the document depth first. The parts form one stack shared by all levels, so every push
// needs its pop before the next sibling; each recorded key takes a copy of the stack as it stands.
void CollectKeys(const Json& node, std::vector<std::string>& parts, const std::string& name,
                 std::vector<KeyAt>& keys) {
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            parts.push_back(key);
            const std::string child = name.empty() ? key : name + "." + key;
            // Recorded before going deeper, so a key that holds an object or array is tested
            // itself as well as the keys inside it.
            keys.push_back({parts, child});
            CollectKeys(value, parts, child, keys);
            parts.pop_back();
        }
    } else if (node.is_array()) {
        for (size_t i = 0; i < node.size(); ++i) {
            parts.push_back(std::to_string(i));
            // An array element adds its index to the path but is not recorded, because it has no
            // key of its own: in CombatTotems only the list as a whole is tested.
            CollectKeys(node[i], parts, name + "[" + std::to_string(i) + "]", keys);
            parts.pop_back();
        }
    }
}

Json::json_pointer PointerTo(const KeyAt& key) {
    Json::json_pointer pointer;
    // Each part is appended as a complete step, so nothing has to be joined with slashes or
    // escaped.
    for (const auto& part : key.pointer) pointer /= part;
    return pointer;
}

// Each key counts: without it the record reads differently, and a value of the wrong type is
// named by its place and read as missing.
TEST(SaveRecords, EachKeyIsReadAndTypeChecked) {
    const UserData full = test::FullUserData();
    const Json document = Json::parse(kFullDocument);
    std::vector<KeyAt> keys;
    std::vector<std::string> parts;
    CollectKeys(document, parts, "", keys);
    // If the walk found little or nothing, the loop below would pass without testing anything.
    ASSERT_GT(keys.size(), 100u);
    for (const auto& key : keys) {
        const Json::json_pointer pointer = PointerTo(key);
        Json without = document;
        // The key is erased from its parent, so its neighbours stay. For a key at the top level
        // the parent is the document itself.
        without[pointer.parent_pointer()].erase(pointer.back());
        Random::InitState(9);  // a Guid read as missing is drawn anew: the same one both times
        auto missing = UserDataJson::Parse(without.dump());
        ASSERT_TRUE(missing.data) << key.name;
        // Works only while the full tree differs from the defaults in every field: without LangId
        // the reader gives -1 instead of 30. A new field filled with its default value would fail
        // here although it is read.
        EXPECT_FALSE(*missing.data == full) << key.name << " was written but not read";
        EXPECT_TRUE(missing.wrongTypedKeys.empty()) << key.name;

        Json wrong = document;
        // Text becomes a number and anything else becomes text, so the new value never fits,
        // whether the key held a number, a flag, a list or a record.
        wrong[pointer] = document[pointer].is_string() ? Json(1) : Json("text");
        Random::InitState(9);
        auto typed = UserDataJson::Parse(wrong.dump());
        ASSERT_TRUE(typed.data) << key.name;
        // Exactly one name is expected. When a whole record is replaced, the keys that were inside
        // it are not listed as well.
        EXPECT_EQ(typed.wrongTypedKeys, std::vector<std::string>{key.name});
        // The texts match only if both parses draw the same Guids, hence the same seed before each
        // of them.
        EXPECT_EQ(UserDataJson::Serialize(*typed.data), UserDataJson::Serialize(*missing.data))
            << key.name << ": a wrong type should read as if the key were missing";
    }
}

}  // namespace
}  // namespace nk
