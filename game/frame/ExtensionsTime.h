#pragma once
#include <cstdint>
#include <string>

#include "game/frame/DateTime.h"

namespace nk {

class ExtensionsTime {
public:
    // "hh:mm:ss" of the day part: whole days are dropped (90000 s gives 01:00:00).
    static std::string GetStringTimeFormat(int64_t seconds);
    // "hh:mm:ss" of a wait: hours are not wrapped, and a wait already over reads 00:00:00.
    static std::string GetStringWaitFormat(int64_t seconds);
    // 0001-01-01 00:00 plus the seconds: the inverse of clock seconds.
    static DateTime GetDateTimeByTotalSeconds(int64_t totalSeconds) {
        return DateTime::FromTotalSeconds(totalSeconds);
    }
    // 1970-01-01 00:00 UTC plus the seconds.
    static DateTime GetDateTimeFromSecondsUtc(int64_t seconds) { return DateTime::FromUnixSeconds(seconds); }
    // Whole seconds from 0001-01-01 00:00.
    static int64_t TotalSeconds(const DateTime& dateTime) { return dateTime.TotalSeconds(); }
};

}  // namespace nk
