#pragma once

namespace nk {

// Local notifications.
class ILocalNotificationService {
public:
    virtual ~ILocalNotificationService() = default;
};

}  // namespace nk
