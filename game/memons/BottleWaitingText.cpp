/*
 * Passes a wait in seconds unchanged to the ExtensionsTime wait formatter.
 */
#include "game/memons/BottleWaitingText.h"

#include "game/frame/ExtensionsTime.h"

namespace nk {

std::string BottleWaitingText(int64_t remainingSeconds) {
    return ExtensionsTime::GetStringWaitFormat(remainingSeconds);
}

}  // namespace nk
