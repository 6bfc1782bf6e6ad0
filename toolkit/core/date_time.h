#pragma once
// The current date and time, and the date texts the program writes. Weekday and month names
// pass through the translation lookup.
#include <cstdint>
#include <string>

namespace tk {

struct DateTime {
	int year = 1970;
	int month = 1;    // 1 to 12
	int day = 1;      // 1 to 31
	int hour = 0;
	int minute = 0;
	int second = 0;
	int weekday = 4;  // 0 Sunday to 6 Saturday
};

// The local time now, and the local time of `seconds` since 1970.
DateTime GetSysTime();
DateTime LocalDateTime(int64_t seconds);
// A date from its parts, with the weekday computed (no time-zone involved).
DateTime MakeDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

std::string DayName(int weekday);    // translated "Sunday" to "Saturday"
std::string MonthName(int month);    // translated "Jan" to "Dec"

// "Thursday Dec 05 2024": weekday, short month, two-digit day, year.
std::string FormatWeekdayDate(const DateTime& t);
// "Dec 5 2024": short month, day without leading zero, year.
std::string FormatMonthDayYear(const DateTime& t);
// "09:05:03": 24-hour clock, two digits each.
std::string FormatClock(const DateTime& t);

} // namespace tk
