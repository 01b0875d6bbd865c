#include "game/data/DeviceLanguage.h"

#include <cctype>
#include <map>

#include "engine/platform/Platform.h"

namespace nk {
namespace {

std::optional<SystemLanguage>& Override() {
    static std::optional<SystemLanguage> value;
    return value;
}

std::string Lower(std::string text) {
    for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

const std::map<std::string, SystemLanguage>& Codes() {
    using L = SystemLanguage;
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
    std::string tag = Lower(rest);
    for (const char* traditional : {"tw", "hk", "mo", "hant"})
        if (tag.find(traditional) != std::string::npos) return SystemLanguage::ChineseTraditional;
    for (const char* simplified : {"cn", "sg", "hans"})
        if (tag.find(simplified) != std::string::npos) return SystemLanguage::ChineseSimplified;
    return SystemLanguage::Chinese;
}

}  // namespace

SystemLanguage DeviceLanguage::FromLocale(const std::string& locale) {
    auto byName = Names().find(Lower(locale));
    if (byName != Names().end()) return byName->second;
    // language[_territory][.codeset][@modifier], or a tag with "-"
    size_t end = 0;
    while (end < locale.size() && std::isalpha(static_cast<unsigned char>(locale[end]))) ++end;
    std::string code = Lower(locale.substr(0, end));
    if (code.size() < 2 || code.size() > 3) return SystemLanguage::Unknown;
    if (code == "zh") return Chinese(locale.substr(end));
    auto found = Codes().find(code);
    return found == Codes().end() ? SystemLanguage::Unknown : found->second;
}

SystemLanguage DeviceLanguage::Current() {
    if (Override()) return *Override();
    std::string setting = Platform::Env(SettingName);
    if (!setting.empty()) return FromLocale(setting);
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::string value = Platform::Env(name);
        if (!value.empty()) return FromLocale(value);  // "C" and "POSIX" name no language
    }
    return SystemLanguage::Unknown;
}

void DeviceLanguage::SetOverride(std::optional<SystemLanguage> language) {
    Override() = language;
}

}  // namespace nk
