#pragma once
// The date library every date shown or typed by Kavelo passes through.
//
// Dates are day numbers (`DateSerial`) counted from 30 December 1899 (day 0,
// which also stands for a missing date); the time of day is the fraction. Where
// a whole number is needed a value is stored as a day stamp, day number x 10,000.
// The library formats dates by short codes ("dd.mm.yy", "yyyy / kw", "mmmm"...)
// with German month and weekday words, writes relative day words ("heute",
// "vor 3 Tagen") and reads typed date text.
//
//   FormatDateSerial("ddd, dd.mm.yyyy", 43125.5)  -> "Do, 25.01.2018"
//   ParseDateText("25.01.18")                     -> 43125
//
// Supported years are 1 to 9999.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kavelo {

// Day number with the time of day as fraction (6 hours = 0.25).
using DateSerial = double;

// A broken-down date and time.
struct DateFields {
    uint16_t year = 0;
    uint16_t month = 0;        // 1-12
    uint16_t day_of_week = 0;  // 0 Sunday ... 6 Saturday
    uint16_t day = 0;          // 1-31
    uint16_t hour = 0;
    uint16_t minute = 0;
    uint16_t second = 0;
    uint16_t milliseconds = 0;
};

struct CalendarDate {
    int day = 0;
    int month = 0;
    int year = 0;
};

// Day numbers of 1 January 0001 and 31 December 9999.
constexpr int kFirstSupportedDay = -693593;
constexpr int kLastSupportedDay = 2958465;

// Day number of a date; day 0 gives 0. A year below 30 counts as 2000 + year,
// one from 30 to 99 as 1900 + year.
int DateToSerial(int day, int month, int year);

// Day number of a date taken as written (year 18 is the year 18).
int DayNumberOf(int day, int month, int year);

// The calendar date of a day number; the exact inverse of DayNumberOf.
CalendarDate SerialToDate(int day_number);

// 0 Sunday ... 6 Saturday, for day numbers before 1900 too.
int DayOfWeek(int day_number);

// True for a date that exists in a supported year (31.02. does not).
bool IsValidDate(int day, int month, int year);

// True for a finite plain value or day stamp (above 1,000,000) that lies in the
// supported years, so that SerialToFields takes it as it is.
bool IsInSupportedYears(DateSerial value);

// A plain value or a day stamp (above 1,000,000) broken down; the time is
// rounded to whole seconds. As in OLE automation dates the fraction is the time
// for negative values too (-1.25 is 29 December 1899, 06:00). Values outside
// the supported years are clamped.
DateFields SerialToFields(DateSerial value);

// Week number 1 to 53, weeks beginning on Monday: the ISO 8601 week, except
// that the last days of December that ISO counts as week 1 give week 53.
int CalendarWeek(int day, int month, int year);

// The fields written by a format code such as "dd.mm.yyyy"; "unknown Format"
// for a code Kavelo does not know.
std::string FormatDateFields(std::string_view format, const DateFields& fields);
// The same for the current local date and time.
std::string FormatDateFields(std::string_view format);

// A value written by a format code: 0 gives an empty text, a code beginning
// with "r" a relative day word ("heute", "morgen", "in 3 Tagen"...).
std::string FormatDateSerial(std::string_view format, DateSerial value);

// The day number of typed date text ("25.01.18", "2018-01-25", "Do, 25.01.18",
// "2018", "25.01" for the current year): 0 for an empty text, -1 when the text
// is not a date that exists.
int ParseDateText(std::string_view text);

// A date text as SQLite writes it: "YYYY-MM-DD", optionally followed by a blank
// or "T" and "HH:MM", "HH:MM:SS" or "HH:MM:SS.fff". Nothing when the text has
// another form or names a date or time that does not exist.
std::optional<DateFields> ParseSqlDateText(std::string_view text);

// Today's day number in local time, without the time of day.
int TodaySerial();

}  // namespace kavelo
