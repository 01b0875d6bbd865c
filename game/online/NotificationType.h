#pragma once
#include <string_view>

namespace nk {

// What a local notification reminds of; its name is the notification's intent data.
enum class NotificationType { None = 0, AvailableBottle = 1, SimpleAds = 2 };

constexpr const char* NotificationTypeName(NotificationType type) {
    switch (type) {
        case NotificationType::AvailableBottle:
            return "AvailableBottle";
        case NotificationType::SimpleAds:
            return "SimpleAds";
        default:
            return "None";
    }
}

// Only the exact names of the two reminders count; anything else is None.
constexpr NotificationType NotificationTypeFromIntent(std::string_view intentData) {
    if (intentData == "AvailableBottle") return NotificationType::AvailableBottle;
    if (intentData == "SimpleAds") return NotificationType::SimpleAds;
    return NotificationType::None;
}

}  // namespace nk
