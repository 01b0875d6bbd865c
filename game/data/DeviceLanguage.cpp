/*
 * Turns a locale text into a SystemLanguage or a code in capitals. The whole text is first looked
 * up as a language name; failing that, its leading letters are taken as a code, and for Chinese
 * the rest of the text picks the variant. Current and IsoCode use the override when one is set and
 * otherwise parse what Locale finds in the setting or the environment. The override is the one
 * piece of state that changes between calls.
 */
#include "game/data/DeviceLanguage.h"

#include <cctype>
#include <iterator>
#include <map>

#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"

namespace nk {
namespace {

// Holds the override in a function-local static, built on first use, and returns a reference so
// that SetOverride writes the object that Current and IsoCode read. An empty optional means no
// override.
std::optional<SystemLanguage>& Override() {
    static std::optional<SystemLanguage> value;
    return value;
}

std::string Lower(std::string text) {
    // std::tolower is undefined for negative values other than EOF, and a plain char holding a
    // non-ASCII byte may be negative, hence the cast to unsigned char.
    for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

const std::map<std::string, SystemLanguage>& Codes() {
    using L = SystemLanguage;
    // Several codes share one value ("no", "nb" and "nn" are all Norwegian), so this map cannot be
    // inverted; CodeOf keeps its own table for the way back.
    static const std::map<std::string, SystemLanguage> codes{
        {"af", L::Afrikaans},     {"ar", L::Arabic},        {"eu", L::Basque},
        {"be", L::Belarusian},    {"bg", L::Bulgarian},     {"ca", L::Catalan},
        {"zh", L::Chinese},       {"cs", L::Czech},         {"da", L::Danish},
        {"nl", L::Dutch},         {"en", L::English},       {"et", L::Estonian},
        {"fo", L::Faroese},       {"fi", L::Finnish},       {"fr", L::French},
        {"de", L::German},        {"el", L::Greek},         {"he", L::Hebrew},
        {"iw", L::Hebrew},        {"hu", L::Hungarian},     {"is", L::Icelandic},
        {"id", L::Indonesian},    {"in", L::Indonesian},    {"it", L::Italian},
        {"ja", L::Japanese},      {"ko", L::Korean},        {"lv", L::Latvian},
        {"lt", L::Lithuanian},    {"no", L::Norwegian},     {"nb", L::Norwegian},
        {"nn", L::Norwegian},     {"pl", L::Polish},        {"pt", L::Portuguese},
        {"ro", L::Romanian},      {"ru", L::Russian},       {"sr", L::SerboCroatian},
        {"hr", L::SerboCroatian}, {"bs", L::SerboCroatian}, {"sh", L::SerboCroatian},
        {"sk", L::Slovak},        {"sl", L::Slovenian},     {"es", L::Spanish},
        {"sv", L::Swedish},       {"th", L::Thai},          {"tr", L::Turkish},
        {"uk", L::Ukrainian},     {"vi", L::Vietnamese},    {"hi", L::Hindi},
    };
    return codes;
}

const std::map<std::string, SystemLanguage>& Names() {
    using L = SystemLanguage;
    // Keys are lower case without spaces, so the text must go through Lower before the lookup.
    // "unknown" is an entry too: it counts as a match and ends the search.
    static const std::map<std::string, SystemLanguage> names{
        {"afrikaans", L::Afrikaans},
        {"arabic", L::Arabic},
        {"basque", L::Basque},
        {"belarusian", L::Belarusian},
        {"bulgarian", L::Bulgarian},
        {"catalan", L::Catalan},
        {"chinese", L::Chinese},
        {"czech", L::Czech},
        {"danish", L::Danish},
        {"dutch", L::Dutch},
        {"english", L::English},
        {"estonian", L::Estonian},
        {"faroese", L::Faroese},
        {"finnish", L::Finnish},
        {"french", L::French},
        {"german", L::German},
        {"greek", L::Greek},
        {"hebrew", L::Hebrew},
        {"hungarian", L::Hungarian},
        {"icelandic", L::Icelandic},
        {"indonesian", L::Indonesian},
        {"italian", L::Italian},
        {"japanese", L::Japanese},
        {"korean", L::Korean},
        {"latvian", L::Latvian},
        {"lithuanian", L::Lithuanian},
        {"norwegian", L::Norwegian},
        {"polish", L::Polish},
        {"portuguese", L::Portuguese},
        {"romanian", L::Romanian},
        {"russian", L::Russian},
        {"serbocroatian", L::SerboCroatian},
        {"slovak", L::Slovak},
        {"slovenian", L::Slovenian},
        {"spanish", L::Spanish},
        {"swedish", L::Swedish},
        {"thai", L::Thai},
        {"turkish", L::Turkish},
        {"ukrainian", L::Ukrainian},
        {"vietnamese", L::Vietnamese},
        {"chinesesimplified", L::ChineseSimplified},
        {"chinesetraditional", L::ChineseTraditional},
        {"hindi", L::Hindi},
        {"unknown", L::Unknown},
    };
    return names;
}

// Chinese is told apart by region or script: "zh_CN", "zh_TW", "zh-Hant".
SystemLanguage Chinese(const std::string& rest) {
    // The marks are found anywhere in the lowered rest, so "_TW.UTF-8" becomes "_tw.utf-8" and
    // matches "tw".
    std::string tag = Lower(rest);
    for (const char* traditional : {"tw", "hk", "mo", "hant"})
        if (tag.find(traditional) != std::string::npos) return SystemLanguage::ChineseTraditional;
    for (const char* simplified : {"cn", "sg", "hans"})
        if (tag.find(simplified) != std::string::npos) return SystemLanguage::ChineseSimplified;
    // A bare "zh", or one with a region not listed above, keeps the general value.
    return SystemLanguage::Chinese;
}

// ISO 639 codes by system-language value; Unknown has none.
const char* CodeOf(SystemLanguage language) {
    // The enum value is the index, so the order here must follow SystemLanguage exactly; "zh" is
    // repeated because the general, simplified and traditional values share it.
    static constexpr const char* codes[] = {
        "af", "ar", "eu", "be", "bg", "ca", "zh", "cs", "da", "nl", "en", "et", "fo", "fi", "fr",
        "de", "el", "he", "hu", "is", "id", "it", "ja", "ko", "lv", "lt", "no", "pl", "pt", "ro",
        "ru", "sh", "sk", "sl", "es", "sv", "th", "tr", "uk", "vi", "zh", "zh", "hi",
    };
    // Stops the build when the number of codes and the number of values before Unknown differ. It
    // cannot notice two codes in the wrong order.
    static_assert(std::size(codes) == static_cast<size_t>(SystemLanguage::Unknown));
    const auto index = static_cast<size_t>(language);
    // Unknown equals the table size and so gives null; callers must test for it before building a
    // string.
    return index < std::size(codes) ? codes[index] : nullptr;
}

// The language letters that open a locale: language[_territory][.codeset][@modifier], or a
// tag with "-"; end is where they stop.
std::string LanguagePart(const std::string& locale, size_t& end) {
    // The caller also gets the position of the rest: "pt_BR.UTF-8" gives "pt" with end at 2, and a
    // text that starts with no letter gives an empty string with end at 0.
    end = 0;
    while (end < locale.size() && std::isalpha(static_cast<unsigned char>(locale[end]))) ++end;
    return Lower(locale.substr(0, end));
}

std::string Upper(std::string text) {
    for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return text;
}

}  // namespace

SystemLanguage DeviceLanguage::FromLocale(const std::string& locale) {
    // Names go first because a word such as "German" would otherwise be read as a six-letter code
    // and rejected below.
    auto byName = Names().find(Lower(locale));
    if (byName != Names().end()) return byName->second;
    size_t end = 0;
    std::string code = LanguagePart(locale, end);
    // Language codes have two or three letters. This also turns away "C" (one letter), "POSIX"
    // (five) and the empty text.
    if (code.size() < 2 || code.size() > 3) return SystemLanguage::Unknown;
    if (code == "zh") return Chinese(locale.substr(end));
    auto found = Codes().find(code);
    return found == Codes().end() ? SystemLanguage::Unknown : found->second;
}

std::string DeviceLanguage::Locale() {
    std::string setting = Settings::GetString(SettingKey);
    if (!setting.empty()) return setting;
    // The first variable that is not empty decides, even if it names no language: with LC_ALL at
    // "C" and LANG at "ru_RU.UTF-8" the result is "C", which FromLocale reads as Unknown.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::string value = Platform::Env(name);
        if (!value.empty()) return value;  // "C" and "POSIX" name no language
    }
    return {};
}

SystemLanguage DeviceLanguage::Current() {
    if (Override()) return *Override();
    return FromLocale(Locale());
}

std::string DeviceLanguage::IsoCode() {
    // An override has no locale text behind it, so its code comes from the enum table; an override
    // of Unknown ends as kNoLanguageIso.
    if (Override()) {
        const char* code = CodeOf(*Override());
        return code ? Upper(code) : kNoLanguageIso;
    }
    return IsoCodeFromLocale(Locale());
}

std::string DeviceLanguage::IsoCodeFromLocale(const std::string& locale) {
    if (auto byName = Names().find(Lower(locale)); byName != Names().end()) {
        const char* code = CodeOf(byName->second);
        return code ? Upper(code) : kNoLanguageIso;
    }
    size_t end = 0;
    std::string code = LanguagePart(locale, end);
    // From here on the code is not checked against Codes, which is how a language without a
    // SystemLanguage value still gets its own code.
    if (code.size() < 2 || code.size() > 3) return kNoLanguageIso;
    // Old codes that the C library still accepts.
    if (code == "iw") code = "he";
    if (code == "in") code = "id";
    // "yi" is not in Codes, so FromLocale gives Unknown for this language while the code here is
    // "YI".
    if (code == "ji") code = "yi";
    return Upper(code);
}

// Passing std::nullopt removes the override and brings back the setting and environment lookup.
void DeviceLanguage::SetOverride(std::optional<SystemLanguage> language) {
    Override() = language;
}

}  // namespace nk
