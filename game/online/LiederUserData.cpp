/*
 * Turns a leaderboard row into compact JSON text and back, accepting absent fields but refusing
 * fields of the wrong type.
 */
#include "game/online/LiederUserData.h"

#include <nlohmann/json.hpp>

namespace nk {

std::string LiederUserData::ToJson() const {
    // ordered_json keeps insertion order; the plain json type would sort the keys and put Count
    // before UserName.
    nlohmann::ordered_json row;
    row["UserName"] = UserName;
    row["Count"] = Count;
    // The replace handler swaps invalid UTF-8 in a user name for the replacement character, where
    // the default handler would throw.
    return row.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<LiederUserData> LiederUserData::FromJson(const std::string& text) {
    // With exceptions turned off, malformed text gives a discarded value, which fails the object
    // check below.
    auto row = nlohmann::json::parse(text, nullptr, false);
    if (!row.is_object()) return std::nullopt;
    LiederUserData data;
    if (auto it = row.find("UserName"); it != row.end()) {
        if (!it->is_string()) return std::nullopt;
        data.UserName = it->get<std::string>();
    }
    if (auto it = row.find("Count"); it != row.end()) {
        // A number with a fraction part, such as 12.0, is refused; an absent Count stays 0.
        if (!it->is_number_integer()) return std::nullopt;
        data.Count = it->get<int64_t>();
    }
    return data;
}

}  // namespace nk
