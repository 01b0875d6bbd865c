#pragma once
#include <cstdint>
#include <string>

namespace nk {

// A bottle's remaining wait as "hh:mm:ss" with every whole hour kept ("27:05:09" past a day; the
// day-part format of ExtensionsTime would show "03:05:09"). A wait that is over shows "00:00:00".
std::string BottleWaitingText(int64_t remainingSeconds);

}  // namespace nk
