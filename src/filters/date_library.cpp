/*
 * Converts between calendar dates, day numbers counted from 30 December 1899, and fractional date
 * serials whose fraction is the time of day. It also formats them through a table of display codes
 * and reads typed or SQL-style date texts. DayNumberOf and SerialToDate map dates to day numbers
 * and back, and every other routine goes through them. SerialToFields divides a day stamp, clamps
 * the value, splits it into day and seconds, and has FieldsOfDay fill in the date and weekday.
 * FormatDateFields looks the code up in kFormatCodes, and FormatDateSerial adds relative day words
 * for codes beginning with 'r'. Besides constant tables there is no state: the current date is
 * read from the local clock on each call.
 */
#include "filters/date_library.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <ctime>

#include "common/format.h"
#include "filters/read_integer.h"

namespace kavelo {
namespace {

// SerialToDate adds this to a day number to get the Julian day number that the inverse formula
// starts from.
constexpr int kJulianDayOfSerialZero = 2415019;  // 30 December 1899
constexpr int kSecondsPerDay = 24 * 60 * 60;
// A larger value is a day stamp and is divided by kDayStampFactor before use: 450000000 becomes
// day 45000.
constexpr double kPlainValueLimit = 1000000.0;    // above: a day stamp (SerialToFields)
// Lower than kPlainValueLimit, so a value such as 200000 is divided to day 20 for the relative
// words but is read as a plain value by SerialToFields.
constexpr double kRelativeValueLimit = 100000.0;  // above: a day stamp (relative day words)
constexpr double kDayStampFactor = 10000.0;
// Any of these characters ends a number in ParseDateText, so "25/01/18", "25-01-18" and "25 01 18"
// read alike.
constexpr std::string_view kDateSeparators = ". /-,";

// Indexed by day_of_week with 0 for Sunday, as DayOfWeek and tm_wday count.
constexpr std::array<const char*, 7> kShortWeekdays = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
constexpr std::array<const char*, 7> kLongWeekdays = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                                                      "Donnerstag", "Freitag", "Samstag"};
// Both month tables are indexed by month - 1.
constexpr std::array<const char*, 12> kLongMonths = {"Januar",    "Februar", "Maerz",    "April",
                                                     "Mai",       "Juni",    "Juli",     "August",
                                                     "September", "Oktober", "November", "Dezember"};
constexpr std::array<const char*, 12> kShortMonths = {"Jan", "Feb", "Maerz", "Apr", "Mai", "Jun",
                                                      "Jul", "Aug", "Sept",  "Okt", "Nov", "Dez"};

// Fields may come from anywhere: an index out of range names nothing.
template <size_t N>
const char* NameAt(const std::array<const char*, N>& names, int index) {
    // An index out of range gives an empty name instead of reading past the array: month 0 gives
    // index -1 and "".
    return index >= 0 && index < static_cast<int>(N) ? names[static_cast<size_t>(index)] : "";
}

// For a positive divisor the result always lies in 0 to divisor - 1. FloorMod(-1, 7) is 6 where %
// would give -1, which matters for day numbers before day 0.
int FloorMod(long long value, int divisor) {
    const long long r = value % divisor;
    return static_cast<int>(r < 0 ? r + divisor : r);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// 2000 is a leap year, 1900 is not.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int month, int year) {
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1 to 12; IsValidDate checks it before calling, so the table is never
    // indexed outside.
    return month == 2 && IsLeapYear(year) ? 29 : kDays[static_cast<size_t>(month - 1)];
}

std::tm LocalTimeNow(std::chrono::system_clock::time_point now) {
    // localtime_r writes into the caller's struct rather than the shared buffer that
    // std::localtime returns.
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

// tm_year counts from 1900.
int CurrentLocalYear() { return LocalTimeNow(std::chrono::system_clock::now()).tm_year + 1900; }

// ---- Format codes -------------------------------------------------------------------------------

int TwoDigitYear(const DateFields& f) { return f.year % 100; }
// Months 1 to 3 give quarter 1 and 10 to 12 give quarter 4: (11 - 1) / 3 + 1 = 4.
int Quarter(const DateFields& f) { return (f.month - 1) / 3 + 1; }
int WeekOf(const DateFields& f) { return CalendarWeek(f.day, f.month, f.year); }
const char* ShortWeekday(const DateFields& f) { return NameAt(kShortWeekdays, f.day_of_week); }
const char* ShortMonth(const DateFields& f) { return NameAt(kShortMonths, f.month - 1); }
const char* LongMonth(const DateFields& f) { return NameAt(kLongMonths, f.month - 1); }

// The time rounded to the nearest minute; the hour may reach 24.
struct RoundedTime {
    int hour;
    int minute;
};

RoundedTime RoundToMinute(const DateFields& f) {
    // Only more than 30 seconds rounds up: 08:14:30 stays 08:14, and 08:14:31 becomes 08:15.
    RoundedTime t{f.hour, f.minute + (f.second > 30 ? 1 : 0)};
    // 23:59:45 carries to hour 24. FormatTimeOnly then prints 24:00; only
    // FormatWeekdayDateRoundedTime moves such a time to the next day.
    if (t.minute >= 60) {
        t.minute -= 60;
        ++t.hour;
    }
    return t;
}

std::string FormatTimeOnly(const char* pattern, const DateFields& f) {
    const RoundedTime t = RoundToMinute(f);
    return FormatText(pattern, t.hour, t.minute);
}

// "ddd, dd.mm.yy hh:nn" shows the rounded time with the date it falls on, so
// 23:59:45 on New Year's Eve becomes the first of January with its weekday.
std::string FormatWeekdayDateRoundedTime(const DateFields& f) {
    RoundedTime t = RoundToMinute(f);
    CalendarDate date{f.day, f.month, f.year};
    int weekday = f.day_of_week;
    if (t.hour > 23) {
        t.hour -= 24;
        // Going through the day number handles month and year ends: the day after 31.12.2023 comes
        // back as 1.1.2024, with its weekday recomputed.
        const int next_day = DayNumberOf(f.day, f.month, f.year) + 1;
        date = SerialToDate(next_day);
        weekday = DayOfWeek(next_day);
    }
    // A date in 1900 is a time stored without its day.
    if (date.year == 1900) return FormatText("%.2i:%.2i", t.hour, t.minute);
    // Two blanks separate date and time, as in the "ddd, dd.mm.yy hh:nn:ss" code.
    return FormatText("%s, %.2i.%.2i.%.2i  %.2i:%.2i", NameAt(kShortWeekdays, weekday), date.day, date.month,
                      date.year % 100, t.hour, t.minute);
}

std::string FormatTimeWithSeconds(const DateFields& f) {
    // Seconds are printed as stored, not rounded.
    return FormatText("%.2i:%.2i:%.2i", f.hour, f.minute, f.second);
}

using FormatFunction = std::string (*)(const DateFields&);

// Codes are matched by exact text in FormatDateFields; the first equal entry wins.
struct FormatCode {
    std::string_view code;
    FormatFunction format;
};

// Every code Kavelo knows; "hh" alone is not one of them.
// clang-format off
const FormatCode kFormatCodes[] = {
    {"dd", [](const DateFields& f) { return FormatText("%.2i", f.day); }},
    {"dd.mm.yy", [](const DateFields& f) {
        // TwoDigitYear keeps year % 100, and %.2i pads it, so 2005 prints as "05".
        return FormatText("%.2i.%.2i.%.2i", f.day, f.month, TwoDigitYear(f)); }},
    {"dd.mm.yyyy", [](const DateFields& f) { return FormatText("%.2i.%.2i.%i", f.day, f.month, f.year); }},
    {"dd.mm.", [](const DateFields& f) { return FormatText("%.2i.%.2i.", f.day, f.month); }},
    {"dd.mm.yy hh:nn", [](const DateFields& f) {
        return FormatText("%.2i.%.2i.%.2i %.2i:%.2i", f.day, f.month, TwoDigitYear(f), f.hour, f.minute); }},
    {"dd.mm.yyyy hh:nn", [](const DateFields& f) {
        return FormatText("%.2i.%.2i.%i %.2i:%.2i", f.day, f.month, f.year, f.hour, f.minute); }},
    {"dd.mm. hh:nn", [](const DateFields& f) {
        return FormatText("%.2i.%.2i. %.2i:%.2i", f.day, f.month, f.hour, f.minute); }},
    {"dd-mm-yy hh:nn:ss", [](const DateFields& f) {
        return FormatText("%.2i-%.2i-%.2i %.2i:%.2i:%.2i", f.day, f.month, TwoDigitYear(f), f.hour, f.minute,
                          f.second); }},
    {"dddd", [](const DateFields& f) { return std::string(ShortWeekday(f)); }},
    {"ddd, dd.mm.yy", [](const DateFields& f) {
        return FormatText("%s, %.2i.%.2i.%.2i", ShortWeekday(f), f.day, f.month, TwoDigitYear(f)); }},
    {"ddd, dd.mm.yyyy", [](const DateFields& f) {
        return FormatText("%s, %.2i.%.2i.%i", ShortWeekday(f), f.day, f.month, f.year); }},
    {"ddd, dd.mm.", [](const DateFields& f) {
        return FormatText("%s, %.2i.%.2i.", ShortWeekday(f), f.day, f.month); }},
    {"ddd, dd.mm.yy hh:nn", FormatWeekdayDateRoundedTime},
    {"ddd, dd.mm. hh:nn:ss", [](const DateFields& f) {
        return FormatText("%s, %.2i.%.2i %.2i:%.2i:%.2i", ShortWeekday(f), f.day, f.month, f.hour, f.minute,
                          f.second); }},
    {"ddd, dd.mm.yy hh:nn:ss", [](const DateFields& f) {
        return FormatText("%s, %.2i.%.2i.%.2i  %.2i:%.2i:%.2i", ShortWeekday(f), f.day, f.month,
                          TwoDigitYear(f), f.hour, f.minute, f.second); }},
    {"hhnn", [](const DateFields& f) { return FormatTimeOnly("%.2i:%.2i", f); }},
    {"hh:nn", [](const DateFields& f) { return FormatTimeOnly("%.2i:%.2i", f); }},
    {"hh:nn ' Uhr'", [](const DateFields& f) { return FormatTimeOnly("%.2i:%.2i Uhr", f); }},
    {"hhnnss", FormatTimeWithSeconds},
    {"hh:nn:ss", FormatTimeWithSeconds},
    {"mm", [](const DateFields& f) { return FormatText("%.2i", f.month); }},
    {"mm yyyy", [](const DateFields& f) { return FormatText("%.2i %i", f.month, f.year); }},
    {"mmm", [](const DateFields& f) { return std::string(ShortMonth(f)); }},
    {"mmmm", [](const DateFields& f) { return std::string(LongMonth(f)); }},
    {"mmm yyyy", [](const DateFields& f) { return FormatText("%s %i", ShortMonth(f), f.year); }},
    {"mmmm yyyy", [](const DateFields& f) { return FormatText("%s %i", LongMonth(f), f.year); }},
    {"mmm yy", [](const DateFields& f) { return FormatText("%s %.2i", ShortMonth(f), TwoDigitYear(f)); }},
    {"mmmm yy", [](const DateFields& f) { return FormatText("%s %.2i", LongMonth(f), TwoDigitYear(f)); }},
    {"qq", [](const DateFields& f) { return FormatText("%i. Quartal", Quarter(f)); }},
    {"ww", [](const DateFields& f) { return FormatText("KW %.2i", WeekOf(f)); }},
    {"ww / yyyy", [](const DateFields& f) { return FormatText("KW %.2i / %i", WeekOf(f), f.year); }},
    {"yy", [](const DateFields& f) { return FormatText("%.2i", TwoDigitYear(f)); }},
    {"yyyy", [](const DateFields& f) { return FormatText("%i", f.year); }},
    {"yyyy-mm-dd", [](const DateFields& f) { return FormatText("%.4i-%.2i-%.2i", f.year, f.month, f.day); }},
    {"yyyy-mm-dd hh:nn", [](const DateFields& f) {
        return FormatText("%.4i-%.2i-%.2i %.2i:%.2i", f.year, f.month, f.day, f.hour, f.minute); }},
    {"yyyy-mm-dd hh:nn:ss", [](const DateFields& f) {
        return FormatText("%.4i-%.2i-%.2i %.2i:%.2i:%.2i", f.year, f.month, f.day, f.hour, f.minute,
                          f.second); }},
    {"yyyymmdd hhnn", [](const DateFields& f) {
        return FormatText("%.4i%.2i%.2i  %.2i%.2i", f.year, f.month, f.day, f.hour, f.minute); }},
    {"yyyymmdd hhnnss", [](const DateFields& f) {
        return FormatText("%.4i%.2i%.2i  %.2i%.2i%.2i", f.year, f.month, f.day, f.hour, f.minute,
                          f.second); }},
    {"yyyy ww", [](const DateFields& f) { return FormatText("%i / %.2i", f.year, WeekOf(f)); }},
    {"yyyy / kw", [](const DateFields& f) { return FormatText("%i / KW %.2i", f.year, WeekOf(f)); }},
    {"yyyy / mm", [](const DateFields& f) { return FormatText("%.4i / %.2i", f.year, f.month); }},
    {"yyyy / qq", [](const DateFields& f) {
        return FormatText("%.4i / %i. Quartal", f.year, Quarter(f)); }},
    {"'KW 'ww", [](const DateFields& f) { return FormatText("%i / KW %.2i", f.year, WeekOf(f)); }},
    {"'KW'", [](const DateFields& f) { return FormatText("KW %.2i", WeekOf(f)); }},
    // A quoted SQL date and an MS Access date literal.
    {"'yyyy-mm-dd'", [](const DateFields& f) {
        return FormatText("'%.4i-%.2i-%.2i'", f.year, f.month, f.day); }},
    {"#mm/dd/yyyy#", [](const DateFields& f) {
        return FormatText("#%.2i/%.2i/%.4i#", f.month, f.day, f.year); }},
};
// clang-format on

// Any five-character code of the "d" family with "d" third ("ddd, ") names the long weekday.
bool IsLongWeekdayCode(std::string_view format) {
    // Checked before the table in FormatDateFields, so such a code never reaches kFormatCodes.
    // "dddd" has four characters and gets the short weekday from the table.
    return format.size() == 5 && format[0] == 'd' && format[2] == 'd';
}

// ---- Reading typed dates ------------------------------------------------------------------------

struct TypedNumber {
    long long value = 0;
    size_t end = 0;     // position after the number
    size_t digits = 0;  // digits as typed, leading zeros included
};

TypedNumber ReadTypedNumber(std::string_view text, size_t start) {
    // read.length is how many characters ReadInteger consumed; the digits among them are counted
    // so that leading zeros still count as typed.
    const ReadIntegerResult read = ReadInteger(text.substr(start), false);
    const std::string_view consumed = text.substr(start, read.length);
    return {read.value, start + read.length,
            static_cast<size_t>(std::count_if(consumed.begin(), consumed.end(), IsDigit))};
}

// Only a year typed with one or two digits is short for a year of 2000 or 1900.
long long ExpandTypedYear(const TypedNumber& year) {
    // "18" becomes 2018, "45" becomes 1945, and "018" has three digits and stays year 18.
    if (year.digits > 2 || year.value < 0) return year.value;
    return year.value < 30 ? 2000 + year.value : 1900 + year.value;
}

// Gives -1 for any field out of range or an impossible date such as 31.04.2018, otherwise the day
// number.
int DayNumberIfValid(long long day, long long month, long long year) {
    // Checked before narrowing, so that a huge typed number cannot wrap into a valid one.
    if (day < 1 || day > 31 || month < 1 || month > 12 || year < 1 || year > 9999) return -1;
    // After the range check every value fits in int.
    const int d = static_cast<int>(day);
    const int m = static_cast<int>(month);
    const int y = static_cast<int>(year);
    return IsValidDate(d, m, y) ? DayNumberOf(d, m, y) : -1;
}

// Reads exactly `count` digits at `pos`.
std::optional<int> ReadFixedDigits(std::string_view text, size_t& pos, size_t count) {
    // On failure pos is left where it was; it only advances when all digits are read.
    if (pos + count > text.size()) return std::nullopt;
    int value = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (!IsDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    pos += count;
    return value;
}

// Consumes the character only when it is there, so optional parts can be probed.
bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

// "HH:MM", "HH:MM:SS" or "HH:MM:SS.fff" from `pos` to the end of the text.
bool ReadSqlTime(std::string_view text, size_t pos, DateFields& fields) {
    // The hour needs exactly two digits: "8:30" is refused.
    const auto hour = ReadFixedDigits(text, pos, 2);
    if (!hour || !Expect(text, pos, ':')) return false;
    const auto minute = ReadFixedDigits(text, pos, 2);
    if (!minute) return false;
    // A time without seconds reads as second 0.
    std::optional<int> second = 0;
    int milliseconds = 0;
    if (Expect(text, pos, ':')) {
        second = ReadFixedDigits(text, pos, 2);
        if (!second) return false;
        if (Expect(text, pos, '.')) {
            // Fractions of a second are kept to the millisecond and not rounded, as SQLite's strftime does.
            const size_t first = pos;
            // The scale falls 100, 10, 1 and then 0, so ".5" gives 500 ms and ".123456" gives 123,
            // because the digits after the third add nothing.
            for (int scale = 100; pos < text.size() && IsDigit(text[pos]); ++pos, scale /= 10) {
                milliseconds += (text[pos] - '0') * scale;
            }
            // A "." with no digit after it refuses the whole time.
            if (pos == first) return false;
        }
    }
    // Trailing text also refuses the time, and so does hour 24.
    if (pos != text.size() || *hour > 23 || *minute > 59 || *second > 59) return false;
    fields.hour = static_cast<uint16_t>(*hour);
    fields.minute = static_cast<uint16_t>(*minute);
    fields.second = static_cast<uint16_t>(*second);
    fields.milliseconds = static_cast<uint16_t>(milliseconds);
    return true;
}

// The last second of a day as a fraction.
constexpr double kLastSecondOfDay = static_cast<double>(kSecondsPerDay - 1) / kSecondsPerDay;

// Keeps every later conversion to whole numbers defined; NaN counts as day 0.
double ClampToSupportedYears(double value) {
    // std::clamp would pass NaN through, since every comparison with it is false.
    if (std::isnan(value)) return 0;
    // The range reaches just under a day beyond each supported day, so every time on the first and
    // last supported day survives the clamp.
    return std::clamp(value, kFirstSupportedDay - kLastSecondOfDay, kLastSupportedDay + kLastSecondOfDay);
}

DateFields FieldsOfDay(int day_number) {
    // Only the date and the weekday are set; the time fields keep their DateFields defaults.
    const CalendarDate date = SerialToDate(day_number);
    DateFields fields;
    fields.year = static_cast<uint16_t>(date.year);
    fields.month = static_cast<uint16_t>(date.month);
    fields.day = static_cast<uint16_t>(date.day);
    fields.day_of_week = static_cast<uint16_t>(DayOfWeek(day_number));
    return fields;
}

}  // namespace

int DateToSerial(int day, int month, int year) {
    // Day 0 means no date and gives serial 0.
    if (day == 0) return 0;
    // Years below 30 become 20xx and years 30 to 99 become 19xx: 25 gives 2025 and 95 gives 1995.
    // Unlike ExpandTypedYear, this cannot tell a typed "0025" from "25".
    if (year < 30) {
        year += 2000;
    } else if (year < 100) {
        year += 1900;
    }
    return DayNumberOf(day, month, year);
}

int DayNumberOf(int day, int month, int year) {
    // The Julian day number (Fliegel and Van Flandern) less that of 30 December 1899; the
    // divisions and the remainder truncate towards zero as the formula requires.
    const long long m = month - 14;
    const long long y = year + m / 12;
    // 30.12.1899 gives 0 and 1.1.1900 gives 2; the constant -2447094 is the formula's -32075 less
    // kJulianDayOfSerialZero.
    return static_cast<int>((y + 4800) * 1461 / 4 + ((m % 12) * 367 + 4404) / 12 + day -
                            ((y + 4900) / 100) * 3 / 4 - 2447094);
}

CalendarDate SerialToDate(int day_number) {
    // Fliegel and Van Flandern's inverse, from the Julian day number.
    long long l = static_cast<long long>(day_number) + kJulianDayOfSerialZero + 68569;
    const long long n = 4 * l / 146097;
    l -= (146097 * n + 3) / 4;
    const long long i = 4000 * (l + 1) / 1461001;
    l = l - 1461 * i / 4 + 31;
    const long long j = 80 * l / 2447;
    const long long day = l - 2447 * j / 80;
    l = j / 11;
    const long long month = j + 2 - 12 * l;
    const long long year = 100 * (n - 49) + i + l;
    return {static_cast<int>(day), static_cast<int>(month), static_cast<int>(year)};
}

int DayOfWeek(int day_number) {
    // Day 1 was a Sunday.
    return FloorMod(static_cast<long long>(day_number) - 1, 7);
}

bool IsValidDate(int day, int month, int year) {
    // Year and month are checked before DaysInMonth, which relies on a month of 1 to 12.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(month, year);
}

bool IsInSupportedYears(DateSerial value) {
    // The same day-stamp division as SerialToFields, applied before the bounds are checked.
    if (value > kPlainValueLimit) value /= kDayStampFactor;
    // NaN and infinity fail here; the bounds let in any time on the first and last supported day.
    return std::isfinite(value) && value > kFirstSupportedDay - 1.0 && value < kLastSupportedDay + 1.0;
}

DateFields SerialToFields(DateSerial value) {
    if (value > kPlainValueLimit) value /= kDayStampFactor;
    value = ClampToSupportedYears(value);

    // As in OLE automation dates, the whole part is the day and the fraction the time whatever the
    // sign: -1.25 is 29 December 1899, 06:00.
    const double whole_day = std::trunc(value);
    // std::trunc rounds towards zero, and fabs makes the time the size of the fraction, whatever
    // the sign.
    int day_number = static_cast<int>(whole_day);
    // Rounding the whole time to seconds before splitting it keeps 08:30:00 from showing as 08:29:59.
    long long seconds = std::llround(std::fabs(value - whole_day) * kSecondsPerDay);
    // A fraction within half a second of a whole day, such as 0.999999, rounds to 86400 seconds;
    // the day is carried so the time reads 00:00:00 of the next day.
    if (seconds >= kSecondsPerDay) {
        seconds -= kSecondsPerDay;
        ++day_number;
    }
    DateFields fields = FieldsOfDay(day_number);
    fields.hour = static_cast<uint16_t>(seconds / 3600);
    fields.minute = static_cast<uint16_t>(seconds / 60 % 60);
    fields.second = static_cast<uint16_t>(seconds % 60);
    return fields;
}

int CalendarWeek(int day, int month, int year) {
    int a = DayNumberOf(day, month, year);
    for (int week_year = year;; --week_year) {
        // S is the Saturday on or before 1 January (day 0 was a Saturday).
        const int j = DayNumberOf(1, 1, week_year);
        // j_mod runs from 0 for Saturday to 6 for Friday, because day 0 was a Saturday.
        const int j_mod = FloorMod(j, 7);
        const int s = j - j_mod;
        // Whole part of (a - S) / 7 + k with k = -0.2 when 1 January is a Friday and 0.8 otherwise,
        // in whole numbers: (5 (a - S) + 35 k) / 35, where a - S is never negative.
        const int k35 = j_mod == 6 ? -7 : 28;
        // For 1 January 2021, a Friday, this gives (5 * 6 - 7) / 35 = 0. The loop then takes 31
        // December 2020: 1 January 2020 was a Wednesday, so a - S = 369 and (1845 + 28) / 35 = 53.
        const int week = (5 * (a - s) + k35) / 35;
        if (week != 0) return week;
        // The first days of January that belong to the last week of the year before.
        a -= 1;
    }
}

std::string FormatDateFields(std::string_view format, const DateFields& fields) {
    // The long weekday comes before the table lookup, since such a code has no table row.
    if (IsLongWeekdayCode(format)) return NameAt(kLongWeekdays, fields.day_of_week);
    for (const FormatCode& code : kFormatCodes) {
        if (code.code == format) return code.format(fields);
    }
    // An unknown code gives this text rather than an empty string.
    return "unknown Format";
}

std::string FormatDateFields(std::string_view format) {
    const auto now = std::chrono::system_clock::now();
    const std::tm local = LocalTimeNow(now);
    // The fraction of a second does not depend on the time zone, so it can be taken from the clock
    // count directly.
    const auto since_second = now.time_since_epoch() % std::chrono::seconds(1);
    DateFields fields;
    fields.year = static_cast<uint16_t>(local.tm_year + 1900);
    fields.month = static_cast<uint16_t>(local.tm_mon + 1);
    fields.day_of_week = static_cast<uint16_t>(local.tm_wday);
    fields.day = static_cast<uint16_t>(local.tm_mday);
    fields.hour = static_cast<uint16_t>(local.tm_hour);
    fields.minute = static_cast<uint16_t>(local.tm_min);
    fields.second = static_cast<uint16_t>(local.tm_sec);
    fields.milliseconds =
        static_cast<uint16_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since_second).count());
    return FormatDateFields(format, fields);
}

