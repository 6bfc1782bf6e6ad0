/*
 * Fills a DateTime either from seconds, through the C library's local time zone, or from given
 * parts with a computed weekday, and builds date texts from its fields, looking names up by index.
 */
#include "toolkit/core/date_time.h"

#include "toolkit/core/format.h"
#include "toolkit/core/translate.h"

#include <ctime>

namespace tk {

static DateTime FromTm(const std::tm& tm)
{
	DateTime t;
	t.year = tm.tm_year + 1900;
	t.month = tm.tm_mon + 1;
	t.day = tm.tm_mday;
	t.hour = tm.tm_hour;
	t.minute = tm.tm_min;
	t.second = tm.tm_sec;
	t.weekday = tm.tm_wday;
	return t;
}

DateTime LocalDateTime(int64_t seconds)
{
	std::time_t s = static_cast<std::time_t>(seconds);
	std::tm tm{};
	// A time that cannot be converted gives the default date, Thursday 1 January 1970.
	if(!::localtime_r(&s, &tm))
		return DateTime();
	return FromTm(tm);
}

DateTime GetSysTime()
{
	return LocalDateTime(static_cast<int64_t>(std::time(nullptr)));
}

DateTime MakeDate(int year, int month, int day, int hour, int minute, int second)
{
	DateTime t;
	t.year = year;
	t.month = month;
	t.day = day;
	t.hour = hour;
	t.minute = minute;
	t.second = second;
	// Sakamoto's rule for the day of the week in the Gregorian calendar.
	static const int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
	// January and February count with the year before, so a leap day ends the counted year.
	int y = month < 3 ? year - 1 : year;
	// A month out of range borrows January's offset to stay inside the table; t.month keeps it
	// unchanged.
	int m = month >= 1 && month <= 12 ? month : 1;
	// For 5 December 2024: 2024 + 506 - 20 + 5 + 4 + 5 = 2524, remainder 4, Thursday. Adding 7
	// lifts a negative remainder into 0 to 6.
	t.weekday = ((y + y / 4 - y / 100 + y / 400 + offsets[m - 1] + day) % 7 + 7) % 7;
	return t;
}

std::string DayName(int weekday)
{
	static const char* names[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
	return weekday >= 0 && weekday < 7 ? t_(names[weekday]) : std::string();
}

std::string MonthName(int month)
{
	static const char* names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
	return month >= 1 && month <= 12 ? t_(names[month - 1]) : std::string();
}

std::string FormatWeekdayDate(const DateTime& t)
{
	return DayName(t.weekday) + " " + MonthName(t.month) + " " + Format("%02d %d", t.day, t.year);
}

std::string FormatMonthDayYear(const DateTime& t)
{
	return MonthName(t.month) + " " + Format("%d %d", t.day, t.year);
}

std::string FormatClock(const DateTime& t)
{
	return Format("%02d:%02d:%02d", t.hour, t.minute, t.second);
}

} // namespace tk
