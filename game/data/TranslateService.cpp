/*
 * Turns the language files into lists of texts and looks texts up by id in the language saved in
 * the user data. The constructor parses every listed language once; lookups read LangId afresh on
 * each call, so a language change shows at the next lookup without parsing again. Both ways of
 * picking a language end in ChangeLanguage, which stores it, saves and then raises
 * ChangedLanguage. FirstStartInitCurrentLanguage replaces a LangId of -1 or of an unlisted
 * language, for which lookups give empty texts.
 */
#include "game/data/TranslateService.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/data/DeviceLanguage.h"

namespace nk {
namespace {

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

// Byte length of the white-space character at pos (ASCII controls, NEL and the Unicode space
// separators, as a regular expression's \s reads them), or 0.
size_t WhiteSpaceAt(const std::string& s, size_t pos) {
    if (pos >= s.size()) return 0;
    // Reading past the end gives 0, which matches none of the bytes tested below, so a character
    // cut off by the end of the string counts as no white space.
    auto byte = [&](size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0u; };
    unsigned char c = byte(pos);
    if (c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r') return 1;
    if (c == 0xC2 && (byte(pos + 1) == 0x85 || byte(pos + 1) == 0xA0)) return 2;  // NEL, no-break space
    if (c == 0xE1 && byte(pos + 1) == 0x9A && byte(pos + 2) == 0x80) return 3;    // ogham space
    if (c == 0xE2 && byte(pos + 1) == 0x80) {
        unsigned char d = byte(pos + 2);
        // These third bytes stand for U+2000 to U+200A, the line and paragraph separators U+2028
        // and U+2029, and the narrow no-break space U+202F.
        if ((d >= 0x80 && d <= 0x8A) || d == 0xA8 || d == 0xA9 || d == 0xAF) return 3;
    }
    if (c == 0xE2 && byte(pos + 1) == 0x81 && byte(pos + 2) == 0x9F) return 3;  // medium maths space
    if (c == 0xE3 && byte(pos + 1) == 0x80 && byte(pos + 2) == 0x80) return 3;  // ideographic space
    return 0;
}

// Every non-overlapping "digits, full stop, one white space" group, left to right.
std::string RemoveNumberPrefixes(const std::string& line) {
    std::string out;
    out.reserve(line.size());
    size_t i = 0;
    while (i < line.size()) {
        if (!IsDigit(line[i])) {
            out.push_back(line[i++]);
            continue;
        }
        size_t end = i;
        while (end < line.size() && IsDigit(line[end])) ++end;
        // In "12. Door" end is 2 and space is 1, so i moves to 4 and "Door" remains. In "3.5" a
        // digit follows the full stop, so space is 0 and the number is kept.
        size_t space = end < line.size() && line[end] == '.' ? WhiteSpaceAt(line, end + 1) : 0;
        if (space > 0) {
            i = end + 1 + space;
        } else {
            out.append(line, i, end - i);
            i = end;
        }
    }
    return out;
}

}  // namespace

std::vector<std::string> TranslateService::ParseTexts(const std::string& textAsset) {
    std::vector<std::string> texts;
    size_t start = 0;
    while (true) {
        size_t end = textAsset.find('\n', start);
        std::string piece =
            textAsset.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Blank lines are kept as empty texts because an id is the position of a line, not the
        // number printed in it; dropping one would shift every later id. "A\nB\n" gives three
        // texts, the last one empty.
        texts.push_back(RemoveNumberPrefixes(piece));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return texts;
}

std::string TranslateService::FillPlaceholders(std::string text, const std::vector<std::string>& args) {
    for (const auto& arg : args) {
        // "* of *" with the arguments 3 and 5 becomes "3 of *" and then "3 of 5". With too few
        // arguments the remaining stars stay in the text.
        size_t star = text.find('*');
        if (star == std::string::npos) break;  // surplus arguments change nothing
        text.replace(star, 1, arg);
    }
    return text;
}

TranslateService::TranslateService(TranslateServiceData translateServiceData,
                                   std::shared_ptr<ILoadSaveService> loadSaveService)
    : _data(std::move(translateServiceData)), _loadSaveService(std::move(loadSaveService)) {
    // Reads _data because the parameter has already been moved from. If a language is listed
    // twice, the texts of the later entry replace the earlier ones.
    for (const auto& language : _data.LanguageDatas)
        _texts[language.SystemLanguage] = ParseTexts(language.TextTranslate);
}

std::string TranslateService::GetTranslate(int id) const {
    int language = _loadSaveService->UserData().LangId;
    auto found = _texts.find(static_cast<SystemLanguage>(language));
    bool known = found != _texts.end();
    // Ids count from 1, so id 1 is element 0 and the last valid id equals the number of texts. The
    // test for id >= 1 comes first, so the cast to size_t never sees a negative number.
    if (known && id >= 1 && static_cast<size_t>(id) <= found->second.size()) return found->second[id - 1];
    // An unlisted language or an id without its line: show nothing rather than fail the window.
    if (_reportedMissing.insert({language, id}).second) {
        if (known)
            Log::Error(
                Str("no text ", id, " in language ", language, " (it has ", found->second.size(), ")"));
        else
            Log::Error(Str("text ", id, " asked for in language ", language, ", which is not loaded"));
    }
    return {};
}

std::string TranslateService::GetTranslateWithArguments(int id, const std::vector<std::string>& args) const {
    return FillPlaceholders(GetTranslate(id), args);
}

std::string TranslateService::GetTranslateWithArguments(int id, const std::vector<int>& args) const {
    std::vector<std::string> texts;
    texts.reserve(args.size());
    for (int value : args) texts.push_back(std::to_string(value));
    return GetTranslateWithArguments(id, texts);
}

// Translates the description only; IdName plays no part here, so a caller that wants the name must
// ask for that id itself.
std::string TranslateService::GetTranslate(const TranslateObjectData& translateObjectData) const {
    return GetTranslateWithArguments(translateObjectData.IdDescription, translateObjectData.IdsValues);
}

SystemLanguage TranslateService::CurrentLanguage() const {
    return static_cast<SystemLanguage>(_loadSaveService->UserData().LangId);
}

void TranslateService::SetLanguageByPositionInData(int position) {
    if (position < 0 || static_cast<size_t>(position) >= _data.LanguageDatas.size()) {
        Log::Error(Str("no language at position ", position, " of ", _data.LanguageDatas.size()));
        return;
    }
    ChangeLanguage(_data.LanguageDatas[position].SystemLanguage);
}

// Returns -1 when the saved language is not in the list, so check the result before using it as an
// index.
int TranslateService::GetPositionCurrentLanguageInData() const {
    SystemLanguage current = CurrentLanguage();
    for (size_t i = 0; i < _data.LanguageDatas.size(); ++i)
        if (_data.LanguageDatas[i].SystemLanguage == current) return static_cast<int>(i);
    return -1;
}

// A LangId of -1 means that no language has been chosen yet, and only then is the device language
// considered. A saved language that is no longer listed goes straight to English. A saved language
// that is still listed is left alone, with no save and no event.
void TranslateService::FirstStartInitCurrentLanguage() {
    if (_loadSaveService->UserData().LangId == -1) {
        SystemLanguage device = DeviceLanguage::Current();
        ChangeLanguage(IsListed(device) ? device : SystemLanguage::English);
        return;
    }
    if (!IsListed(CurrentLanguage())) ChangeLanguage(SystemLanguage::English);
}

void TranslateService::ChangeLanguage(SystemLanguage language) {
    // LangId must be set before the event is raised, so that a listener calling GetTranslate
    // already gets the new language. Choosing the current language again still saves and raises
    // the event.
    _loadSaveService->UserData().LangId = static_cast<int>(language);
    _loadSaveService->Save();
    ChangedLanguage.Raise(language);
}

bool TranslateService::IsListed(SystemLanguage language) const {
    return std::any_of(_data.LanguageDatas.begin(), _data.LanguageDatas.end(),
                       [&](const LanguageData& d) { return d.SystemLanguage == language; });
}

}  // namespace nk
