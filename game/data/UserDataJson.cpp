#include "game/data/UserDataJson.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace nk {
namespace {
using Out = nlohmann::ordered_json;
using In = nlohmann::json;

// Declared first: the list templates below call them.
class Reader;
Out Write(const BossCardData& d);
Out Write(const DailyRewardUserData& d);
Out Write(const StatsUserData& d);
Out Write(const AccumulationAttepmtData& d);
Out Write(const SettingsUserData& d);
Out Write(const AdsRewardRubiesData& d);
Out Write(const WheelFortuneSpinData& d);
Out Write(const CombatMemonData& d);
Out Write(const MemonData& d);
Out Write(const BottleData& d);
Out Write(const MemonUserData& d);
Out Write(const CheckingFirstStartInGameData& d);
Out Write(const AB_TestData& d);
Out Write(const OfferUserData& d);
Out Write(const OffersGroupUserData& d);
Out Write(const UserData& d);
void Read(Reader& r, BossCardData& d);
void Read(Reader& r, DailyRewardUserData& d);
void Read(Reader& r, StatsUserData& d);
void Read(Reader& r, AccumulationAttepmtData& d);
void Read(Reader& r, SettingsUserData& d);
void Read(Reader& r, AdsRewardRubiesData& d);
void Read(Reader& r, WheelFortuneSpinData& d);
void Read(Reader& r, CombatMemonData& d);
void Read(Reader& r, MemonData& d);
void Read(Reader& r, BottleData& d);
void Read(Reader& r, MemonUserData& d);
void Read(Reader& r, CheckingFirstStartInGameData& d);
void Read(Reader& r, AB_TestData& d);
void Read(Reader& r, OfferUserData& d);
void Read(Reader& r, OffersGroupUserData& d);
void Read(Reader& r, UserData& d);

// ---- writing

// An object with room for its keys: growing the key list would move every value already in it.
Out Object(size_t keys) {
    Out o = Out::object();
    o.get_ref<Out::object_t&>().reserve(keys);
    return o;
}

Out Array(size_t items) {
    Out a = Out::array();
    a.get_ref<Out::array_t&>().reserve(items);
    return a;
}

Out Write(const BossCardData& d) {
    Out o = Object(2);
    o["TypeBoss"] = static_cast<int>(d.TypeBoss);
    o["CountCard"] = d.CountCard;
    return o;
}

Out Write(const DailyRewardUserData& d) {
    Out o = Object(2);
    o["LastCollectedNumber"] = d.LastCollectedNumber;
    o["LastDayCollected"] = d.LastDayCollected;
    return o;
}

Out Write(const StatsUserData& d) {
    Out o = Object(16);
    o["CountAttempt"] = d.CountAttempt;
    o["CountRubies"] = d.CountRubies;
    Out cards = Array(d.CountBossCards.size());
    for (const auto& card : d.CountBossCards) cards.push_back(Write(card));
    o["CountBossCards"] = std::move(cards);
    o["CountSkipAds"] = d.CountSkipAds;
    o["UserName"] = d.UserName;
    o["CurrentSurvivalist"] = d.CurrentSurvivalist;
    o["CurrentBoss"] = d.CurrentBoss;
    o["HasSurvivalists"] = d.HasSurvivalists;
    o["CurrentLevelUser"] = d.CurrentLevelUser;
    o["HasTalents"] = d.HasTalents;
    o["DailyReward"] = Write(d.DailyReward);
    o["CountNights"] = d.CountNights;
    o["PlayedChildren"] = d.PlayedChildren;
    o["CurrentSelectedBossIsAds"] = d.CurrentSelectedBossIsAds;
    o["CountCups"] = d.CountCups;
    o["CountyIso"] = d.CountyIso;
    return o;
}

Out Write(const AccumulationAttepmtData& d) {
    Out o = Object(3);
    o["StartTimeAccumulation"] = d.StartTimeAccumulation;
    o["LastTimeCollectedAttepmt"] = d.LastTimeCollectedAttepmt;
    o["LastCountAttempts"] = d.LastCountAttempts;
    return o;
}

Out Write(const SettingsUserData& d) {
    Out o = Object(2);
    o["IsActiveSounds"] = d.IsActiveSounds;
    o["IsActiveMusic"] = d.IsActiveMusic;
    return o;
}

Out Write(const AdsRewardRubiesData& d) {
    Out o = Object(3);
    o["LastDayYearCollected"] = d.LastDayYearCollected;
    o["CountCollecting"] = d.CountCollecting;
    o["LastSecondCollected"] = d.LastSecondCollected;
    return o;
}

Out Write(const WheelFortuneSpinData& d) {
    Out o = Object(3);
    o["LastDayYearCollected"] = d.LastDayYearCollected;
    o["CountCollectingOfDay"] = d.CountCollectingOfDay;
    o["LastSecondCollected"] = d.LastSecondCollected;
    return o;
}

Out Write(const CombatMemonData& d) {
    Out o = Object(3);
    o["Defense"] = d.Defense;
    o["Hp"] = d.Hp;
    o["Dps"] = d.Dps;
    return o;
}

Out Write(const MemonData& d) {
    Out o = Object(7);
    o["Number"] = d.Number;
    o["TimeCreated"] = d.TimeCreated;
    o["NumberTier"] = d.NumberTier;
    o["Defense"] = d.Defense;
    o["Hp"] = d.Hp;
    o["Dps"] = d.Dps;
    o["Guid"] = d.Guid;
    return o;
}

Out Write(const BottleData& d) {
    Out o = Object(4);
    o["TimeCreated"] = d.TimeCreated;
    o["AlreadyReduceTimeAds"] = d.AlreadyReduceTimeAds;
    o["NumberTier"] = d.NumberTier;
    o["CombatMemonData"] = Write(d.CombatMemonData);
    return o;
}

template <typename T>
Out WriteList(const std::vector<T>& items) {
    Out list = Array(items.size());
    for (const auto& item : items) list.push_back(Write(item));
    return list;
}

Out Write(const MemonUserData& d) {
    Out o = Object(13);
    o["LastNumberMemoms"] = d.LastNumberMemoms;
    o["HasMemons"] = WriteList(d.HasMemons);
    o["HasBottles"] = WriteList(d.HasBottles);
    o["ShownTutorial"] = d.ShownTutorial;
    o["FirstBottleCreated"] = d.FirstBottleCreated;
    o["FirstBottleOpened"] = d.FirstBottleOpened;
    o["IsHasNewMemon"] = d.IsHasNewMemon;
    o["CurrentStepTutorialMergeBottle"] = d.CurrentStepTutorialMergeBottle;
    o["CountGameCombatStart"] = d.CountGameCombatStart;
    o["CountFlaskSpells"] = d.CountFlaskSpells;
    o["TutorialSpellsStep"] = d.TutorialSpellsStep;
    o["CombatTeam"] = WriteList(d.CombatTeam);
    o["CombatTotems"] = d.CombatTotems;
    return o;
}

Out Write(const CheckingFirstStartInGameData& d) {
    Out o = Object(1);
    o["IsFirstStartForAds"] = d.IsFirstStartForAds;
    return o;
}

Out Write(const AB_TestData& d) {
    Out o = Object(3);
    o["IsDefinitely"] = d.IsDefinitely;
    o["IsTestSubject"] = d.IsTestSubject;
    o["AbTestNightBalance"] = d.AbTestNightBalance;
    return o;
}

Out Write(const OfferUserData& d) {
    Out o = Object(4);
    o["ProductId"] = d.ProductId;
    o["IsShown"] = d.IsShown;
    o["TimeActivated"] = d.TimeActivated;
    o["Purchased"] = d.Purchased;
    return o;
}

Out Write(const OffersGroupUserData& d) {
    Out o = Object(3);
    o["OffersUserData"] = WriteList(d.OffersUserData);
    o["UserIsCovered"] = d.UserIsCovered;
    o["NumberDayOfYearFisrtStartGame"] = d.NumberDayOfYearFisrtStartGame;
    return o;
}

Out Write(const UserData& d) {
    Out o = Object(13);
    o["ShownPrivacy"] = d.ShownPrivacy;
    o["StatsUserData"] = Write(d.StatsUserData);
    o["AccumulationAttepmtData"] = Write(d.AccumulationAttepmtData);
    o["SettingsUserData"] = Write(d.SettingsUserData);
    o["AdsInterstitialIsActive"] = d.AdsInterstitialIsActive;
    Out offers = Array(d.RegisteredPurchaseOffer.size());
    for (auto offer : d.RegisteredPurchaseOffer) offers.push_back(static_cast<int>(offer));
    o["RegisteredPurchaseOffer"] = std::move(offers);
    o["LangId"] = d.LangId;
    o["AdsRewardRubiesData"] = Write(d.AdsRewardRubiesData);
    o["WheelFortuneSpinData"] = Write(d.WheelFortuneSpinData);
    o["MemonData"] = Write(d.MemonData);
    o["checkingFirstStartInGameData"] = Write(d.checkingFirstStartInGameData);
    o["AbTestData"] = Write(d.AbTestData);
    o["OffersGroupUserData"] = Write(d.OffersGroupUserData);
    return o;
}

// ---- reading

// Reads the keys of one object; a key that is absent or of the wrong type leaves the field alone.
class Reader {
public:
    Reader(const In& object, std::string path, std::vector<std::string>& wrong)
        : _object(object), _path(std::move(path)), _wrong(wrong) {}

