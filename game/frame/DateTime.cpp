/*
 * Converts between a count of whole seconds since 0001-01-01 and calendar fields. The factories
 * end in FromTotalSeconds, which holds the range check, while the date getters split the count
 * again through ToCivil on each call.
 */
#include "game/frame/DateTime.h"

#include <cstdio>
#include <stdexcept>

namespace nk {
namespace {
constexpr int64_t kMaxSeconds = 315537897599;  // 9999-12-31 23:59:59

// Days from 1970-01-01 of a civil date (the well-known era-based conversion).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the previous year, so a leap day falls last in the
    // shifted year.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Counts days from 1 March: 1970-01-01 gives 306, in year 369 of era 4, and the final sum
    // comes to 0.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}
}  // namespace

DateTime DateTime::FromTotalSeconds(int64_t totalSeconds) {
    if (totalSeconds < 0 || totalSeconds > kMaxSeconds)
        throw std::out_of_range("date-time out of range: " + std::to_string(totalSeconds) +
                                " s since 0001-01-01");
    return DateTime(totalSeconds);
}

DateTime DateTime::FromDate(int year, int month, int day, int hour, int minute, int second) {
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 59)
        throw std::out_of_range("invalid date-time");
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
                   kUnixEpochSeconds / kSecondsPerDay;
    // The year is not checked above; one outside 1 to 9999 fails in FromTotalSeconds.
    return FromTotalSeconds(days * kSecondsPerDay + hour * 3600 + minute * 60 + second);
}

DateTime::Civil DateTime::ToCivil() const {
    int64_t z = TotalDays() - kUnixEpochSeconds / kSecondsPerDay + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out of the day of the era, so that dividing by 365 gives the year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February go back to the following civil year, undoing the shift in
    // DaysFromCivil.
    return Civil{static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

int DateTime::Year() const {
    return ToCivil().year;
}
int DateTime::Month() const {
    return ToCivil().month;
}
int DateTime::Day() const {
    return ToCivil().day;
}

int DateTime::DayOfYear() const {
    // Days before each month in a common year; 2024-03-01 gives 59 + 1 + 1 = 61.
    static const int kBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    Civil c = ToCivil();
    return kBefore[c.month - 1] + c.day + (c.month > 2 && IsLeap(c.year) ? 1 : 0);
}

std::string DateTime::ToString() const {
    Civil c = ToCivil();
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, Hour(),
                  Minute(), Second());
    return buffer;
}

}  // namespace nk
