/*
 * Holds the two audio switches of the user data, both on by default.
 */
#pragma once

namespace nk {

struct SettingsUserData {
    bool IsActiveSounds = true;
    bool IsActiveMusic = true;
    bool operator==(const SettingsUserData&) const = default;
};

}  // namespace nk
