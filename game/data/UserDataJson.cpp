/*
 * Turns a UserData into JSON text and back by walking one compile-time key table per record type.
 * Write and Read recurse through the same tables and pick a branch by type: record, list, bool,
 * string, enum or integer. Parse rejects text that is not a JSON object, then Read fills a default
 * UserData, testing each value with Accepts before converting it, so an unusable value costs its
 * own field alone and its path is reported. A struct member without an F entry here is neither
 * written nor read.
 */
#include "game/data/UserDataJson.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <tuple>
#include <type_traits>

namespace nk {
namespace {
using Out = nlohmann::ordered_json;
using In = nlohmann::json;

// ---- the records: each lists its keys once, in file order; the reader and the writer both walk it

template <typename Record, typename Value>
struct Field {
    // Stored as a bare pointer, so it must point to text that lives as long as the table; the
    // tables pass string literals.
    const char* key;
    Value Record::*member;
    // Called when the key is absent or of the wrong type (the field keeps its default otherwise).
    void (*unread)(Record&) = nullptr;
};

// Deduces the record and value types from the member pointer, so a table entry names just the key
// and the member.
template <typename Record, typename Value>
constexpr Field<Record, Value> F(const char* key, Value Record::*member, void (*unread)(Record&) = nullptr) {
    return {key, member, unread};
}

// Schema<T>::fields: the keys of record T. Schema<T>::Make(), where present, makes a list element.
template <typename T>
struct Schema;

// True only for types with a Schema specialisation. The primary template has no definition, so for
// an int or a vector the test is false and the later branches of Write, Accepts and Read apply.
template <typename T>
concept SaveRecord = requires {
    Schema<T>::fields;
};

template <>
struct Schema<BossCardData> {
    using R = BossCardData;
    // The key strings are the stored format: renaming one makes the value in existing saves count
    // as missing, while renaming the C++ member alone changes nothing on disk.
    static constexpr auto fields = std::tuple{F("TypeBoss", &R::TypeBoss), F("CountCard", &R::CountCard)};
};

template <>
struct Schema<DailyRewardUserData> {
    using R = DailyRewardUserData;
    static constexpr auto fields = std::tuple{F("LastCollectedNumber", &R::LastCollectedNumber),
                                              F("LastDayCollected", &R::LastDayCollected)};
};

template <>
struct Schema<StatsUserData> {
    using R = StatsUserData;
    static constexpr auto fields = std::tuple{
        F("CountAttempt", &R::CountAttempt),
        F("CountRubies", &R::CountRubies),
        F("CountBossCards", &R::CountBossCards),
        F("CountSkipAds", &R::CountSkipAds),
        F("UserName", &R::UserName),
        F("CurrentSurvivalist", &R::CurrentSurvivalist),
        F("CurrentBoss", &R::CurrentBoss),
        F("HasSurvivalists", &R::HasSurvivalists),
        F("CurrentLevelUser", &R::CurrentLevelUser),
        F("HasTalents", &R::HasTalents),
        F("DailyReward", &R::DailyReward),
        F("CountNights", &R::CountNights),
        F("PlayedChildren", &R::PlayedChildren),
        F("CurrentSelectedBossIsAds", &R::CurrentSelectedBossIsAds),
        F("CountCups", &R::CountCups),
        F("CountyIso", &R::CountyIso),
    };
};

template <>
struct Schema<AccumulationAttepmtData> {
    using R = AccumulationAttepmtData;
    static constexpr auto fields = std::tuple{
        F("StartTimeAccumulation", &R::StartTimeAccumulation),
        F("LastTimeCollectedAttepmt", &R::LastTimeCollectedAttepmt),
        F("LastCountAttempts", &R::LastCountAttempts),
    };
};

template <>
struct Schema<SettingsUserData> {
    using R = SettingsUserData;
    static constexpr auto fields =
        std::tuple{F("IsActiveSounds", &R::IsActiveSounds), F("IsActiveMusic", &R::IsActiveMusic)};
};

template <>
struct Schema<AdsRewardRubiesData> {
    using R = AdsRewardRubiesData;
    static constexpr auto fields = std::tuple{
        F("LastDayYearCollected", &R::LastDayYearCollected),
        F("CountCollecting", &R::CountCollecting),
        F("LastSecondCollected", &R::LastSecondCollected),
    };
};

template <>
struct Schema<WheelFortuneSpinData> {
    using R = WheelFortuneSpinData;
    static constexpr auto fields = std::tuple{
        F("LastDayYearCollected", &R::LastDayYearCollected),
        F("CountCollectingOfDay", &R::CountCollectingOfDay),
        F("LastSecondCollected", &R::LastSecondCollected),
    };
};

template <>
struct Schema<CombatMemonData> {
    using R = CombatMemonData;
    static constexpr auto fields = std::tuple{F("Defense", &R::Defense), F("Hp", &R::Hp), F("Dps", &R::Dps)};
};

template <>
struct Schema<MemonData> {
    using R = MemonData;
    // The unary plus on the Guid lambda turns it into a plain function pointer, which F needs to
    // deduce its Record type from that argument. With a bare lambda the deduction would fail.
    static constexpr auto fields = std::tuple{
        F("Number", &R::Number),
        F("TimeCreated", &R::TimeCreated),
        F("NumberTier", &R::NumberTier),
        F("Defense", &R::Defense),
        F("Hp", &R::Hp),
        F("Dps", &R::Dps),
        // Absent or unreadable: the record gets an identifier of its own, as a new one would.
        F(
            "Guid", &R::Guid, +[](R& d) { d.GenerateGuid(); }),
    };
    // A memon read from a file keeps the file's Guid; a new one is drawn only when it has none.
    static MemonData Make() { return MemonData(MemonData::NoGuid{}); }
};

template <>
struct Schema<BottleData> {
    using R = BottleData;
    static constexpr auto fields = std::tuple{
        F("TimeCreated", &R::TimeCreated),
        F("AlreadyReduceTimeAds", &R::AlreadyReduceTimeAds),
        F("NumberTier", &R::NumberTier),
        F("CombatMemonData", &R::CombatMemonData),
    };
};

template <>
struct Schema<MemonUserData> {
    using R = MemonUserData;
    static constexpr auto fields = std::tuple{
        F("LastNumberMemoms", &R::LastNumberMemoms),
        F("HasMemons", &R::HasMemons),
        F("HasBottles", &R::HasBottles),
        F("ShownTutorial", &R::ShownTutorial),
        F("FirstBottleCreated", &R::FirstBottleCreated),
        F("FirstBottleOpened", &R::FirstBottleOpened),
        F("IsHasNewMemon", &R::IsHasNewMemon),
        F("CurrentStepTutorialMergeBottle", &R::CurrentStepTutorialMergeBottle),
        F("CountGameCombatStart", &R::CountGameCombatStart),
        F("CountFlaskSpells", &R::CountFlaskSpells),
        F("TutorialSpellsStep", &R::TutorialSpellsStep),
        F("CombatTeam", &R::CombatTeam),
        F("CombatTotems", &R::CombatTotems),
    };
};

template <>
struct Schema<CheckingFirstStartInGameData> {
    using R = CheckingFirstStartInGameData;
    static constexpr auto fields = std::tuple{F("IsFirstStartForAds", &R::IsFirstStartForAds)};
};

template <>
struct Schema<AB_TestData> {
    using R = AB_TestData;
    static constexpr auto fields = std::tuple{
        F("IsDefinitely", &R::IsDefinitely),
        F("IsTestSubject", &R::IsTestSubject),
        F("AbTestNightBalance", &R::AbTestNightBalance),
    };
};

template <>
struct Schema<OfferUserData> {
    using R = OfferUserData;
    static constexpr auto fields = std::tuple{
        F("ProductId", &R::ProductId),
        F("IsShown", &R::IsShown),
        F("TimeActivated", &R::TimeActivated),
        F("Purchased", &R::Purchased),
    };
};

template <>
struct Schema<OffersGroupUserData> {
    using R = OffersGroupUserData;
    static constexpr auto fields = std::tuple{
        F("OffersUserData", &R::OffersUserData),
        F("UserIsCovered", &R::UserIsCovered),
        F("NumberDayOfYearFisrtStartGame", &R::NumberDayOfYearFisrtStartGame),
    };
};

template <>
struct Schema<UserData> {
    using R = UserData;
    // The key MemonData holds a MemonUserData, not the MemonData record described above. Keys are
    // matched by exact case, so checkingFirstStartInGameData must keep its small first letter.
    static constexpr auto fields = std::tuple{
        F("ShownPrivacy", &R::ShownPrivacy),
        F("StatsUserData", &R::StatsUserData),
        F("AccumulationAttepmtData", &R::AccumulationAttepmtData),
        F("SettingsUserData", &R::SettingsUserData),
        F("AdsInterstitialIsActive", &R::AdsInterstitialIsActive),
        F("RegisteredPurchaseOffer", &R::RegisteredPurchaseOffer),
        F("LangId", &R::LangId),
        F("AdsRewardRubiesData", &R::AdsRewardRubiesData),
        F("WheelFortuneSpinData", &R::WheelFortuneSpinData),
        F("MemonData", &R::MemonData),
        F("checkingFirstStartInGameData", &R::checkingFirstStartInGameData),
        F("AbTestData", &R::AbTestData),
        F("OffersGroupUserData", &R::OffersGroupUserData),
    };
};

template <typename T>
struct IsList : std::false_type {};
template <typename T>
struct IsList<std::vector<T>> : std::true_type {
    using Element = T;
};

// Creates the object that Read then fills. A type whose Schema has Make is built through it, which
// lets MemonData start without drawing a Guid that the file's own would replace at once.
template <typename T>
T MakeElement() {
    if constexpr (requires { Schema<T>::Make(); })
        return Schema<T>::Make();
    else
        return T{};
}

template <typename Record, typename Visit>
void ForEachField(Visit&& visit) {
    // The comma fold visits the fields strictly left to right, which gives the written document
    // its key order.
    std::apply([&](const auto&... field) { (visit(field), ...); }, Schema<Record>::fields);
}

// ---- writing

template <typename T>
Out Write(const T& value) {
    if constexpr (SaveRecord<T>) {
        // Room for every key: growing the key list would move every value already in it.
        Out o = Out::object();
        o.get_ref<Out::object_t&>().reserve(std::tuple_size_v<decltype(Schema<T>::fields)>);
        ForEachField<T>([&](const auto& field) { o[field.key] = Write(value.*field.member); });
        return o;
    } else if constexpr (IsList<T>::value) {
        // Starting from an explicit array makes an empty vector come out as []. A default JSON
        // value would be null, which Accepts refuses for a list.
        Out list = Out::array();
        list.get_ref<Out::array_t&>().reserve(value.size());
        for (const auto& item : value) list.push_back(Write(item));
        return list;
    } else if constexpr (std::is_enum_v<T>) {
        // Enums are stored by number, so renumbering enumerators changes what existing saves mean.
        return static_cast<int>(value);
    } else {
        return value;
    }
}

// ---- reading

// Where a value sits in the document ("MemonData.HasMemons[0].Guid"), built only for a wrong key.
struct Where {
    // Points at a Where in a calling Read's stack frame, so a node must not be kept after the call
    // that received it.
    const Where* parent = nullptr;
    const char* key = nullptr;  // else an index into a list
    size_t index = 0;