std::string FormatDateSerial(std::string_view format, DateSerial value) {
    // Serial 0 is no date and shows as empty text, whatever the format.
    if (value == 0) return {};
    // Only a code beginning with 'r' gives relative words. An empty code goes to FormatDateFields
    // and comes back as "unknown Format".
    if (format.empty() || format[0] != 'r') return FormatDateFields(format, SerialToFields(value));

    const double plain = ClampToSupportedYears(value > kRelativeValueLimit ? value / kDayStampFactor : value);
    // Only the day part counts, so yesterday at 18:00 gives d = -1 and "gestern", and d = 3 gives
    // "in 3 Tagen".
    const long long d = static_cast<long long>(std::trunc(plain)) - TodaySerial();
    if (d == 0) return "heute";
    if (d == 1) return "morgen";
    if (d == -1) return "gestern";
    if (d > 1) return FormatText("in %lli Tagen", d);
    return FormatText("vor %lli Tagen", -d);
}

// Returns 0 for an empty text, -1 for a text that is not a date, and otherwise the day number.
int ParseDateText(std::string_view text) {
    if (text.empty()) return 0;
    if (!IsDigit(text[0])) {
        // A leading weekday or word: "Do, 25.01.18".
        const size_t blank = text.find(' ');
        // A word with nothing after a blank cannot hold a date.
        if (blank == std::string_view::npos) return -1;
        text.remove_prefix(blank + 1);
    }

    const TypedNumber first = ReadTypedNumber(text, 0);
    // A first number that reads as 0 refuses the text.
    if (first.value == 0) return -1;
    size_t separator = text.find_first_of(kDateSeparators, first.end);
    if (separator == std::string_view::npos) {
        // A lone number is read only as a year from 1900 to 2100, meaning 1 January of it: "2018"
        // gives 1.1.2018, and "25" gives -1.
        return first.value >= 1900 && first.value <= 2100 ? DayNumberIfValid(1, 1, first.value) : -1;
    }

    const TypedNumber second = ReadTypedNumber(text, separator + 1);
    if (second.value == 0) return -1;
    TypedNumber third;
    separator = text.find_first_of(kDateSeparators, second.end);
    // With no separator after the month, third keeps its value of 0.
    if (separator != std::string_view::npos) third = ReadTypedNumber(text, separator + 1);

    // "25.01." and "25.01" read as 25 January of the current local year.
    if (third.value == 0) return DayNumberIfValid(first.value, second.value, CurrentLocalYear());
    // A first number written with four digits is a year: "2018-01-25", "0001-01-01".
    if (first.digits >= 4) return DayNumberIfValid(third.value, second.value, first.value);
    // "25.01.18" is 25 January 2018, while "1.1.1925" keeps its four-digit year.
    return DayNumberIfValid(first.value, second.value, ExpandTypedYear(third));
}

