/*
 * Checks the save service and its file format from both ends: values put into the tree are saved
 * and read back by a second service, and hand-made bytes are written to disk and then loaded. A
 * save wraps the JSON text in a binary envelope, goes through a temporary file and turns the file
 * it replaces into the backup. A load tries the file, then the backup, then the defaults, and sets
 * damaged input aside under another suffix. The corrupt inputs run through two parameterized
 * tests, one with a backup and one without, and the last tests cover small lookups on the records
 * themselves.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/data/LoadSaveService.h"
#include "game/data/SaveFileFormat.h"
#include "game/data/UserDataJson.h"
#include "game/save/SaveTestSupport.h"
#include "support/GameHarness.h"

namespace nk {
namespace {
using test::ReadBytes;
using test::SavePath;
using test::WriteBytes;
namespace fs = std::filesystem;

// The comparison is on exact text, so key order, key spelling and the lack of spaces are all
// checked. A new field or a changed default has to be entered here too.
const char* const kDefaultDocument =
    R"({"ShownPrivacy":false,"StatsUserData":{"CountAttempt":3,"CountRubies":0,"CountBossCards":[],)"
    R"("CountSkipAds":0,"UserName":"default","CurrentSurvivalist":1,"CurrentBoss":0,"HasSurvivalists":[1],)"
    R"("CurrentLevelUser":1,"HasTalents":[],"DailyReward":{"LastCollectedNumber":0,"LastDayCollected":0},)"
    R"("CountNights":0,"PlayedChildren":[],"CurrentSelectedBossIsAds":false,"CountCups":0,"CountyIso":""},)"
    R"("AccumulationAttepmtData":{"StartTimeAccumulation":0,"LastTimeCollectedAttepmt":0,"LastCountAttempts":0},)"
    R"("SettingsUserData":{"IsActiveSounds":true,"IsActiveMusic":true},"AdsInterstitialIsActive":true,)"
    R"("RegisteredPurchaseOffer":[],"LangId":-1,)"
    R"("AdsRewardRubiesData":{"LastDayYearCollected":0,"CountCollecting":0,"LastSecondCollected":0},)"
    R"("WheelFortuneSpinData":{"LastDayYearCollected":0,"CountCollectingOfDay":0,"LastSecondCollected":0},)"
    R"("MemonData":{"LastNumberMemoms":[15,0,0,0,0],"HasMemons":[],"HasBottles":[],"ShownTutorial":false,)"
    R"("FirstBottleCreated":false,"FirstBottleOpened":false,"IsHasNewMemon":false,)"
    R"("CurrentStepTutorialMergeBottle":0,"CountGameCombatStart":0,"CountFlaskSpells":0,"TutorialSpellsStep":-1,)"
    R"("CombatTeam":[],"CombatTotems":[0,0,0,0,0]},"checkingFirstStartInGameData":{"IsFirstStartForAds":true},)"
    R"("AbTestData":{"IsDefinitely":false,"IsTestSubject":false,"AbTestNightBalance":""},)"
    R"("OffersGroupUserData":{"OffersUserData":[],"UserIsCovered":false,"NumberDayOfYearFisrtStartGame":0}})";

// A file that cannot be unwrapped marks the test as failed and yields an empty string, so the
// caller's own comparison still runs and no empty optional is read.
std::string DocumentOnDisk(const fs::path& path) {
    std::string error;
    auto document = SaveFileFormat::Unwrap(ReadBytes(path), error);
    EXPECT_TRUE(document) << error;
    return document.value_or("");
}

// Derives the fields from the number so that two records differ in several places: number 2 gives
// TimeCreated 63850000002, Defense 12 and Hp 102. The time does not fit in 32 bits, so a narrowed
// field would show up in a round trip.
MemonData Memon(int number, const std::string& guid) {
    MemonData memon;
    memon.Number = number;
    memon.TimeCreated = 63850000000 + number;
    memon.NumberTier = 2;
    memon.Defense = 10 + number;
    memon.Hp = 100 + number;
    memon.Dps = 7;
    memon.Guid = guid;
    return memon;
}

// A fresh data folder per test; the service reads its path from the platform.
class SaveFile : public ::testing::Test {
protected:
    // Members are built from top to bottom and destroyed in reverse, so the harness has to stay
    // above the service: it is set up first and outlives it.
    GameHarness harness;
    LoadSaveService service;
};

TEST_F(SaveFile, FirstStartWritesTheDefaultDocument) {
    ASSERT_FALSE(fs::exists(SavePath()));
    service.Load();
    ASSERT_TRUE(fs::exists(SavePath()));
    EXPECT_EQ(DocumentOnDisk(SavePath()), kDefaultDocument);

    std::string bytes = ReadBytes(SavePath());
    // The length 17 is spelled out because the literal starts with a zero byte; without it the
    // string would end there and be empty.
    const std::string header("\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00", 17);
    EXPECT_EQ(bytes.substr(0, 17), header);
    // After the header come one record type byte and a four-byte object id, lowest byte first.
    // That puts the length prefix of the document at offset 22, which the format tests below rely
    // on.
    EXPECT_EQ(bytes.substr(17, 5), std::string("\x06\x01\x00\x00\x00", 5));
    EXPECT_EQ(bytes.back(), '\x0B');
}

TEST_F(SaveFile, RoundTripKeepsEveryValue) {
    auto& data = service.UserData();
    data.ShownPrivacy = true;
    // Quotes, backslashes and a tab need JSON escapes, and the Cyrillic letters take two bytes
    // each, so escaping and byte counting are both exercised.
    data.StatsUserData.UserName = "Игрок \"Ночной\" C:\\путь\\ \t конец";
    data.StatsUserData.CountRubies = -15;
    data.StatsUserData.CountBossCards = {BossCardData(TypeBoss::Mara, 2), BossCardData(TypeBoss::Pin, 9)};
    data.StatsUserData.HasTalents = {3, 1, 7};
    data.StatsUserData.DailyReward.LastDayCollected = 739000;
    data.AccumulationAttepmtData.StartTimeAccumulation = 63850001234;
    data.RegisteredPurchaseOffer = {OfferType::WithoutAds, OfferType::AnimePumpkin3};
    data.LangId = 30;
    data.MemonData.HasMemons = {Memon(1, "00000000-0000-4000-8000-000000000001"),
                                Memon(2, "00000000-0000-4000-8000-000000000002")};
    data.MemonData.CombatTeam = {Memon(2, "00000000-0000-4000-8000-000000000002")};
    BottleData bottle;
    bottle.TimeCreated = 63850009999;
    bottle.AlreadyReduceTimeAds = true;
    bottle.NumberTier = 3;
    bottle.CombatMemonData = CombatMemonData{4, 5, 6};
    data.MemonData.HasBottles = {bottle, BottleData{}};
    data.MemonData.TutorialSpellsStep = 2;
    data.AbTestData.AbTestNightBalance = "1,2,3\n4,5,6\n";
    data.OffersGroupUserData.OffersUserData = {OfferUserData{"offer_conversion", true, 63850000001, false}};
    // A copy, since data is a reference into the service: comparing with the reference would hide
    // a change made by Save itself.
    const UserData saved = data;

    service.Save();
    // A second service starts with its own tree, so equal values can only have come through the
    // file.
    LoadSaveService other;
    other.Load();
    EXPECT_EQ(other.UserData(), saved);
    EXPECT_EQ(other.UserData().MemonData.HasMemons[1].Guid, "00000000-0000-4000-8000-000000000002");
    // The file holds the text as UTF-8 and its length prefix counts bytes, not characters.
    EXPECT_NE(DocumentOnDisk(SavePath()).find("Игрок \\\"Ночной\\\" C:\\\\путь\\\\ \\t конец"),
              std::string::npos);
}

TEST_F(SaveFile, InvalidUtf8IsReplacedNotThrown) {
    // C3 opens a two-byte sequence, but 28 is a plain parenthesis and cannot continue it; FF is
    // not valid anywhere in UTF-8. Each bad byte turns into U+FFFD, the bytes EF BF BD, and the
    // parenthesis survives.
    service.UserData().StatsUserData.UserName = std::string("bad \xC3\x28 name \xFF");
    service.Save();
    LoadSaveService other;
    other.Load();
    EXPECT_EQ(other.UserData().StatsUserData.UserName, "bad \xEF\xBF\xBD( name \xEF\xBF\xBD");
}

TEST(SaveFileFormat, LengthIsSevenBitGroupsLowestFirst) {
    struct Case {
        size_t length;
        std::string prefix;
    };
    // Each byte carries seven bits, and its top bit says that another follows. 300 is 2 * 128 +
    // 44, so the first byte is 44 with the top bit set, AC, and the second is 02. The other
    // lengths sit on both sides of the steps from one to two bytes and from two to three.
    const Case cases[] = {
        {0, std::string("\x00", 1)}, {127, "\x7F"},       {128, "\x80\x01"},
        {300, "\xAC\x02"},           {16383, "\xFF\x7F"}, {16384, std::string("\x80\x80\x01", 3)},
    };
    for (const auto& c : cases) {
        std::string document(c.length, 'a');
        std::string bytes = SaveFileFormat::Wrap(document);
        EXPECT_EQ(bytes.substr(22, c.prefix.size()), c.prefix) << c.length;
        // 22 bytes stand before the prefix and one end byte after the text: a length of 300 gives
        // 22 + 2 + 300 + 1 = 325 bytes.
        EXPECT_EQ(bytes.size(), 22 + c.prefix.size() + c.length + 1) << c.length;
        std::string error;
        EXPECT_EQ(SaveFileFormat::Unwrap(bytes, error), document) << c.length << ": " << error;
    }
    // Five groups can hold more than a string may be long.
    std::string error;
    // The first 22 bytes of a wrapped empty document are kept and a new length follows. Four full
    // groups plus 15 in the fifth make 4294967295, above the largest signed 32-bit value,
    // 2147483647. The count of 8 covers five length bytes, the two braces and the end byte.
    std::string huge = SaveFileFormat::Wrap("").substr(0, 22) + std::string("\xFF\xFF\xFF\xFF\x0F{}\x0B", 8);
    EXPECT_FALSE(SaveFileFormat::Unwrap(huge, error));
    EXPECT_NE(error.find("out of range"), std::string::npos) << error;
}

TEST_F(SaveFile, MissingKeysLoadDefaultsAndALaterSaveWritesThem) {
    const std::string document =
        R"({"StatsUserData":{"CountRubies":42,"UserName":"old"},"LangId":5,"UnknownKey":[1,2],)"
        R"("MemonData":{"HasMemons":[{"Number":3,"Guid":"kept-guid"},{"Number":4}]}})";
    WriteBytes(SavePath(), SaveFileFormat::Wrap(document));
    service.Load();
    const auto& data = service.UserData();
    EXPECT_EQ(data.StatsUserData.CountRubies, 42);
    EXPECT_EQ(data.StatsUserData.UserName, "old");
    // 3 is the default from the tree: StatsUserData is present in the document, but this key is
    // not, so defaults fill in key by key inside a partly filled record.
    EXPECT_EQ(data.StatsUserData.CountAttempt, 3);
    EXPECT_EQ(data.StatsUserData.HasSurvivalists, std::vector<int>{1});
    EXPECT_EQ(data.LangId, 5);
    EXPECT_TRUE(data.checkingFirstStartInGameData.IsFirstStartForAds);
    EXPECT_EQ(data.MemonData.LastNumberMemoms, (std::vector<int>{15, 0, 0, 0, 0}));
    ASSERT_EQ(data.MemonData.HasMemons.size(), 2u);
    EXPECT_EQ(data.MemonData.HasMemons[0].Guid, "kept-guid");
    EXPECT_EQ(data.MemonData.HasMemons[0].NumberTier, 1);
    EXPECT_EQ(data.MemonData.HasMemons[1].Guid.size(), 36u);  // none in the file: a new one
    // Missing and unknown keys are normal for a document with other fields, so the load must not
    // treat the file as damaged.
    EXPECT_FALSE(fs::exists(SavePath(".bad")));

    service.Save();
    std::string written = DocumentOnDisk(SavePath());
    EXPECT_NE(written.find(R"("CountAttempt":3)"), std::string::npos);
    EXPECT_NE(written.find(R"("OffersGroupUserData":{"OffersUserData":[])"), std::string::npos);
    // Only fields of the tree are written, so a key the reader does not know is lost at the next
    // save.
    EXPECT_EQ(written.find("UnknownKey"), std::string::npos);
}

TEST_F(SaveFile, DisableFreezesSaveAndLoad) {
    service.Load();
    const std::string before = ReadBytes(SavePath());
    service.Disable();
    service.UserData().StatsUserData.CountRubies = 99;
    service.Save();
    EXPECT_EQ(ReadBytes(SavePath()), before);
    // While disabled, a load must not read the file either: it would bring back the default count
    // and wipe the 99 held in memory.
    service.Load();
    EXPECT_EQ(service.UserData().StatsUserData.CountRubies, 99);

    service.Enable();
    service.Save();
    // Reading through another service shows that the save after Enable reached the disk, which the
    // first service's memory could not prove.
    LoadSaveService other;
    other.Load();
    EXPECT_EQ(other.UserData().StatsUserData.CountRubies, 99);
}

TEST_F(SaveFile, EachSaveKeepsTheFileItReplacesAsBackup) {
    service.UserData().StatsUserData.CountRubies = 1;
    service.Save();
    // The first save replaces nothing, so there is no backup yet. After the third save the file
    // holds 3 and the backup 2; the 1 is gone, as only one generation is kept.
    EXPECT_FALSE(fs::exists(SavePath(".bak")));
    service.UserData().StatsUserData.CountRubies = 2;
    service.Save();
    service.UserData().StatsUserData.CountRubies = 3;
    service.Save();
    EXPECT_EQ(LoadSaveService::ReadFile(SavePath()).data->StatsUserData.CountRubies, 3);
    EXPECT_EQ(LoadSaveService::ReadFile(SavePath(".bak")).data->StatsUserData.CountRubies, 2);
    EXPECT_FALSE(fs::exists(SavePath(".tmp")));
}

TEST_F(SaveFile, AFailedWriteIsLoggedAndKeepsFileAndTree) {
    service.UserData().StatsUserData.CountRubies = 1;
    service.Save();
    const std::string before = ReadBytes(SavePath());
    // A folder at that path cannot be opened for writing, which makes the save fail whatever
    // rights the user running the test has.
    fs::create_directory(SavePath(".tmp"));  // the temporary file cannot be created
    LogCapture log;
    service.UserData().StatsUserData.CountRubies = 2;
    service.Save();
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Save failed"));
    EXPECT_EQ(ReadBytes(SavePath()), before);
    // The failed save must not roll back the tree, since the retry below has nothing else to write
    // from.
    EXPECT_EQ(service.UserData().StatsUserData.CountRubies, 2);

    fs::remove(SavePath(".tmp"));
    service.Save();  // the next save tries again
    EXPECT_EQ(LoadSaveService::ReadFile(SavePath()).data->StatsUserData.CountRubies, 2);
}

// One damaged file: the name becomes part of the test's name, the bytes are written to disk
// unchanged.
struct CorruptCase {
    const char* name;
    std::string bytes;
};

// GoogleTest finds this overload through the type's namespace and shows the name when a case
// fails, instead of a dump of the bytes.
void PrintTo(const CorruptCase& c, std::ostream* out) {
    *out << c.name;
}

std::string Good(const std::string& document) {
    return SaveFileFormat::Wrap(document);
}

// Each binary case starts from the same good file and spoils one part of it, so that a single
// check in the reader has to refuse it. The last cases have an intact envelope around a document
// that must be refused. Offsets: 9 lies in the header, 17 is the record type, 18 the lowest byte
// of the object id and 22 the start of the length.
std::vector<CorruptCase> CorruptCases() {
    const std::string good = Good(R"({"LangId":7})");
    std::string wrongHeader = good;
    wrongHeader[9] = 0x02;
    std::string wrongRecord = good;
    wrongRecord[17] = 0x05;
    std::string wrongId = good;
    wrongId[18] = 0x02;
    // Five bytes in a row announce that another follows, so the length runs into a sixth byte. The
    // next case ends after five but holds a value that is too large.
    std::string longLength = good.substr(0, 22) + std::string("\xFF\xFF\xFF\xFF\xFF\x01", 6) + "{}" + "\x0B";
    std::string oversized = good.substr(0, 22) + std::string("\xFF\xFF\xFF\xFF\x0F", 5) + "{}" + "\x0B";
    // 0x40 announces 64 bytes of text, while only three bytes follow, the end byte included.
    std::string beyondFile = good.substr(0, 22) + std::string("\x40", 1) + "{}" + "\x0B";
    // The document is 12 bytes long. Cutting five takes the end byte and four characters, so the
    // prefix promises 12 and finds 8.
    std::string truncated = good.substr(0, good.size() - 5);
    std::string noEnd = good.substr(0, good.size() - 1) + "\x0C";
    std::string trailing = good + "x";
    return {
        {"EmptyFile", ""},
        {"ShortHeader", good.substr(0, 10)},
        {"WrongHeader", wrongHeader},
        {"NotAStringRecord", wrongRecord},
        {"WrongObjectId", wrongId},
        {"LengthOverFiveBytes", longLength},
        {"OversizedLength", oversized},
        {"LengthBeyondTheFile", beyondFile},
        {"TruncatedString", truncated},
        {"MissingEndByte", noEnd},
        {"BytesAfterTheEnd", trailing},
        {"BadJson", Good(R"({"LangId":7,)")},
        {"JsonNotAnObject", Good("[1,2,3]")},
        {"InvalidUtf8InJson", Good("{\"StatsUserData\":{\"UserName\":\"\xC3\x28\"}}")},
        {"JunkAfterANul", Good(std::string("{\"LangId\":7}\0{\"LangId\":8}", 25))},
    };
}

// Joins the fixture with the parameter, so every case gets its own data folder and an unused
// service.
class CorruptSaveFile : public SaveFile, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptSaveFile, IsMovedAsideThenTheBackupLoads) {
    // A separate service prepares the files, so the 11 checked below cannot be a value left in the
    // memory of the service under test.
    LoadSaveService first;
    first.UserData().StatsUserData.CountRubies = 11;
    first.Save();
    first.UserData().StatsUserData.CountRubies = 12;
    first.Save();  // the backup now holds 11
    WriteBytes(SavePath(), GetParam().bytes);

    LogCapture log;
    service.Load();
    EXPECT_EQ(service.UserData().StatsUserData.CountRubies, 11);
    // The damaged bytes must survive exactly: writing the recovered tree back would otherwise
    // destroy the only copy of them.
    EXPECT_EQ(ReadBytes(SavePath(".bad")), GetParam().bytes);
    EXPECT_TRUE(log.Contains("loaded the backup")) << log.Lines().back().second;
    // The recovered tree is written back at once: the next start finds a good file.
    EXPECT_EQ(LoadSaveService::ReadFile(SavePath()).data->StatsUserData.CountRubies, 11);
}

TEST_P(CorruptSaveFile, WithoutBackupLoadsDefaultsAndKeepsTheBadFile) {
    WriteBytes(SavePath(), GetParam().bytes);
    service.UserData().StatsUserData.CountRubies = 5;  // whatever was in memory is not a save

    LogCapture log;
    service.Load();
    // Comparing the whole tree shows that the load replaced the 5 and left nothing of the old
    // state behind.
    EXPECT_EQ(service.UserData(), UserData{});
    EXPECT_EQ(ReadBytes(SavePath(".bad")), GetParam().bytes);
    EXPECT_TRUE(log.Contains("loaded the defaults"));
    EXPECT_FALSE(log.Contains("save file is missing"));  // an unreadable file is not a first start
    EXPECT_EQ(DocumentOnDisk(SavePath()), kDefaultDocument);
}

// GoogleTest accepts only letters, digits and underscores in these names and needs each to be
// unique, which limits what a new case may be called.
INSTANTIATE_TEST_SUITE_P(Inputs, CorruptSaveFile, ::testing::ValuesIn(CorruptCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFile, WrongTypedKeysReadAsMissingAndTheFileIsKeptAside) {
    const std::string document =
        R"({"ShownPrivacy":1,"StatsUserData":{"CountRubies":"12","CountAttempt":1.5,"UserName":"ok",)"
        R"("HasSurvivalists":[1,"2"],"CountCups":4294967296,"DailyReward":[]},"LangId":null,)"
        R"("SettingsUserData":false,"MemonData":{"HasMemons":[{"Number":1,"Guid":7}],"HasBottles":[5],)"
        R"("TutorialSpellsStep":3}})";
    // Kept in a variable because the copy set aside must match the file byte for byte, not merely
    // hold the same values.
    const std::string bytes = Good(document);
    WriteBytes(SavePath(), bytes);
    LogCapture log;
    service.Load();
    const auto& data = service.UserData();
    EXPECT_FALSE(data.ShownPrivacy);
    EXPECT_EQ(data.StatsUserData.CountRubies, 0);
    EXPECT_EQ(data.StatsUserData.CountAttempt, 3);
    EXPECT_EQ(data.StatsUserData.UserName, "ok");
    EXPECT_EQ(data.StatsUserData.HasSurvivalists, std::vector<int>{1});
    EXPECT_EQ(data.StatsUserData.CountCups, 0);
    EXPECT_EQ(data.LangId, -1);
    // A whole record of the wrong type leaves that record at its defaults.
    EXPECT_TRUE(data.SettingsUserData.IsActiveMusic);
    ASSERT_EQ(data.MemonData.HasMemons.size(), 1u);
    // One bad key does not cost the entry: the number is kept, and only the Guid is replaced by a
    // new one of 36 characters.
    EXPECT_EQ(data.MemonData.HasMemons[0].Number, 1);
    EXPECT_EQ(data.MemonData.HasMemons[0].Guid.size(), 36u);
    EXPECT_TRUE(data.MemonData.HasBottles.empty());
    EXPECT_EQ(data.MemonData.TutorialSpellsStep, 3);
    // The load succeeds, yet the file is copied aside, because the next save would overwrite the
    // values that could not be read.
    EXPECT_EQ(ReadBytes(SavePath(".bad")), bytes);
    EXPECT_TRUE(log.Contains("StatsUserData.CountRubies"));
    EXPECT_TRUE(log.Contains("MemonData.HasMemons[0].Guid"));
}

TEST_F(SaveFile, AWrongTypedKeyWhoseCopyFailsSaysNoCopyWasKept) {
    // The folder has something in it, so it cannot be replaced by a file the way an empty one
    // might be.
    fs::create_directories(SavePath(".bad") / "in-the-way");  // the copy cannot land there
    WriteBytes(SavePath(), Good(R"({"LangId":"7"})"));
    LogCapture log;
    service.Load();
    EXPECT_TRUE(log.Contains("LangId"));
    EXPECT_TRUE(log.Contains("no copy could be kept"));
    // The log must not promise a copy that does not exist; someone looking for the lost value
    // would search for it in vain.
    EXPECT_FALSE(log.Contains("a copy is kept"));
}

TEST_F(SaveFile, AFolderInPlaceOfTheFileIsUnreadableNotMissing) {
    fs::create_directory(SavePath());
    LogCapture log;
    service.Load();
    // The folder itself is moved aside, which frees the path so that the default document can be
    // written there.
    EXPECT_TRUE(fs::is_directory(SavePath(".bad")));
    EXPECT_TRUE(log.Contains("unreadable"));
    EXPECT_EQ(DocumentOnDisk(SavePath()), kDefaultDocument);
}

TEST_F(SaveFile, AMissingFileWithABackupLoadsTheBackup) {
    // What an interrupted recovery leaves: the bad file moved aside, the backup not yet written back.
    service.UserData().StatsUserData.CountRubies = 8;
    service.Save();
    // The second save turns the first file into the backup, so both hold 8 before the main file is
    // removed.
    service.Save();
    fs::remove(SavePath());
    LoadSaveService other;
    other.Load();
    EXPECT_EQ(other.UserData().StatsUserData.CountRubies, 8);
    EXPECT_EQ(LoadSaveService::ReadFile(SavePath()).data->StatsUserData.CountRubies, 8);
}

// 8-4-4-4-12 lower-case hexadecimal digits, version 4, RFC variant.
bool IsUuid(const std::string& text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        char c = text[i];
        // Dashes are required at the four listed positions and refused elsewhere, as the other
        // branch takes only digits and a to f. Capital letters fail too.
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    // Position 14 is the version digit. Position 19 holds the variant, whose two top bits are 10,
    // which leaves 8, 9, a and b.
    return text[14] == '4' && std::string("89ab").find(text[19]) != std::string::npos;
}

TEST(SaveRecords, MemonIdentityIncludesTheGuid) {
    MemonData a = Memon(5, "");
    a.GenerateGuid();
    MemonData b = a;
    // Only the Guid differs from the copy now, so the inequality below must come from it alone.
    b.GenerateGuid();
    EXPECT_NE(a, b);
    EXPECT_EQ(a.Copy(), a);
    EXPECT_EQ(a.Copy().Hash(), a.Hash());
    EXPECT_NE(a.Guid, b.Guid);
    EXPECT_TRUE(IsUuid(a.Guid)) << a.Guid;
    // Memon(5) has Defense 10 + 5 and Hp 100 + 5; its Dps of 7 does not count towards the sum of
    // 120.
    EXPECT_EQ(a.MainValue(), 15 + 105);
    MemonData c;
    c.SetCombatData(CombatMemonData{1, 2, 3});
    EXPECT_EQ(c.GetCombatMemonData(), (CombatMemonData{1, 2, 3}));
}

TEST(SaveRecords, OfferLookupByProductId) {
    OffersGroupUserData offers;
    offers.OffersUserData = {OfferUserData{"a", false, 1, false}, OfferUserData{"b", false, 2, false},
                             OfferUserData{"b", false, 3, false}};
    ASSERT_NE(offers.GetOfferData("b"), nullptr);
    // Two offers share the id b, and the first in the list wins, the one with time 2. An id that
    // differs only in case finds nothing and gives null.
    EXPECT_EQ(offers.GetOfferData("b")->TimeActivated, 2);
    EXPECT_EQ(offers.GetOfferData("B"), nullptr);
    StatsUserData stats;
    stats.CountBossCards = {BossCardData(TypeBoss::Noki, 2), BossCardData(TypeBoss::Ven, 5)};
    // Adds up the cards of each boss, 2 + 5, rather than counting the two entries.
    EXPECT_EQ(stats.CountAllBossCards(), 7);
}

}  // namespace
}  // namespace nk