    // Builds the path from the root down. For a Guid inside the first memon, the root gives an
    // empty head, so MemonData gets no leading dot; then come .HasMemons, [0] and .Guid.
    std::string Text() const {
        if (!parent) return "";  // the document itself
        std::string head = parent->Text();
        if (!key) return head + "[" + std::to_string(index) + "]";
        return head.empty() ? key : head + "." + key;
    }
};

// Converts a JSON integer to T, or returns nothing if it is not an integer or does not fit. For a
// 32-bit int, 3000000000 gives nothing and -1 gives -1; 1.0 is a floating-point value in JSON
// terms and gives nothing.
template <typename T>
std::optional<T> Int(const In& v) {
    // The library also calls unsigned values integers, so they are excluded here and handled
    // below. Read as int64_t, a value above its maximum would wrap to a negative number and could
    // pass the range check.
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

// Whether a value can be read as T at all. A list is taken whole or not at all, so every element
// is checked before any is read; the keys inside records are checked as they are read.
template <typename T>
bool Accepts(const In& v) {
    if constexpr (SaveRecord<T>) {
        // Being an object is enough: a memon with a bad Hp does not spoil its list, it just keeps
        // the default Hp.
        return v.is_object();
    } else if constexpr (IsList<T>::value) {
        if (!v.is_array()) return false;
        // One unfit element refuses the whole list. For a list of integers, [1, "x"] leaves the
        // field at its default, and the path reported is the list's, not the element's.
        for (const auto& element : v)
            if (!Accepts<typename IsList<T>::Element>(element)) return false;
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        // Must come before the integer branch, because bool is an integral type too and would
        // otherwise be expected as a number.
        return v.is_boolean();
    } else if constexpr (std::is_same_v<T, std::string>) {
        return v.is_string();
    } else if constexpr (std::is_enum_v<T>) {
        // The check covers the range of int, not whether the number matches an enumerator.
        return Int<int>(v).has_value();
    } else {
        static_assert(std::is_integral_v<T>, "a save field of a type the reader does not know");
        return Int<T>(v).has_value();
    }
}

// Reads a value that Accepts<T>; inside records, absent and wrong-typed keys leave their field alone.
template <typename T>
void Read(const In& v, T& out, const Where& where, std::vector<std::string>& wrong) {
    if constexpr (SaveRecord<T>) {
        ForEachField<T>([&](const auto& field) {
            using Value = std::remove_reference_t<decltype(out.*field.member)>;
            const Where at{&where, field.key};
            auto it = v.find(field.key);
            // Accepts has to pass before the recursive Read, whose branches convert without
            // checking again. A JSON null counts as present but of the wrong type.
            if (it == v.end() || !Accepts<Value>(*it)) {
                // An absent key is normal, for instance in a save written before the field
                // existed, so only a present but unusable one is reported.
                if (it != v.end()) wrong.push_back(at.Text());
                if (field.unread) field.unread(out);
                // Leaves the lambda for this field only; the walk goes on with the next key.
                return;
            }
            Read(*it, out.*field.member, at, wrong);
        });
    } else if constexpr (IsList<T>::value) {
        // The list is built aside and then replaces the field, so stored elements are never
        // appended to default ones, and a stored [] empties the field.
        T items;
        items.reserve(v.size());
        size_t index = 0;
        for (const auto& element : v) {
            auto item = MakeElement<typename IsList<T>::Element>();
            Read(element, item, Where{&where, nullptr, index++}, wrong);
            items.push_back(std::move(item));
        }
        out = std::move(items);
    } else if constexpr (std::is_same_v<T, bool>) {
        out = v.get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = v.get_ref<const std::string&>();
    } else if constexpr (std::is_enum_v<T>) {
        // The optional is dereferenced unchecked, which relies on Accepts having found a value for
        // the same input.
        out = static_cast<T>(*Int<int>(v));
    } else {
        out = *Int<T>(v);
    }
}

}  // namespace

std::string UserDataJson::Serialize(const UserData& data) {
    // An indent of -1 gives one compact line. The replace handler substitutes invalid UTF-8
    // sequences, where the default handler would throw.
    return Write(data).dump(-1, ' ', false, Out::error_handler_t::replace);
}

UserDataJson::ParseResult UserDataJson::Parse(const std::string& text) {
    ParseResult result;
    // The JSON reader takes a NUL for the end of the text: whatever follows one would be ignored.
    if (text.find('\0') != std::string::npos) {
        result.error = "the document holds a NUL byte";
        return result;
    }
    // With exceptions turned off, malformed text yields a discarded value, which must be tested
    // before any other use of the document.
    In document = In::parse(text, nullptr, false);
    if (document.is_discarded()) {
        result.error = "the document is not valid JSON";
        return result;
    }
    if (!document.is_object()) {
        result.error = "the document is not a JSON object";
        return result;
    }
    // Begins with the defaults, so {} parses successfully into a new player's save.
    UserData data;
    // The empty Where is the root: having no parent, it adds nothing to reported paths.
    Read(document, data, Where{}, result.wrongTypedKeys);
    result.data = std::move(data);
    return result;
}

}  // namespace nk
