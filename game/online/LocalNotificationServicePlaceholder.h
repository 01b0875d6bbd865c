#pragma once
#include "game/online/ILocalNotificationService.h"

namespace nk {

// Stands in until the service is built; does nothing.
class LocalNotificationServicePlaceholder final : public ILocalNotificationService {};

}  // namespace nk
