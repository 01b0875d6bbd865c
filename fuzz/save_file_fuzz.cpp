// The save file as the game reads it: the record wrapper, then the JSON document.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/data/SaveFileFormat.h"
#include "game/data/UserDataJson.h"

namespace {
// What loads must save and load back the same.
void CheckRoundTrip(const nk::UserData& data) {
    const std::string saved = nk::UserDataJson::Serialize(data);
    std::string error;
    auto document = nk::SaveFileFormat::Unwrap(nk::SaveFileFormat::Wrap(saved), error);
    if (!document || *document != saved) std::abort();
    auto again = nk::UserDataJson::Parse(*document);
    if (!again.data || !again.wrongTypedKeys.empty()) std::abort();
    if (nk::UserDataJson::Serialize(*again.data) != saved) std::abort();
}

void ReadDocument(const std::string& text) {
    auto parsed = nk::UserDataJson::Parse(text);
    if (parsed.data) {
        CheckRoundTrip(*parsed.data);
    } else if (parsed.error.empty()) {
        std::abort();  // a refusal always says why
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (auto document = nk::SaveFileFormat::Unwrap(bytes, error)) {
        ReadDocument(*document);
    } else if (error.empty()) {
        std::abort();
    }
    // The document alone too, so the fuzzer need not rebuild the wrapper to reach the JSON.
    ReadDocument(std::string(bytes));
    return 0;
}
