// The language files: the list of languages (JSON naming each text asset) and a text asset.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "game/data/TranslateService.h"
#include "game/data/TranslateServiceData.h"

namespace {
using namespace nk;

// Gives the service a place for its user data in memory alone; saving and loading do nothing, so
// no file is touched.
class MemorySave final : public ILoadSaveService {
public:
    nk::UserData& UserData() override { return _data; }
    void SetUserData(nk::UserData d) override { _data = std::move(d); }
    void Save() override {}
    void Load() override {}
    void Enable() override {}
    void Disable() override {}

private:
    nk::UserData _data;
};

void ReadLanguageList(const std::string& text) {
    try {
        // Only runtime_error and types derived from it count as a refusal; another exception
        // escapes and ends the run as a failure.
        TranslateServiceData::FromJson(text, "fuzz.json");
    } catch (const std::runtime_error&) {
        // the refusal it documents, naming the asset
    }
}

void ReadTextAsset(const std::string& text) {
    auto texts = TranslateService::ParseTexts(text);
    // Expects one text per line, starting at 1: empty input gives one text, and "a\n" gives two,
    // the last one empty.
    size_t lines = 1;
    for (char c : text) lines += c == '\n';
    if (texts.size() != lines) std::abort();

    TranslateServiceData data;
    data.LanguageDatas.push_back(LanguageData{text, SystemLanguage::English, "English"});
    auto save = std::make_shared<MemorySave>();
    save->UserData().LangId = static_cast<int>(SystemLanguage::English);
    TranslateService service(std::move(data), save);
    // Ids start at 1, so id 1 must match texts[0]; the cap of 64 bounds the work per input.
    for (int id = 1; id <= static_cast<int>(texts.size()) && id <= 64; ++id) {
        if (service.GetTranslate(id) != texts[static_cast<size_t>(id - 1)]) std::abort();
        // The result is dropped, since this call only has to return without throwing or crashing.
        service.GetTranslateWithArguments(id, std::vector<std::string>{"*", "1. ", text.substr(0, 8)});
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ReadLanguageList(text);
    ReadTextAsset(text);
    return 0;
}
