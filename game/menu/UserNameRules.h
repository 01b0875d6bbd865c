#pragma once
#include <optional>
#include <string>

namespace nk {

// What a user name may be: it shows on other players' leaderboards, so it is checked before it
// is kept.
class UserNameRules {
public:
    static constexpr int MaxCharacters = 16;
    static constexpr int EmptyTextId = 272;
    static constexpr int TooLongTextId = 273;
    static constexpr int ControlCharactersTextId = 274;

    // The name without spaces at its ends.
    static std::string Trim(const std::string& name);
    // The text id of what is wrong with the (trimmed) name, or nullopt when it may be kept:
    // empty, longer than MaxCharacters, or holding control characters or broken UTF-8.
    static std::optional<int> Check(const std::string& name);
};

}  // namespace nk
