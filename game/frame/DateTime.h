#pragma once
#include <cstdint>
#include <string>

namespace nk {

// A calendar date and time of day in whole seconds, proleptic Gregorian, from 0001-01-01 00:00:00
// to 9999-12-31 23:59:59. It carries no time zone: the clock decides what it means.
class DateTime {
public:
    static constexpr int64_t kSecondsPerDay = 86400;
    // Seconds from 0001-01-01 to 1970-01-01.
    static constexpr int64_t kUnixEpochSeconds = 62135596800;

    constexpr DateTime() = default;
    // Throws std::out_of_range outside the supported years.
    static DateTime FromTotalSeconds(int64_t totalSeconds);
    static DateTime FromUnixSeconds(int64_t unixSeconds) {
        return FromTotalSeconds(kUnixEpochSeconds + unixSeconds);
    }
    static DateTime FromDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    // Whole seconds and whole days since 0001-01-01 00:00.
    constexpr int64_t TotalSeconds() const { return _seconds; }
    constexpr int64_t TotalDays() const { return _seconds / kSecondsPerDay; }
    int64_t UnixSeconds() const { return _seconds - kUnixEpochSeconds; }

    int Year() const;
    int Month() const;
    int Day() const;
    // 1 to 366.
    int DayOfYear() const;
    int Hour() const { return static_cast<int>(_seconds % kSecondsPerDay / 3600); }
    int Minute() const { return static_cast<int>(_seconds % 3600 / 60); }
    int Second() const { return static_cast<int>(_seconds % 60); }

    DateTime AddSeconds(int64_t seconds) const { return FromTotalSeconds(_seconds + seconds); }
    // "yyyy-MM-dd HH:mm:ss"
    std::string ToString() const;

    constexpr auto operator<=>(const DateTime&) const = default;

private:
    constexpr explicit DateTime(int64_t seconds) : _seconds(seconds) {}
    struct Civil {
        int year, month, day;
    };
    Civil ToCivil() const;

    int64_t _seconds = 0;
};

}  // namespace nk
