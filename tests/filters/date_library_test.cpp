/*
 * Tests a date library that counts days from 30 December 1899 as day 0, stores the time of day as
 * the fraction of a serial value, and also accepts a "day stamp" of ten thousand times that value.
 * The tests start with day numbers, weekdays and date validity. They go on to splitting serials
 * into DateFields and to calendar weeks. The last tests cover format codes with German names and
 * the parsing of typed and SQLite date texts. The helpers Fields and Serial build expected values
 * with DayNumberOf and DayOfWeek, so later tests rely on the earlier tests of those functions.
 * Tests that use TodaySerial compare against the current day, not fixed numbers.
 */
#include "filters/date_library.h"

#include <gtest/gtest.h>

#include <string>

namespace kavelo {
namespace {

// Serial of 25 January 2018. DayOfWeek gives 4 for it, since 0 is Sunday.
constexpr int kThursday25Jan2018 = 43125;

// Builds expected fields and takes the weekday from DayOfWeek, so it agrees with SerialToFields
// only while DayOfWeek is right. Designated initializers must follow DateFields' declaration
// order, and omitted members such as milliseconds are zero-initialized.
DateFields Fields(int day, int month, int year, int hour, int minute, int second) {
    const int day_number = DayNumberOf(day, month, year);
    return {.year = static_cast<uint16_t>(year),
            .month = static_cast<uint16_t>(month),
            .day_of_week = static_cast<uint16_t>(DayOfWeek(day_number)),
            .day = static_cast<uint16_t>(day),
            .hour = static_cast<uint16_t>(hour),
            .minute = static_cast<uint16_t>(minute),
            .second = static_cast<uint16_t>(second)};
}

DateSerial Serial(int day, int month, int year, int hour, int minute, int second) {
    // Adds the time as a fraction of 86400 seconds, e.g. 14:07:09 is 50829 s, giving 43125 +
    // 0.58830 for 25 January 2018.
    return DayNumberOf(day, month, year) + (hour * 3600 + minute * 60 + second) / 86400.0;
}

// Puts every compared field into one string so a failing EXPECT_EQ shows them all at once.
// Milliseconds are left out and are checked on their own.
std::string Describe(const DateFields& f) {
    return std::to_string(f.year) + "-" + std::to_string(f.month) + "-" + std::to_string(f.day) + " " +
           std::to_string(f.hour) + ":" + std::to_string(f.minute) + ":" + std::to_string(f.second) + " wd" +
           std::to_string(f.day_of_week);
}

// Gives the year that ParseDateText fills in when a text has no year or a zero year.
int CurrentYear() { return SerialToDate(TodaySerial()).year; }

TEST(DateLibrary, DayNumbersCountFrom30December1899) {
    struct Case {
        int day, month, year, expected;
    };
    // 1 March 1900 is 61 because 1 January 1900 is 2, plus 31 January days and 28 February days.
    // So 1900 gets no 29 February.
    const Case cases[] = {
        {30, 12, 1899, 0},
        {31, 12, 1899, 1},
        {1, 1, 1900, 2},
        {25, 1, 2018, 43125},
        {1, 3, 1900, 61},
        {29, 2, 2000, 36585},
        {1, 1, 1, kFirstSupportedDay},
        {31, 12, 9999, kLastSupportedDay},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DayNumberOf(c.day, c.month, c.year), c.expected)
            << c.day << "." << c.month << "." << c.year;
        // DateToSerial reads years below 100 as short ones.
        if (c.year >= 100) {
            EXPECT_EQ(DateToSerial(c.day, c.month, c.year), c.expected) << c.day << "." << c.month;
        }
    }
}

// Short years 0 to 29 become 2000 to 2029, and 30 to 99 become 1930 to 1999, as the 29 and 30
// cases show.
TEST(DateLibrary, DateToSerialExpandsTwoDigitYears) {
    EXPECT_EQ(DateToSerial(25, 1, 18), kThursday25Jan2018);
    EXPECT_EQ(DateToSerial(1, 1, 45), DayNumberOf(1, 1, 1945));
    EXPECT_EQ(DateToSerial(1, 1, 29), DayNumberOf(1, 1, 2029));
    EXPECT_EQ(DateToSerial(1, 1, 30), DayNumberOf(1, 1, 1930));
    EXPECT_EQ(DateToSerial(0, 5, 2018), 0);  // day 0 is a missing date
}

// Walks every supported day once. Each day must be valid and map back to its number. It must also
// be either the next day of the same month or the first of a month, so a skipped or repeated day
// fails. ASSERT stops at the first failure instead of printing millions of messages.
TEST(DateLibrary, SerialToDateInvertsEveryDayOfTheSupportedYears) {
    CalendarDate previous = SerialToDate(kFirstSupportedDay);
    ASSERT_EQ(previous.year, 1);
    for (int n = kFirstSupportedDay + 1; n <= kLastSupportedDay; ++n) {
        const CalendarDate date = SerialToDate(n);
        ASSERT_TRUE(IsValidDate(date.day, date.month, date.year)) << n;
        ASSERT_EQ(DayNumberOf(date.day, date.month, date.year), n);
        const bool next_in_month = date.day == previous.day + 1 && date.month == previous.month;
        ASSERT_TRUE(next_in_month || date.day == 1) << n;
        previous = date;
    }
    EXPECT_EQ(previous.year, 9999);
}

// Plain % in C++ keeps the sign, so -1 % 7 is -1. The results must still lie in 0 to 6, e.g. -6
// gives 0, a Sunday.
TEST(DateLibrary, DayOfWeekIsNeverNegative) {
    struct Case {
        int day_number, expected;
    };
    const Case cases[] = {
        {1, 0},                                                     // 31 December 1899, a Sunday
        {0, 6},                                                     // Saturday
        {-1, 5},                                                    // before day 0 too
        {-6, 0}, {kThursday25Jan2018, 4}, {kFirstSupportedDay, 1},  // 1 January 0001 was a Monday
    };
    for (const Case& c : cases) EXPECT_EQ(DayOfWeek(c.day_number), c.expected) << c.day_number;
}

// Follows the Gregorian rule: 2000 is divisible by 400 and is a leap year, while 1900 is divisible
// by 100 only and is not. Years outside 1 to 9999 are rejected.
TEST(DateLibrary, IsValidDateKnowsMonthLengthsAndLeapYears) {
    EXPECT_TRUE(IsValidDate(29, 2, 2000));
    EXPECT_TRUE(IsValidDate(29, 2, 2020));
    EXPECT_FALSE(IsValidDate(29, 2, 1900));
    EXPECT_FALSE(IsValidDate(29, 2, 2019));
    EXPECT_FALSE(IsValidDate(31, 4, 2018));
    EXPECT_FALSE(IsValidDate(31, 2, 2018));
    EXPECT_FALSE(IsValidDate(0, 1, 2018));
    EXPECT_FALSE(IsValidDate(1, 13, 2018));
    EXPECT_FALSE(IsValidDate(1, 1, 0));
    EXPECT_FALSE(IsValidDate(1, 1, 10000));
}

TEST(DateLibrary, SerialToFieldsSplitsDayAndTime) {
    struct Case {
        DateSerial value;
        DateFields expected;
    };
    // 431251250.0 lies above the supported day range and is read as the stamp 43125.125, i.e.
    // 03:00. 1000000.0 lies inside the range and stays a day number.
    const Case cases[] = {
        {Serial(25, 1, 2018, 14, 7, 9), Fields(25, 1, 2018, 14, 7, 9)},
        {kThursday25Jan2018 + 0.25, Fields(25, 1, 2018, 6, 0, 0)},
        // 08:30:00 stored a little below its exact value must not become 08:29:59.
        {43125.35416666666, Fields(25, 1, 2018, 8, 30, 0)},
        {43125.354166666664, Fields(25, 1, 2018, 8, 30, 0)},
        // The last half second of a day carries into the next one.
        {kThursday25Jan2018 + 86399.6 / 86400, Fields(26, 1, 2018, 0, 0, 0)},
        {Serial(31, 12, 2018, 23, 59, 59) + 0.6 / 86400, Fields(1, 1, 2019, 0, 0, 0)},
        // A day stamp: the value times 10,000.
        {431251250.0, Fields(25, 1, 2018, 3, 0, 0)},
        {1000000.0,
         Fields(SerialToDate(1000000).day, SerialToDate(1000000).month, SerialToDate(1000000).year, 0, 0, 0)},
        // Negative values keep their fraction as the time of day.
        {-1.25, Fields(29, 12, 1899, 6, 0, 0)},
        {0, Fields(30, 12, 1899, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        const DateFields actual = SerialToFields(c.value);
        EXPECT_EQ(Describe(actual), Describe(c.expected)) << std::to_string(c.value);
    }
}

// Values far outside are clamped to year 9999 or 1 instead of failing. IsInSupportedYears still
// accepts a fraction on the last day and day stamps.
TEST(DateLibrary, SerialToFieldsClampsValuesOutsideTheSupportedYears) {
    EXPECT_EQ(SerialToFields(1e300).year, 9999);
    EXPECT_EQ(SerialToFields(-1e300).year, 1);
    EXPECT_FALSE(IsInSupportedYears(1e300));
    EXPECT_FALSE(IsInSupportedYears(kFirstSupportedDay - 1.0));
    EXPECT_TRUE(IsInSupportedYears(kLastSupportedDay + 0.5));
    EXPECT_TRUE(IsInSupportedYears(kThursday25Jan2018 * 10000.0));
}

TEST(DateLibrary, CalendarWeekOfKnownDays) {
    struct Case {
        int day, month, year, expected;
    };
    // Matches ISO 8601 weeks except that late December days in ISO week 1 of the next year are
    // given as 53. 1 January 2021 gives 53 because 2020 had 53 weeks.
    const Case cases[] = {
        {1, 1, 2016, 53},                        // a Friday: last week of 2015
        {1, 1, 2017, 52},                        // a Sunday
        {1, 1, 2018, 1},                         // a Monday
        {25, 1, 2018, 4},   {31, 12, 2018, 53},  // ISO says week 1 of 2019
        {28, 12, 2020, 53}, {1, 1, 2021, 53},    // a Friday after a year of 53 weeks
        {1, 1, 1800, 1},                         // a Wednesday, long before day 0
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CalendarWeek(c.day, c.month, c.year), c.expected)
            << c.day << "." << c.month << "." << c.year;
    }
}

// ISO 8601 week of a date, with week 1 of the next year written as 53.
int ExpectedWeek(int day_number) {
    const CalendarDate date = SerialToDate(day_number);
    // Maps Sunday 0 to ISO 7 and Monday 1 to ISO 1: (0 + 6) % 7 + 1 is 7.
    const int iso_weekday = (DayOfWeek(day_number) + 6) % 7 + 1;  // Monday 1 ... Sunday 7
    const int ordinal = day_number - DayNumberOf(1, 1, date.year) + 1;
    const auto weeks_in_year = [](int year) {
        const int jan1 = (DayOfWeek(DayNumberOf(1, 1, year)) + 6) % 7 + 1;
        const bool leap = IsValidDate(29, 2, year);
        // A year has 53 ISO weeks when it starts on a Thursday, or when it is a leap year starting
        // on a Wednesday.
        return jan1 == 4 || (leap && jan1 == 3) ? 53 : 52;
    };
    // For 25 January 2018, the ordinal is 25 and the weekday Thursday 4, so (25 - 4 + 10) / 7 is
    // 4.
    const int week = (ordinal - iso_weekday + 10) / 7;
    // Week 0 is the last week of the year before, which is 52 or 53.
    if (week < 1) return weeks_in_year(date.year - 1);
    // 31 December 2018, a Monday with ordinal 365, gives 374 / 7 = 53. 2018 starts on a Monday and
    // has 52 weeks, so this is ISO week 1 of 2019, written 53.
    if (week > weeks_in_year(date.year)) return 53;
    return week;
}

TEST(DateLibrary, CalendarWeekFollowsIsoWeeksOverManyYears) {
    // The spans include 1800 and 1900, century years without 29 February, and days before day 0.
    const int ranges[][2] = {{1790, 1810}, {1890, 1910}, {1995, 2045}};
    for (const auto& range : ranges) {
        for (int n = DayNumberOf(1, 1, range[0]); n <= DayNumberOf(31, 12, range[1]); ++n) {
            const CalendarDate date = SerialToDate(n);
            ASSERT_EQ(CalendarWeek(date.day, date.month, date.year), ExpectedWeek(n))
                << date.day << "." << date.month << "." << date.year;
        }
    }
}

TEST(DateLibrary, FormatDateFieldsWritesEveryCode) {
    const DateFields thursday = Fields(25, 1, 2018, 14, 7, 9);
    struct Case {
        const char* code;
        const char* expected;
    };
    // Each code is a whole name with a fixed output, not a mix of tokens, so "hh", "dd.mm" and the
    // empty code give "unknown Format". Outputs must match exactly, double blanks included.
    const Case cases[] = {
        {"dd", "25"},
        {"dd.mm.yy", "25.01.18"},
        {"dd.mm.yyyy", "25.01.2018"},
        {"dd.mm.", "25.01."},
        {"dd.mm.yy hh:nn", "25.01.18 14:07"},
        {"dd.mm.yyyy hh:nn", "25.01.2018 14:07"},
        {"dd.mm. hh:nn", "25.01. 14:07"},
        {"dd-mm-yy hh:nn:ss", "25-01-18 14:07:09"},
        {"dddd", "Do"},
        {"ddd, ", "Donnerstag"},
        {"dddxx", "Donnerstag"},
        {"ddd, dd.mm.yy", "Do, 25.01.18"},
        {"ddd, dd.mm.yyyy", "Do, 25.01.2018"},
        {"ddd, dd.mm.", "Do, 25.01."},
        {"ddd, dd.mm.yy hh:nn", "Do, 25.01.18  14:07"},
        {"ddd, dd.mm. hh:nn:ss", "Do, 25.01 14:07:09"},
        {"ddd, dd.mm.yy hh:nn:ss", "Do, 25.01.18  14:07:09"},
        {"hhnn", "14:07"},
        {"hh:nn", "14:07"},
        {"hh:nn ' Uhr'", "14:07 Uhr"},
        {"hhnnss", "14:07:09"},
        {"hh:nn:ss", "14:07:09"},
        {"mm", "01"},
        {"mm yyyy", "01 2018"},
        {"mmm", "Jan"},
        {"mmmm", "Januar"},
        {"mmm yyyy", "Jan 2018"},
        {"mmmm yyyy", "Januar 2018"},
        {"mmm yy", "Jan 18"},
        {"mmmm yy", "Januar 18"},
        {"qq", "1. Quartal"},
        {"ww", "KW 04"},
        {"ww / yyyy", "KW 04 / 2018"},
        {"yy", "18"},
        {"yyyy", "2018"},
        {"yyyy-mm-dd", "2018-01-25"},
        {"yyyy-mm-dd hh:nn", "2018-01-25 14:07"},
        {"yyyy-mm-dd hh:nn:ss", "2018-01-25 14:07:09"},
        {"yyyymmdd hhnn", "20180125  1407"},
        {"yyyymmdd hhnnss", "20180125  140709"},
        {"yyyy ww", "2018 / 04"},
        {"yyyy / kw", "2018 / KW 04"},
        {"yyyy / mm", "2018 / 01"},
        {"yyyy / qq", "2018 / 1. Quartal"},
        {"'KW 'ww", "2018 / KW 04"},
        {"'KW'", "KW 04"},
        {"'yyyy-mm-dd'", "'2018-01-25'"},
        {"#mm/dd/yyyy#", "#01/25/2018#"},
        {"xyz", "unknown Format"},
        {"hh", "unknown Format"},
        {"", "unknown Format"},
        {"dd.mm", "unknown Format"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatDateFields(c.code, thursday), c.expected) << c.code;
}

TEST(DateLibrary, FormatDateFieldsNamesEveryMonthAndWeekday) {
    const char* const long_months[] = {"Januar", "Februar", "Maerz",     "April",   "Mai",      "Juni",
                                       "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    const char* const short_months[] = {"Jan", "Feb", "Maerz", "Apr", "Mai", "Jun",
                                        "Jul", "Aug", "Sept",  "Okt", "Nov", "Dez"};
    // The quarter is (month - 1) / 3 + 1, e.g. April gives 3 / 3 + 1 = 2.
    for (int month = 1; month <= 12; ++month) {
        const DateFields first = Fields(1, month, 2018, 0, 0, 0);
        EXPECT_EQ(FormatDateFields("mmmm", first), long_months[month - 1]);
        EXPECT_EQ(FormatDateFields("mmm", first), short_months[month - 1]);
        EXPECT_EQ(FormatDateFields("qq", first), std::to_string((month - 1) / 3 + 1) + ". Quartal");
    }
    // 21 January 2018 was a Sunday.
    const char* const long_days[] = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                                     "Donnerstag", "Freitag", "Samstag"};
    const char* const short_days[] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    for (int weekday = 0; weekday < 7; ++weekday) {
        // 21 to 27 January 2018 run from Sunday to Saturday, so weekday also indexes day_of_week
        // order.
        const DateFields day = Fields(21 + weekday, 1, 2018, 0, 0, 0);
        EXPECT_EQ(FormatDateFields("ddd, ", day), long_days[weekday]);
        EXPECT_EQ(FormatDateFields("dddd", day), short_days[weekday]);
    }
}

TEST(DateLibrary, MinuteRoundingCarriesOnlyWhereTheCodeSaysSo) {
    struct Case {
        DateFields fields;
        const char* code;
        const char* expected;
    };
    const DateFields new_years_eve = Fields(31, 12, 2016, 23, 59, 45);
    // Only the bare time codes and "ddd, dd.mm.yy hh:nn" round to the nearest minute, and 30
    // seconds stay down. Bare time codes show 23:59:45 as 24:00, while the weekday code carries
    // into 1 January 2017 and its Sunday.
    const Case cases[] = {
        {new_years_eve, "ddd, dd.mm.yy hh:nn", "So, 01.01.17  00:00"},
        {new_years_eve, "hh:nn", "24:00"},
        {new_years_eve, "hhnn", "24:00"},
        {new_years_eve, "hh:nn ' Uhr'", "24:00 Uhr"},
        {new_years_eve, "dd.mm.yyyy hh:nn", "31.12.2016 23:59"},  // not rounded
        {new_years_eve, "hh:nn:ss", "23:59:45"},
        {Fields(28, 2, 2018, 23, 59, 31), "ddd, dd.mm.yy hh:nn", "Do, 01.03.18  00:00"},
        {Fields(25, 1, 2018, 14, 7, 30), "hh:nn", "14:07"},  // 30 seconds stay
        {Fields(25, 1, 2018, 14, 7, 31), "hh:nn", "14:08"},
        {Fields(25, 1, 2018, 14, 59, 50), "hh:nn", "15:00"},
        {Fields(25, 1, 2018, 14, 59, 50), "ddd, dd.mm.yy hh:nn", "Do, 25.01.18  15:00"},
        // A date in 1900 is a time without its day.
        {Fields(1, 1, 1900, 12, 0, 0), "ddd, dd.mm.yy hh:nn", "12:00"},
        {Fields(31, 12, 1900, 8, 15, 0), "ddd, dd.mm.yy hh:nn", "08:15"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatDateFields(c.code, c.fields), c.expected) << c.code;
}

TEST(DateLibrary, FormatDateFieldsWithoutFieldsShowsNow) {
    // Compares only the date part so seconds passing between the two calls do not matter.
    EXPECT_EQ(FormatDateFields("yyyy-mm-dd"), FormatDateSerial("yyyy-mm-dd", TodaySerial()));
}

TEST(DateLibrary, FormatDateSerialWritesRelativeDayWords) {
    // An int, so today + 1.0 and the like are whole days before a fraction or the ×10,000 stamp is
    // applied.
    const int today = TodaySerial();
    struct Case {
        DateSerial value;
        const char* expected;
    };
    // The time of day is ignored (today + 0.75 is still "heute") and day stamps are read as days.
    // A zero value gives an empty string.
    const Case cases[] = {
        {static_cast<DateSerial>(today), "heute"},
        {today + 0.75, "heute"},
        {today + 1.0, "morgen"},
        {(today + 1.0) * 10000, "morgen"},  // a day stamp
        {today - 1.0, "gestern"},
        {today + 5.0, "in 5 Tagen"},
        {today - 3.0, "vor 3 Tagen"},
        {(today - 3.0) * 10000, "vor 3 Tagen"},
        {0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDateSerial("r", c.value), c.expected) << std::to_string(c.value);
    // "rel" gives the same words as "r".
    EXPECT_EQ(FormatDateSerial("rel", today + 2.0), "in 2 Tagen");
}

TEST(DateLibrary, FormatDateSerialFormatsOtherCodesByFields) {
    EXPECT_EQ(FormatDateSerial("ddd, dd.mm.yyyy", kThursday25Jan2018 + 0.5), "Do, 25.01.2018");
    EXPECT_EQ(FormatDateSerial("yyyy-mm-dd hh:nn:ss", Serial(25, 1, 2018, 14, 7, 9) * 10000),
              "2018-01-25 14:07:09");
    // Zero stands for no date and gives an empty text, but an unknown code still gives "unknown
    // Format".
    EXPECT_EQ(FormatDateSerial("dd.mm.yyyy", 0), "");
    EXPECT_EQ(FormatDateSerial("xyz", kThursday25Jan2018), "unknown Format");
}

TEST(DateLibrary, ParseDateTextReadsTypedDates) {
    const int year = CurrentYear();
    struct Case {
        const char* text;
        int expected;
    };
    // Results are day numbers, with 0 for an empty text and -1 for an unreadable one. The digit
    // count of a year decides its expansion: one or two digits are a short year, more are taken
    // literally. A lone number from 1900 to 2100 means 1 January of that year, so "1900" gives 2.
    const Case cases[] = {
        {"", 0},
        {"25.01.18", kThursday25Jan2018},
        {"25.01.2018", kThursday25Jan2018},
        {"2018-01-25", kThursday25Jan2018},
        {"25/01/2018", kThursday25Jan2018},
        {"25-1-18", kThursday25Jan2018},
        {"25 01 2018", kThursday25Jan2018},
        {"Do, 25.01.18", kThursday25Jan2018},
        {"Donnerstag 25.01.2018", kThursday25Jan2018},
        {"2018-01-25 14:07:09", kThursday25Jan2018},
        {"1.1.45", DayNumberOf(1, 1, 1945)},
        {"1.1.29", DayNumberOf(1, 1, 2029)},
        {"2018", DayNumberOf(1, 1, 2018)},
        {"1900", 2},
        {"25.01", DayNumberOf(25, 1, year)},
        {"25.01.", DayNumberOf(25, 1, year)},
        {"25.01.00", DayNumberOf(25, 1, year)},  // a zero year means the current one
        {"0001-01-01", DayNumberOf(1, 1, 1)},    // four digits: the year 1, not 2001
        {"0018-01-25", DayNumberOf(25, 1, 18)},
        {"25.01.018", DayNumberOf(25, 1, 18)},  // only one or two digits are a short year
        {"29.02.2020", DayNumberOf(29, 2, 2020)},
        {"abc", -1},
        {"Do,25.01.18", -1},  // a word needs a blank after it
        {"0.1.18", -1},
        {"25.0.18", -1},
        {"2200", -1},  // a lone number must be a year from 1900 to 2100
        {"25", -1},
        {"31.02.2018", -1},  // dates that do not exist
        {"29.02.2019", -1},
        {"25.13.2018", -1},
        {"32.01.2018", -1},
        {"2018-01", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseDateText(c.text), c.expected) << c.text;
}

TEST(DateLibrary, ParseSqlDateTextReadsSqliteDateTexts) {
    struct Case {
        const char* text;
        DateFields expected;
        int milliseconds;
    };
    // Fractions keep their first three digits as milliseconds, so ".5" gives 500 and ".12345"
    // gives 123. A time without a date lands on day 0, 30 December 1899. Date and time may be
    // split by a blank or "T".
    const Case cases[] = {
        {"2018-01-25", Fields(25, 1, 2018, 0, 0, 0), 0},
        {"2018-01-25 14:07", Fields(25, 1, 2018, 14, 7, 0), 0},
        {"2018-01-25 14:07:09", Fields(25, 1, 2018, 14, 7, 9), 0},
        {"2018-01-25T14:07:09", Fields(25, 1, 2018, 14, 7, 9), 0},
        {"2018-01-25 14:07:09.987", Fields(25, 1, 2018, 14, 7, 9), 987},
        {"2018-01-25 14:07:09.5", Fields(25, 1, 2018, 14, 7, 9), 500},
        {"2018-01-25 14:07:09.12345", Fields(25, 1, 2018, 14, 7, 9), 123},
        {"14:07:09", Fields(30, 12, 1899, 14, 7, 9), 0},
        {"0001-01-01", Fields(1, 1, 1, 0, 0, 0), 0},
    };
    for (const Case& c : cases) {
        const auto fields = ParseSqlDateText(c.text);
        // ASSERT ends the test on an empty result, so the dereferences below never touch an empty
        // optional.
        ASSERT_TRUE(fields.has_value()) << c.text;
        EXPECT_EQ(Describe(*fields), Describe(c.expected)) << c.text;
        EXPECT_EQ(fields->milliseconds, c.milliseconds) << c.text;
    }
    // Fields must have fixed widths and valid ranges. Trailing characters, a blank included, make
    // the whole text unreadable, as do year 0 and hour 24.
    const char* const unreadable[] = {
        "",
        "2018-1-25",
        "2018-01-25 ",
        "2018-02-30",
        "2018-13-01",
        "0000-01-01",
        "2018-01-25 24:00:00",
        "2018-01-25 14:60",
        "2018-01-25 14:07:09.",
        "25.01.2018",
        "2018-01-25x",
        "2018-01-25 14:07 ",
        "abc",
    };
    for (const char* text : unreadable) EXPECT_FALSE(ParseSqlDateText(text).has_value()) << text;
}

}  // namespace
}  // namespace kavelo
