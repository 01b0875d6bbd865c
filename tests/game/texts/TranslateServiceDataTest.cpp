/*
 * Feeds broken language lists to the JSON loader and expects an exception whose text points at the
 * fault, then loads a correct list to show that the same entry is accepted once its number is
 * valid.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "game/data/TranslateServiceData.h"
#include "support/GameHarness.h"

namespace nk {
namespace {

// The message is only a part of the expected error text, so a row can leave out the common
// beginning.
struct ListCase {
    const char* name;
    std::string json;
    const char* message;
};

// A language list that cannot be used is refused naming the asset and the entry; nothing of it
// passes as another language or another file.
TEST(TranslateServiceDataTest, ABrokenLanguageListIsRefusedWithItsMessage) {
    GameHarness game;
    // Builds a list with one entry that is correct up to the given fields, so a refusal can come
    // only from those fields.
    auto entry = [](const std::string& fields) {
        return R"({"LanguageDatas": [{"TextTranslate": "lang/en.txt", "NameLanguage": "English", )" + fields +
               "}]}";
    };
    // The large numbers would look plausible if cut to 32 bits: 4294967297 is 2^32 + 1 and would
    // become 1, and -4294967286 would become 10, which is English. The row with junk gives the
    // length 5 explicitly, because a string built from the bare literal would end at its leading
    // NUL.
    const ListCase cases[] = {
        {"a language number past an int", entry(R"("SystemLanguage": 4294967297)"),
         "\"list.json\" LanguageDatas[0]: \"SystemLanguage\" 4294967297 is not a system language"},
        {"the largest unsigned language number", entry(R"("SystemLanguage": 18446744073709551615)"),
         "\"SystemLanguage\" 18446744073709551615 is not a system language"},
        {"a negative language number", entry(R"("SystemLanguage": -4294967286)"),
         "\"SystemLanguage\" -4294967286 is not a system language"},
        {"a language number past the last", entry(R"("SystemLanguage": 44)"),
         "\"SystemLanguage\" 44 is not a system language"},
        {"a number past a double", entry(R"("SystemLanguage": 1e999)"), "\"list.json\" is not valid JSON"},
        {"junk after a NUL", entry(R"("SystemLanguage": 10)") + std::string("\0junk", 5),
         "\"list.json\" is not valid JSON: a NUL byte at offset"},
        {"a text asset path with a NUL",
         R"({"LanguageDatas": [{"TextTranslate": "lang/en.txt\u0000.png", "SystemLanguage": 10}]})",
         "\"list.json\" LanguageDatas[0]: \"TextTranslate\" holds a NUL byte"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            TranslateServiceData::FromJson(c.json, "list.json");
            // Reached only when nothing was thrown, which means the broken list was accepted.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    auto data = TranslateServiceData::FromJson(entry(R"("SystemLanguage": 10)"), "list.json");
    ASSERT_EQ(data.LanguageDatas.size(), 1u);
    EXPECT_EQ(data.LanguageDatas[0].SystemLanguage, SystemLanguage::English);
    // The field holds the content of the text asset, not its path: it starts with the first
    // numbered line.
    EXPECT_EQ(data.LanguageDatas[0].TextTranslate.rfind("1. ", 0), 0u);
}

}  // namespace
}  // namespace nk
