#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace nk {

// One leaderboard row as the database keeps it: {"UserName":"...","Count":N}, in that order.
struct LiederUserData {
    std::string UserName;
    int64_t Count = 0;

    std::string ToJson() const;
    // Nullopt when the text is not such an object (a row someone else wrote badly).
    static std::optional<LiederUserData> FromJson(const std::string& json);
    bool operator==(const LiederUserData&) const = default;
};

}  // namespace nk
