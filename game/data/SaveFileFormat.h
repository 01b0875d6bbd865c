#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace nk {

// The wrapper of the save file: one serialized string record (a 17-byte header, the string with its
// UTF-8 byte length as a 7-bit variable-length integer, the end byte 0x0B) around the JSON document.
class SaveFileFormat {
public:
    static std::string Wrap(std::string_view document);
    // The document, or empty with the reason in error. Checks every byte of the wrapper.
    static std::optional<std::string> Unwrap(std::string_view bytes, std::string& error);
};

}  // namespace nk
