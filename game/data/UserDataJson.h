#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/data/UserData.h"

namespace nk {

// The save document: compact JSON, keys in declaration order.
class UserDataJson {
public:
    // Never throws: invalid UTF-8 in a string is replaced.
    static std::string Serialize(const UserData& data);

    struct ParseResult {
        std::optional<UserData> data;             // empty when the text is not a JSON object
        std::string error;                        // why it is empty
        std::vector<std::string> wrongTypedKeys;  // keys that were read as missing
    };
    // Missing keys keep their defaults; a key of the wrong type counts as missing; unknown keys are ignored.
    static ParseResult Parse(const std::string& text);
};

}  // namespace nk