    void Field(const char* key, bool& out) {
        if (const In* v = Find(key)) {
            if (v->is_boolean())
                out = v->get<bool>();
            else
                Wrong(key);
        }
    }
    void Field(const char* key, int& out) {
        if (const In* v = Find(key)) {
            if (auto value = Int<int>(*v))
                out = *value;
            else
                Wrong(key);
        }
    }
    void Field(const char* key, int64_t& out) {
        if (const In* v = Find(key)) {
            if (auto value = Int<int64_t>(*v))
                out = *value;
            else
                Wrong(key);
        }
    }
    // True when the key was there with a string.
    bool Field(const char* key, std::string& out) {
        if (const In* v = Find(key)) {
            if (v->is_string()) {
                out = v->get_ref<const std::string&>();
                return true;
            }
            Wrong(key);
        }
        return false;
    }
    void Field(const char* key, std::vector<int>& out) {
        if (const In* v = Find(key)) {
            std::vector<int> items;
            bool ok = v->is_array();
            if (ok) {
                items.reserve(v->size());
                for (const auto& element : *v) {
                    auto value = Int<int>(element);
                    if (!value) {
                        ok = false;
                        break;
                    }
                    items.push_back(*value);
                }
            }
            if (ok)
                out = std::move(items);
            else
                Wrong(key);
        }
    }
    template <typename Enum>
    void EnumList(const char* key, std::vector<Enum>& out) {
        std::vector<int> raw;
        bool present = Find(key) != nullptr;
        size_t before = _wrong.size();
        Field(key, raw);
        if (!present || _wrong.size() != before) return;
        out.clear();
        for (int value : raw) out.push_back(static_cast<Enum>(value));
    }
    // A nested record: read is called with a reader of the nested object.
    template <typename Record, typename ReadFn>
    void Object(const char* key, Record& out, ReadFn read) {
        if (const In* v = Find(key)) {
            if (!v->is_object()) {
                Wrong(key);
                return;
            }
            Reader nested(*v, Join(key), _wrong);
            read(nested, out);
        }
    }
    // A list of records; every element must be an object.
    template <typename Record, typename MakeFn, typename ReadFn>
    void ObjectList(const char* key, std::vector<Record>& out, MakeFn make, ReadFn read) {
        const In* v = Find(key);
        if (!v) return;
        if (!v->is_array()) {
            Wrong(key);
            return;
        }
        for (const auto& element : *v) {
            if (!element.is_object()) {
                Wrong(key);
                return;
            }
        }
        std::vector<Record> items;
        items.reserve(v->size());
        size_t index = 0;
        for (const auto& element : *v) {
            Record record = make(element);
            Reader nested(element, Item(key, index++), _wrong);
            read(nested, record);
            items.push_back(std::move(record));
        }
        out = std::move(items);
    }
    bool Has(const char* key) const { return Find(key) != nullptr; }

private:
    const In* Find(const char* key) const {
        auto it = _object.find(key);
        return it == _object.end() ? nullptr : &*it;
    }
    template <typename T>
    static std::optional<T> Int(const In& v) {
        if (v.is_number_integer() && !v.is_number_unsigned()) {
            int64_t value = v.get<int64_t>();
            if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
                return std::nullopt;
            return static_cast<T>(value);
        }
        if (v.is_number_unsigned()) {
            uint64_t value = v.get<uint64_t>();
            if (value > static_cast<uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
            return static_cast<T>(value);
        }
        return std::nullopt;
    }
    std::string Join(const std::string& key) const { return _path.empty() ? key : _path + "." + key; }
    std::string Item(const char* key, size_t index) const {
        return Join(key) + "[" + std::to_string(index) + "]";
    }
    void Wrong(const char* key) { _wrong.push_back(Join(key)); }

    const In& _object;
    std::string _path;
    std::vector<std::string>& _wrong;
};

void Read(Reader& r, BossCardData& d) {
    int type = static_cast<int>(d.TypeBoss);
    r.Field("TypeBoss", type);
    d.TypeBoss = static_cast<TypeBoss>(type);
    r.Field("CountCard", d.CountCard);
}

void Read(Reader& r, DailyRewardUserData& d) {
    r.Field("LastCollectedNumber", d.LastCollectedNumber);
    r.Field("LastDayCollected", d.LastDayCollected);
}

template <typename Record>
auto Plain() {
    return [](const In&) { return Record{}; };
}
template <typename Record>
auto Reading() {
    return [](Reader& r, Record& d) { Read(r, d); };
}

void Read(Reader& r, StatsUserData& d) {
    r.Field("CountAttempt", d.CountAttempt);
    r.Field("CountRubies", d.CountRubies);
    r.ObjectList("CountBossCards", d.CountBossCards, Plain<BossCardData>(), Reading<BossCardData>());
    r.Field("CountSkipAds", d.CountSkipAds);
    r.Field("UserName", d.UserName);
    r.Field("CurrentSurvivalist", d.CurrentSurvivalist);
    r.Field("CurrentBoss", d.CurrentBoss);
    r.Field("HasSurvivalists", d.HasSurvivalists);
    r.Field("CurrentLevelUser", d.CurrentLevelUser);
    r.Field("HasTalents", d.HasTalents);
    r.Object("DailyReward", d.DailyReward, Reading<DailyRewardUserData>());
    r.Field("CountNights", d.CountNights);
    r.Field("PlayedChildren", d.PlayedChildren);
    r.Field("CurrentSelectedBossIsAds", d.CurrentSelectedBossIsAds);
    r.Field("CountCups", d.CountCups);
    r.Field("CountyIso", d.CountyIso);
}

void Read(Reader& r, AccumulationAttepmtData& d) {
    r.Field("StartTimeAccumulation", d.StartTimeAccumulation);
    r.Field("LastTimeCollectedAttepmt", d.LastTimeCollectedAttepmt);
    r.Field("LastCountAttempts", d.LastCountAttempts);
}

void Read(Reader& r, SettingsUserData& d) {
    r.Field("IsActiveSounds", d.IsActiveSounds);
    r.Field("IsActiveMusic", d.IsActiveMusic);
}

void Read(Reader& r, AdsRewardRubiesData& d) {
    r.Field("LastDayYearCollected", d.LastDayYearCollected);
    r.Field("CountCollecting", d.CountCollecting);
    r.Field("LastSecondCollected", d.LastSecondCollected);
}

void Read(Reader& r, WheelFortuneSpinData& d) {
    r.Field("LastDayYearCollected", d.LastDayYearCollected);
    r.Field("CountCollectingOfDay", d.CountCollectingOfDay);
    r.Field("LastSecondCollected", d.LastSecondCollected);
}

void Read(Reader& r, CombatMemonData& d) {
    r.Field("Defense", d.Defense);
    r.Field("Hp", d.Hp);
    r.Field("Dps", d.Dps);
}

void Read(Reader& r, MemonData& d) {
    r.Field("Number", d.Number);
    r.Field("TimeCreated", d.TimeCreated);
    r.Field("NumberTier", d.NumberTier);
    r.Field("Defense", d.Defense);
    r.Field("Hp", d.Hp);
    r.Field("Dps", d.Dps);
    // Absent or unreadable: the record gets an identifier of its own, as a new one would.
    if (!r.Field("Guid", d.Guid)) d.GenerateGuid();
}

// A memon read from a file keeps the file's Guid; a new one is drawn only when it has none.
MemonData MakeMemon(const In&) {
    return MemonData(MemonData::NoGuid{});
}

void Read(Reader& r, BottleData& d) {
    r.Field("TimeCreated", d.TimeCreated);
    r.Field("AlreadyReduceTimeAds", d.AlreadyReduceTimeAds);
    r.Field("NumberTier", d.NumberTier);
    r.Object("CombatMemonData", d.CombatMemonData, Reading<CombatMemonData>());
}

void Read(Reader& r, MemonUserData& d) {
    r.Field("LastNumberMemoms", d.LastNumberMemoms);
    r.ObjectList("HasMemons", d.HasMemons, MakeMemon, Reading<MemonData>());
    r.ObjectList("HasBottles", d.HasBottles, Plain<BottleData>(), Reading<BottleData>());
    r.Field("ShownTutorial", d.ShownTutorial);
    r.Field("FirstBottleCreated", d.FirstBottleCreated);
    r.Field("FirstBottleOpened", d.FirstBottleOpened);
    r.Field("IsHasNewMemon", d.IsHasNewMemon);
    r.Field("CurrentStepTutorialMergeBottle", d.CurrentStepTutorialMergeBottle);
    r.Field("CountGameCombatStart", d.CountGameCombatStart);
    r.Field("CountFlaskSpells", d.CountFlaskSpells);
    r.Field("TutorialSpellsStep", d.TutorialSpellsStep);
    r.ObjectList("CombatTeam", d.CombatTeam, MakeMemon, Reading<MemonData>());
    r.Field("CombatTotems", d.CombatTotems);
}

void Read(Reader& r, CheckingFirstStartInGameData& d) {
    r.Field("IsFirstStartForAds", d.IsFirstStartForAds);
}

void Read(Reader& r, AB_TestData& d) {
    r.Field("IsDefinitely", d.IsDefinitely);
    r.Field("IsTestSubject", d.IsTestSubject);
    r.Field("AbTestNightBalance", d.AbTestNightBalance);
}

void Read(Reader& r, OfferUserData& d) {
    r.Field("ProductId", d.ProductId);
    r.Field("IsShown", d.IsShown);
    r.Field("TimeActivated", d.TimeActivated);
    r.Field("Purchased", d.Purchased);
}

void Read(Reader& r, OffersGroupUserData& d) {
    r.ObjectList("OffersUserData", d.OffersUserData, Plain<OfferUserData>(), Reading<OfferUserData>());
    r.Field("UserIsCovered", d.UserIsCovered);
    r.Field("NumberDayOfYearFisrtStartGame", d.NumberDayOfYearFisrtStartGame);
}

void Read(Reader& r, UserData& d) {
    r.Field("ShownPrivacy", d.ShownPrivacy);
    r.Object("StatsUserData", d.StatsUserData, Reading<StatsUserData>());
    r.Object("AccumulationAttepmtData", d.AccumulationAttepmtData, Reading<AccumulationAttepmtData>());
    r.Object("SettingsUserData", d.SettingsUserData, Reading<SettingsUserData>());
    r.Field("AdsInterstitialIsActive", d.AdsInterstitialIsActive);
    r.EnumList("RegisteredPurchaseOffer", d.RegisteredPurchaseOffer);
    r.Field("LangId", d.LangId);
    r.Object("AdsRewardRubiesData", d.AdsRewardRubiesData, Reading<AdsRewardRubiesData>());
    r.Object("WheelFortuneSpinData", d.WheelFortuneSpinData, Reading<WheelFortuneSpinData>());
    r.Object("MemonData", d.MemonData, Reading<MemonUserData>());
    r.Object("checkingFirstStartInGameData", d.checkingFirstStartInGameData,
             Reading<CheckingFirstStartInGameData>());
    r.Object("AbTestData", d.AbTestData, Reading<AB_TestData>());
    r.Object("OffersGroupUserData", d.OffersGroupUserData, Reading<OffersGroupUserData>());
}

}  // namespace

std::string UserDataJson::Serialize(const UserData& data) {
    return Write(data).dump(-1, ' ', false, Out::error_handler_t::replace);
}

UserDataJson::ParseResult UserDataJson::Parse(const std::string& text) {
    ParseResult result;
    In document = In::parse(text, nullptr, false);
    if (document.is_discarded()) {
        result.error = "the document is not valid JSON";
        return result;
    }
    if (!document.is_object()) {
        result.error = "the document is not a JSON object";
        return result;
    }
    UserData data;
    Reader reader(document, "", result.wrongTypedKeys);
    Read(reader, data);
    result.data = std::move(data);
    return result;
}

}  // namespace nk