// Accepts "YYYY-MM-DD", optionally followed by ' ' or 'T' and a time, or a time alone; anything
// else gives std::nullopt.
std::optional<DateFields> ParseSqlDateText(std::string_view text) {
    size_t pos = 0;
    const auto year = ReadFixedDigits(text, pos, 4);
    if (!year) {
        // A time alone is a time on day 0, as a day number's fraction would be.
        DateFields fields = FieldsOfDay(0);
        if (!ReadSqlTime(text, 0, fields)) return std::nullopt;
        return fields;
    }
    if (!Expect(text, pos, '-')) return std::nullopt;
    const auto month = ReadFixedDigits(text, pos, 2);
    if (!month || !Expect(text, pos, '-')) return std::nullopt;
    const auto day = ReadFixedDigits(text, pos, 2);
    if (!day || !IsValidDate(*day, *month, *year)) return std::nullopt;

    DateFields fields = FieldsOfDay(DayNumberOf(*day, *month, *year));
    if (pos == text.size()) return fields;
    // "2018-01-25T08:30" and "2018-01-25 08:30:00.5" both read.
    if (text[pos] != ' ' && text[pos] != 'T') return std::nullopt;
    if (!ReadSqlTime(text, pos + 1, fields)) return std::nullopt;
    return fields;
}

int TodaySerial() {
    // The local calendar date is used, so the result changes at local midnight.
    const std::tm local = LocalTimeNow(std::chrono::system_clock::now());
    return DayNumberOf(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
}

}  // namespace kavelo
