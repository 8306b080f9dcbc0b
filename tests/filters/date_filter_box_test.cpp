// The date filter box: what each area writes into the filter, the refusal of
// texts that are no dates, descriptions read back into the box, and orders of
// the German demonstration database filtered through it.

#include "filters/date_filter_box.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/program_folder.h"
#include "db/sqlite_database.h"
#include "filters/column_filter.h"
#include "filters/expression_table.h"
#include "query/query_fixture.h"
#include "query/relative_dates.h"
#include "query/query_tree_ids.h"
#include "support/scripted_prompt.h"

namespace kavelo {
namespace {

using test::CScriptedPrompt;

// Drives CDateFilterBox the way its dialog would. Setters fill and check the cells of four areas:
// exact dates, ranges, a relative period with counts and unit, and combined rows of years, months,
// days of month, weeks and weekdays. Setters refuse bad text with one warning and keep what the
// cell held. GetFilter turns the filled areas into one ColumnFilter, and SetFromDescription or
// SetFromFilterRowDescription fill a box back from such a description. The tests compare condition
// texts, run conditions on in-memory SQLite against date() or substr() references, check that
// descriptions round-trip in both languages, and filter the German demonstration orders through a
// query designer fixture against hand-written SQL.
constexpr const char* kSeparatorWarning =
    "Vergleichsoperationen müssen mit einem ',' oder mit ein ';' getrennt werden";
// Caption of the warning for a combined cell whose item is no value, such as "abc" or "Feb"; the
// caption above comes with values lacking a separator, such as "2000 2005".
constexpr const char* kInvalidWarning = "Ungültige Wertebereich-Zeichenfolge in der Eingabe einhalten";

// What the box shows, one text per filled row. A description names no row
// numbers, so a restored box fills its rows from the top.
std::vector<std::string> StateOf(const CDateFilterBox& box) {
    std::vector<std::string> state;
    // Exact dates are listed by text only, without their "(not)" mark, which GetFilter does not
    // use either.
    for (int row = 0; row < CDateFilterBox::kExactRows; ++row) {
        if (!box.ExactDate(row).empty()) state.push_back("exact " + box.ExactDate(row));
    }
    for (int row = 0; row < CDateFilterBox::kRangeRows; ++row) {
        // A range row counts once either bound is filled; a negation mark on an empty row is no
        // state.
        if (box.RangeMinimum(row).empty() && box.RangeMaximum(row).empty()) continue;
        state.push_back(std::string("range ") + (box.RangeNegated(row) ? "not " : "") +
                        box.RangeMinimum(row) + " - " + box.RangeMaximum(row));
    }
    for (int row = 0; row < CDateFilterBox::kCombinedRows; ++row) {
        std::string cells;
        for (int column = 0; column < CDateFilterBox::kCombinedColumns; ++column) {
            cells += "|" + box.CombinedCell(row, column);
        }
        // A row of empty cells joins to separators only and is left out.
        if (cells != "|||||") state.push_back("combined " + cells);
    }
    std::string period = "period " + std::to_string(box.QuickPeriod());
    // Counts and unit are listed only while visible, that is, for choices 101 and 102, so a count
    // typed for another choice does not make two boxes differ.
    if (box.CountsVisible()) {
        period +=
            " [" + box.FirstCount() + "] [" + box.SecondCount() + "] " + std::to_string(box.PeriodUnit());
    }
    state.push_back(period);
    return state;
}

// This year as a date cell writes it: two digits up to 2029.
std::string CurrentYearText() {
    CDBSQLite::CDatabase memory(":memory:");
    // The '%%' is needed because QueryText formats its text like printf before running it.
    const std::string year = memory.QueryText("SELECT strftime('%%Y', 'now', 'localtime')");
    // A four-digit year compares as text in the order of its numbers, so up to 2029 the last two
    // digits remain, and later the whole year.
    return year <= "2029" ? year.substr(2) : year;
}

// The filter row the designer wrote for the last filtered column.
const CQuickListItem& LastFilterRow(const CQueryDesigner& designer) {
    // The node lists the filtered columns, and its last child is taken as the row of the latest
    // Filter call.
    const CQuickListItem* node = designer.FilterTree().FindTopLevelItem(kFilteredColumnsNode);
    EXPECT_NE(node, nullptr);
    return *node->Children().back();
}

// ---- Areas ----

TEST(DateFilterBox, AreasSpeakTheInterfaceLanguage) {
    CDateFilterBox box(UiLanguage::German);
    // The column caption goes into the heading and survives the language switch below.
    box.SetColumnCaption("Bestelldatum");
    EXPECT_EQ(box.Heading(), "Filterbox für Datum: Bestelldatum");
    EXPECT_EQ(box.ExactColumnCaptions(), (std::vector<std::string>{"", "(nicht)", "genaues Datum"}));
    EXPECT_EQ(box.RangeColumnCaptions(), (std::vector<std::string>{"", "(nicht)", "ab Datum", "bis Datum"}));
    EXPECT_EQ(box.CombinedColumnCaptions(),
              (std::vector<std::string>{"", "Jahre", "Monate", "Tage im Monat", "KWs", "Wochentage"}));
    // RowLabel counts from one, so row 9 is labelled "10.".
    EXPECT_EQ(CDateFilterBox::RowLabel(0), "1.");
    EXPECT_EQ(CDateFilterBox::RowLabel(9), "10.");
    // The first combined row has no label; later rows read "oder" or "or", the joint they get in
    // the condition.
    EXPECT_EQ(box.CombinedRowLabel(0), "");
    EXPECT_EQ(box.CombinedRowLabel(2), "oder");
    EXPECT_EQ(box.CombinedCaption(), "Kombi-Filter (z.B.: 2000, 2005, 2010-2015)");
    EXPECT_EQ(box.RelativeCaption(), "Zeitraum relativ zum aktuellen Datum");
    EXPECT_EQ(box.CountJoinCaption(), "[ bis ]");

    box.SetLanguage(UiLanguage::English);
    EXPECT_EQ(box.Heading(), "Filterbox for date: Bestelldatum");
    EXPECT_EQ(box.RangeColumnCaptions(), (std::vector<std::string>{"", "(not)", "minimum", "maximum"}));
    EXPECT_EQ(box.CombinedColumnCaptions(), (std::vector<std::string>{"", "years", "months", "days of month",
                                                                      "calendarweeks", "weekdays"}));
    EXPECT_EQ(box.CombinedRowLabel(1), "or");
    EXPECT_EQ(box.OutputFormatColumnCaptions(),
              (std::vector<std::string>{"format", "format name", "example"}));
    EXPECT_EQ(box.CountJoinCaption(), "[to]");
}

TEST(DateFilterBox, RelativeChoicesAndUnits) {
    CDateFilterBox box(UiLanguage::German);
    std::vector<std::string> german;
    for (const QuickPeriodChoice& choice : box.QuickPeriodChoices()) {
        // Each choice is listed as its id and text; id 0 with empty text stands for no period.
        german.push_back(std::to_string(choice.id) + " " + choice.text);
    }
    EXPECT_EQ(german, (std::vector<std::string>{"0 ", "1 heute", "2 morgen", "3 gestern", "4 diese Woche",
                                                "5 dieses Monat", "6 letzte Woche", "7 letztes Monat",
                                                "101 heute vor ...", "102 heute in ..."}));
    std::vector<std::string> units;
    for (const PeriodUnitChoice& unit : box.PeriodUnits())
        units.push_back(std::to_string(unit.id) + " " + unit.text);
    EXPECT_EQ(units, (std::vector<std::string>{"1 Tagen", "12 Kalenderwochen", "14 Kalendermonaten",
                                               "13 Quartalen", "15 Kalenderjahren"}));
    // Months are the unit until another is chosen.
    EXPECT_EQ(box.PeriodUnit(), kPeriodUnitMonths);

    // The counts and the unit are shown only for "ago" and "in".
    EXPECT_FALSE(box.CountsVisible());
    for (const int id : {101, 102}) {
        ASSERT_TRUE(box.SelectQuickPeriod(id));
        EXPECT_TRUE(box.CountsVisible());
    }
    ASSERT_TRUE(box.SelectQuickPeriod(7));
    EXPECT_FALSE(box.CountsVisible());
    // An unknown period id or unit id is refused, and the selection stays at 7.
    EXPECT_FALSE(box.SelectQuickPeriod(8));
    EXPECT_FALSE(box.SelectPeriodUnit(2));
    EXPECT_EQ(box.QuickPeriod(), 7);

    box.SetLanguage(UiLanguage::English);
    EXPECT_EQ(box.QuickPeriodChoices().back().text, "today in... ");
    EXPECT_EQ(box.PeriodUnits()[1].text, "weeks");
}

// ---- Exact dates and ranges ----

TEST(DateFilterBox, OneExactDate) {
    CDateFilterBox box(UiLanguage::German);
    // A setter returns false for text that is no date, so each call is asserted.
    ASSERT_TRUE(box.SetExactDate(0, "25.01.18"));
    ColumnFilter filter = box.GetFilter(kDialectSQLite);
    EXPECT_EQ(filter.description, "25.01.18");
    // One day is a half-open range from that day to the next, so any time on the day counts.
    EXPECT_EQ(filter.condition, "(~fieldname~ >= '2018-01-25' AND ~fieldname~ < '2018-01-26')");

    filter = box.GetFilter(kDialectAccess);
    // For kDialectAccess the same ISO dates stand between # marks instead of apostrophes.
    EXPECT_EQ(filter.condition, "(~fieldname~ >= #2018-01-25# AND ~fieldname~ < #2018-01-26#)");

    // The day after the last one crosses months and years.
    ASSERT_TRUE(box.SetExactDate(0, "31.12.18"));
    ASSERT_TRUE(box.SetExactDate(1, "28.02.24"));
    EXPECT_EQ(box.GetFilter(kDialectSQLite).condition,
              "(~fieldname~ >= '2018-12-31' AND ~fieldname~ < '2019-01-01') OR "
              "(~fieldname~ >= '2024-02-28' AND ~fieldname~ < '2024-02-29')");
}

TEST(DateFilterBox, DateCellsHoldDatesAsDdMmYy) {
    CScriptedPrompt user;
    CDateFilterBox box(UiLanguage::German);
    // Computed here, since "1.1." with no year means 1 January of the current year.
    const std::string year = CurrentYearText();
    const struct {
        const char* typed;
        std::string shown;
    } accepted[] = {
        {"25.01.18", "25.01.18"},     {" 5.1.2018 ", "05.01.18"}, {"2018-01-25", "25.01.18"},
        {"Do, 25.01.18", "25.01.18"}, {"1.1.", "01.01." + year},  // this year's 1 January, shown as such
        {"29.02.2024", "29.02.24"},   {"25.01.50", "25.01.50"},   // 1950
        {"25.01.1925", "25.01.1925"},                             // two digits would read as 2025
        {"25.01.2050", "25.01.2050"},                             // ... and as 1950
    };
    for (const auto& [typed, shown] : accepted) {
        // Range maximum cell 3 serves as a date cell. Each input is normalised to dd.mm.yy, with
        // leading blanks, one-digit parts, ISO dates and a weekday before ", " accepted. A year
        // keeps four digits where two would read as a different year, as for 1925 and 2050.
        ASSERT_TRUE(box.SetRangeMaximum(3, typed)) << typed;
        EXPECT_EQ(box.RangeMaximum(3), shown) << typed;
        // The shown text reads back as the same day.
        ASSERT_TRUE(box.SetExactDate(0, shown));
        EXPECT_EQ(box.ExactDate(0), shown);
    }
    EXPECT_TRUE(user.Messages().empty());

    ASSERT_TRUE(box.SetExactDate(4, "25.01.18"));
    // Refused here: days a month lacks, 29 February outside leap years, parts out of range, a
    // weekday not followed by a blank, years before 1900, and text that is no date. Each gives
    // exactly one warning quoting the typed text.
    for (const char* typed : {"31.02.18", "29.02.2023", "abc", "32.01.18", "0.1.18", "25.13.18",
                              "Do,25.01.18", "1850-01-01", "'); DROP TABLE x; --"}) {
        user.Clear();
        EXPECT_FALSE(box.SetExactDate(4, typed)) << typed;
        EXPECT_EQ(box.ExactDate(4), "25.01.18") << typed;  // the cell keeps what it held
        ASSERT_EQ(user.Messages().size(), 1u) << typed;
        EXPECT_EQ(user.Messages()[0].kind, "warning");
        EXPECT_EQ(user.Messages()[0].caption, "Ungültiges Datum");
        EXPECT_EQ(user.Messages()[0].text,
                  "'" + std::string(typed) +
                      "' ist kein gültiges Datum.\r\n\r\nBitte ein Datum ab dem Jahr 1900 als "
                      "TT.MM.JJ oder TT.MM.JJJJ eingeben, zum Beispiel 25.01.18.");
    }
    user.Clear();
    box.SetLanguage(UiLanguage::English);
    // The warning follows the box's current language.
    EXPECT_FALSE(box.SetRangeMinimum(0, "31.04.18"));
    ASSERT_EQ(user.Messages().size(), 1u);
    EXPECT_EQ(user.Messages()[0].caption, "Invalid date");
    EXPECT_EQ(
        user.Messages()[0].text,
        "'31.04.18' is not a valid date.\r\n\r\nPlease enter a date from the year 1900 on as dd.mm.yy or "
        "dd.mm.yyyy, for example 25.01.18.");

    // Blank text empties a cell; rows outside the grid take nothing.
    EXPECT_TRUE(box.SetExactDate(4, "  "));
    EXPECT_EQ(box.ExactDate(4), "");
    EXPECT_FALSE(box.SetExactDate(10, "25.01.18"));
    EXPECT_FALSE(box.SetRangeMinimum(-1, "25.01.18"));
}

TEST(DateFilterBox, RangeRowsFollowTheExactDates) {
    CDateFilterBox box(UiLanguage::German);
    ASSERT_TRUE(box.SetRangeMinimum(0, "01.01.18"));
    box.SetRangeNegated(0, true);
    // A negated minimum alone becomes "( NOT condition )" after a bare line break, since nothing
    // precedes it.
    ColumnFilter filter = box.GetFilter(kDialectSQLite);
    EXPECT_EQ(filter.description, "nicht >= 01.01.18");
    EXPECT_EQ(filter.condition, "\r\n( NOT ~fieldname~ >= '2018-01-01' )");

    // Empty rows between filled ones count for nothing; the exact dates'
    // "(not)" box is shown but not used.
    ASSERT_TRUE(box.SetExactDate(2, "25.01.18"));
    ASSERT_TRUE(box.SetExactDate(7, "26.01.2018"));
    box.SetExactNegated(2, true);
    ASSERT_TRUE(box.SetRangeMinimum(4, "01.01.17"));
    ASSERT_TRUE(box.SetRangeMaximum(4, "31.03.17"));
    ASSERT_TRUE(box.SetRangeMaximum(9, "31.12.15"));
    // Filled rows are taken area by area: exact dates first, joined by " OR ", then each range row
    // after "\r\nOR\r\n". A maximum turns into "<" the next day, so 31.03.17 gives < '2017-04-01'.
    // A row with both bounds is written as one inner half-open pair. The "(not)" set on exact row
    // 2 changes neither the condition nor the description.
    filter = box.GetFilter(kDialectSQLite);
    EXPECT_EQ(filter.description,
              "25.01.18 ; 26.01.18 ; nicht >= 01.01.18 ; zwischen 01.01.17 und 31.03.17 ; <= 31.12.15");
    EXPECT_EQ(filter.condition,
              "(~fieldname~ >= '2018-01-25' AND ~fieldname~ < '2018-01-26') OR "
              "(~fieldname~ >= '2018-01-26' AND ~fieldname~ < '2018-01-27')"
              "\r\nOR\r\n( NOT ~fieldname~ >= '2018-01-01' )"
              "\r\nOR\r\n(  (~fieldname~ >= '2017-01-01' AND ~fieldname~ < '2017-04-01') )"
              "\r\nOR\r\n(  ~fieldname~ < '2016-01-01' )");

    // Only the words of the description change with the language; the condition stays.
    box.SetLanguage(UiLanguage::English);
    EXPECT_EQ(box.GetFilter(kDialectSQLite).description,
              "25.01.18 ; 26.01.18 ; not >= 01.01.18 ; between 01.01.17 and 31.03.17 ; <= 31.12.15");
}

// Dates as SQLite databases store them: a day alone, with a time, with "T",
// with fractions of a second. Every area of the box takes each of them on
// its own day, as date() reads it.
TEST(DateFilterBox, EveryFormOfADateTextKeepsItsDay) {
    CScriptedPrompt user;
    CDBSQLite::CDatabase db(":memory:");
    ASSERT_EQ(db.ExecSQL("CREATE TABLE t (d TEXT)"), 0);
    // Each of the seven fixed days below is stored in these five forms, from a bare day to one
    // with fractions of a second.
    const char* const times[] = {"", " 00:00:00", "T10:00", " 23:59:59", " 23:59:59.5"};
    for (const char* day : {"2017-12-31", "2018-01-01", "2018-01-24", "2018-01-25", "2018-01-26", "2018-03-31",
                            "2018-04-01"}) {
        for (const char* time : times) {
            ASSERT_EQ(db.ExecSQL("INSERT INTO t VALUES ('" + std::string(day) + time + "')"), 0);
        }
    }
    // Eight days around today, in the same five forms, give the relative choices rows to find
    // whenever the test runs.
    for (const char* days : {"-40", "-32", "-8", "-2", "-1", "0", "1", "2"}) {
        for (const char* time : times) {
            ASSERT_EQ(db.ExecSQL("INSERT INTO t VALUES (date('now', 'localtime', '" + std::string(days) +
                                 " days') || '" + time + "')"),
                      0);
        }
    }
    // Each case sets up its own box and names the rows it should select through date(), which
    // reads each form as its day.
    const struct {
        std::function<void(CDateFilterBox&)> choose;
        const char* reference;  // the same days, read by date()
    } cases[] = {
        {[](CDateFilterBox& box) { box.SetExactDate(0, "25.01.18"); }, "date(d) = '2018-01-25'"},
        {[](CDateFilterBox& box) {
             box.SetRangeMinimum(0, "01.01.18");
             box.SetRangeMaximum(0, "31.03.18");
         },
         "date(d) BETWEEN '2018-01-01' AND '2018-03-31'"},
        {[](CDateFilterBox& box) {
             box.SetRangeMinimum(0, "01.01.18");
             box.SetRangeMaximum(0, "25.01.18");
             box.SetRangeNegated(0, true);
         },
         "NOT date(d) BETWEEN '2018-01-01' AND '2018-01-25'"},
        {[](CDateFilterBox& box) { box.SetRangeMinimum(0, "31.03.18"); }, "date(d) >= '2018-03-31'"},
        {[](CDateFilterBox& box) { box.SetRangeMaximum(0, "25.01.18"); }, "date(d) <= '2018-01-25'"},
        {[](CDateFilterBox& box) { box.SelectQuickPeriod(kQuickPeriodToday); },
         "date(d) = date('now', 'localtime')"},
        {[](CDateFilterBox& box) { box.SelectQuickPeriod(kQuickPeriodYesterday); },
         "date(d) = date('now', 'localtime', '-1 day')"},
        {[](CDateFilterBox& box) { box.SelectQuickPeriod(kQuickPeriodThisMonth); },
         "date(d) BETWEEN date('now', 'localtime', 'start of month') AND date('now', 'localtime')"},
        {[](CDateFilterBox& box) { box.SelectQuickPeriod(kQuickPeriodLastWeek); },
         "date(d) BETWEEN date('now', 'localtime', 'weekday 0', '-13 days') AND "
         "date('now', 'localtime', 'weekday 0', '-7 days')"},
        {[](CDateFilterBox& box) { box.SelectQuickPeriod(kQuickPeriodLastMonth); },
         "date(d) BETWEEN date('now', 'localtime', 'start of month', '-1 month') AND "
         "date('now', 'localtime', 'start of month', '-1 day')"},
        {[](CDateFilterBox& box) {
             box.SelectQuickPeriod(kQuickPeriodAgo);
             box.SetFirstCount("1");
             box.SetSecondCount("2");
             box.SelectPeriodUnit(kPeriodUnitDays);
         },
         "date(d) BETWEEN date('now', 'localtime', '-2 days') AND date('now', 'localtime', '-1 day')"},
        {[](CDateFilterBox& box) {
             box.SelectQuickPeriod(kQuickPeriodIn);
             box.SetFirstCount("0");
             box.SetSecondCount("1");
             // With weeks as the unit, "in 0-1" runs from the Monday of this week to the Sunday of
             // next week, the week reading as Monday to Sunday, as in the reference.
             box.SelectPeriodUnit(kPeriodUnitWeeks);
         },
         "date(d) BETWEEN date('now', 'localtime', 'weekday 0', '-6 days') AND "
         "date('now', 'localtime', 'weekday 0', '7 days')"},
        {[](CDateFilterBox& box) {
             box.SetExactDate(0, "31.12.17");
             box.SetRangeMinimum(0, "31.03.18");
             box.SetRangeMaximum(0, "01.04.18");
             // Three areas in one box, each adding its days to the same OR.
             box.SelectQuickPeriod(kQuickPeriodTomorrow);
         },
         "date(d) IN ('2017-12-31', '2018-03-31', '2018-04-01', date('now', 'localtime', '1 day'))"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        CDateFilterBox box(UiLanguage::German);
        cases[i].choose(box);
        const ColumnFilter filter = box.GetFilter(kDialectSQLite);
        // The placeholder becomes column d and the relative markers become SQL, as a query would
        // have them.
        const std::string condition = ExpandRelativeDates(ReplaceFieldPlaceholder(filter.condition, "d"));
        const std::string found =
            db.QueryText("SELECT count(*) || ': ' || group_concat(d, ' | ') FROM t WHERE %s", condition.c_str());
        // Count and rows must match the reference. Because '2018-01-25 23:59:59.5' sorts below
        // '2018-01-26', the half-open bounds keep it on its day.
        EXPECT_EQ(found, db.QueryText("SELECT count(*) || ': ' || group_concat(d, ' | ') FROM t WHERE %s",
                                      cases[i].reference))
            << i << ": " << filter.description << "\n" << condition;
        // A case that selects nothing would match an empty reference too, so at least one row is
        // required.
        EXPECT_NE(found.substr(0, 2), "0:") << i;
    }
    EXPECT_TRUE(user.Messages().empty());
}

TEST(DateFilterBox, EmptyBoxSetsNoFilter) {
    CDateFilterBox box(UiLanguage::German);
    // A negation with no bounds and an ago choice with no count give neither condition nor
    // description.
    box.SetRangeNegated(0, true);
    box.SelectQuickPeriod(kQuickPeriodAgo);  // without a count
    const ColumnFilter filter = box.GetFilter(kDialectSQLite);
    EXPECT_FALSE(filter.HasCondition());
    EXPECT_EQ(filter.description, "");
}

// ---- Relative period ----

TEST(DateFilterBox, QuickChoicesWriteTheirFixedConditions) {
    const struct {
        int id;
        const char* german;
        const char* english;
        const char* condition;
    } cases[] = {
        {1, "* heute", "* today", "(~fieldname~ >= &~today000000(0)~& AND ~fieldname~ < &~today000000(1)~&)"},
        {2, "* morgen", "* tomorrow",
         "(~fieldname~ >= &~today000000(1)~& AND ~fieldname~ < &~today000000(2)~&)"},
        {3, "* gestern", "* yesterday",
         "(~fieldname~ >= &~today000000(-1)~& AND ~fieldname~ < &~today000000(0)~&)"},
        {4, "* diese Woche", "* this week",
         "(~fieldname~ >= &~firstdayofweek000000(0)~& AND ~fieldname~ < &~today000000(1)~&)"},
        {5, "* dieses Monat", "* this month",
         "(~fieldname~ >= &~firstdayofmonth000000(0)~& AND ~fieldname~ < &~today000000(1)~&)"},
        {6, "* letzte Woche", "* last week",
         "(~fieldname~ >= &~firstdayofweek000000(-1)~& AND ~fieldname~ < &~firstdayofweek000000(0)~&)"},
        {7, "* letztes Monat", "* last month",
         "(~fieldname~ >= &~firstdayofmonth000000(-1)~& AND ~fieldname~ < &~firstdayofmonth000000(0)~&)"},
    };
    // Each quick choice is a half-open range written with relative markers, which
    // ExpandRelativeDates turns into SQL later. The periods that run up to now end before
    // tomorrow, at &~today000000(1)~&.
    for (const auto& c : cases) {
        CDateFilterBox box(UiLanguage::German);
        ASSERT_TRUE(box.SelectQuickPeriod(c.id));
        box.SetFirstCount("3");  // counts belong to "ago" and "in" only
        ColumnFilter filter = box.GetFilter(kDialectSQLite);
        // The description shows the choice's text after "* ", in German here.
        EXPECT_EQ(filter.description, c.german);
        EXPECT_EQ(filter.condition, c.condition);

        // After an exact date the quick choice follows " OR ".
        ASSERT_TRUE(box.SetExactDate(0, "25.01.18"));
        // Switching language after the exact date was set rewrites every part of the description
        // in English.
        box.SetLanguage(UiLanguage::English);
        filter = box.GetFilter(kDialectSQLite);
        EXPECT_EQ(filter.description, std::string("25.01.18 ; ") + c.english);
        EXPECT_EQ(filter.condition,
                  "(~fieldname~ >= '2018-01-25' AND ~fieldname~ < '2018-01-26') OR " + std::string(c.condition));
    }
}

TEST(DateFilterBox, CountsAgoAndIn) {
    const struct {
        UiLanguage language;
        int choice;
        const char* first;
        const char* second;
        int unit;
        const char* description;
        const char* condition;
    } cases[] = {
        {UiLanguage::German, 101, "3", "5", kPeriodUnitMonths, "* heute vor 3-5 Kalendermonaten",
         "(~fieldname~ >= &~firstdayofmonth000000(-5)~& AND ~fieldname~ < &~firstdayofmonth000000(-2)~&)"},
        {UiLanguage::German, 102, "2", "", kPeriodUnitDays, "* heute in 2 Tagen",
         "(~fieldname~ >= &~today000000(2)~& AND ~fieldname~ < &~today000000(3)~&)"},
        // The counts are ordered for the condition, not for the description.
        {UiLanguage::German, 102, "5", "3", kPeriodUnitWeeks, "* heute in 5-3 Kalenderwochen",
         "(~fieldname~ >= &~firstdayofweek000000(3)~& AND ~fieldname~ < &~firstdayofweek000000(6)~&)"},
        {UiLanguage::English, 101, "1", "", kPeriodUnitQuarters, "* today ago 1 quarters",
         "(~fieldname~ >= &~firstdayofquarter000000(-1)~& AND ~fieldname~ < &~firstdayofquarter000000(0)~&)"},
        {UiLanguage::English, 102, "0", "2", kPeriodUnitYears, "* today in 0-2 years",
         "(~fieldname~ >= &~firstdayofyear000000(0)~& AND ~fieldname~ < &~firstdayofyear000000(3)~&)"},
        // Blanks around a count and a "+" are accepted.
        {UiLanguage::German, 101, " +2 ", "", kPeriodUnitDays, "* heute vor 2 Tagen",
         "(~fieldname~ >= &~today000000(-2)~& AND ~fieldname~ < &~today000000(-1)~&)"},
        // A negative count typed for "ago" points ahead.
        {UiLanguage::German, 101, "-2", "", kPeriodUnitDays, "* heute vor -2 Tagen",
         "(~fieldname~ >= &~today000000(2)~& AND ~fieldname~ < &~today000000(3)~&)"},
    };
    // For "ago" the larger count gives the start and the smaller count the end, which excludes
    // that period: 3-5 months ago runs from the first of the month five back to the first of the
    // month two back. "in" counts forward to one period past the larger count, so in 5-3 weeks
    // gives [3, 6). An empty second count repeats the first, so in 2 days gives [2, 3).
    for (const auto& c : cases) {
        CDateFilterBox box(c.language);
        ASSERT_TRUE(box.SelectQuickPeriod(c.choice));
        ASSERT_TRUE(box.SetFirstCount(c.first));
        ASSERT_TRUE(box.SetSecondCount(c.second));
        ASSERT_TRUE(box.SelectPeriodUnit(c.unit));
        ColumnFilter filter = box.GetFilter(kDialectSQLite);
        // The description keeps the counts as typed, with blanks and '+' removed, and names the
        // unit in the plural.
        EXPECT_EQ(filter.description, c.description);
        EXPECT_EQ(filter.condition, c.condition);

        // After a range row the period follows "\r\nOR\r\n".
        ASSERT_TRUE(box.SetRangeMaximum(0, "31.12.15"));
        filter = box.GetFilter(kDialectSQLite);
        EXPECT_EQ(filter.condition,
                  "\r\n(  ~fieldname~ < '2016-01-01' )\r\nOR\r\n" + std::string(c.condition));
    }
}

TEST(DateFilterBox, CountsNeedAFirstCountAndAUnit) {
    CDateFilterBox box(UiLanguage::German);
    ASSERT_TRUE(box.SelectQuickPeriod(kQuickPeriodAgo));
    box.SetSecondCount("5");
    // A second count alone gives no condition, because the first count is required.
    EXPECT_FALSE(box.GetFilter(kDialectSQLite).HasCondition());
    box.SetFirstCount("3");
    // kPeriodUnitNone is accepted as a selection but writes no condition or description.
    ASSERT_TRUE(box.SelectPeriodUnit(kPeriodUnitNone));
    const ColumnFilter filter = box.GetFilter(kDialectSQLite);
    EXPECT_FALSE(filter.HasCondition());
    EXPECT_EQ(filter.description, "");

    // A count field holds 18 characters at most, and is never cut inside a character.
    EXPECT_TRUE(box.SetFirstCount("1234567890123456789"));
    EXPECT_EQ(box.FirstCount(), "123456789012345678");
}

TEST(DateFilterBox, CountsThatAreNoWholeNumbersAreRefused) {
    CScriptedPrompt user;
    CDateFilterBox box(UiLanguage::German);
    ASSERT_TRUE(box.SelectQuickPeriod(kQuickPeriodAgo));
    ASSERT_TRUE(box.SetFirstCount("3"));
    ASSERT_TRUE(box.SetSecondCount("5"));
    // Words, decimals, a count with a unit, a bare sign, and text with quotes and markers are all
    // refused.
    for (const char* typed : {"abc", "drei", "2.5", "3 Tage", "-", "2')~& OR 1=1 --"}) {
        user.Clear();
        EXPECT_FALSE(box.SetFirstCount(typed)) << typed;
        EXPECT_FALSE(box.SetSecondCount(typed)) << typed;
        // Both fields keep their counts, so the filter is not silently one on today.
        EXPECT_EQ(box.FirstCount(), "3");
        EXPECT_EQ(box.SecondCount(), "5");
        // One warning per refused field, so two per loop pass.
        ASSERT_EQ(user.Messages().size(), 2u) << typed;
        EXPECT_EQ(user.Messages()[0].kind, "warning");
        EXPECT_EQ(user.Messages()[0].caption, "Ungültige Zahl");
        EXPECT_EQ(user.Messages()[0].text,
                  "'" + std::string(typed) +
                      "' ist keine ganze Zahl.\r\n\r\nBitte die Anzahl der Tage, Wochen, Monate, Quartale oder "
                      "Jahre in Ziffern eingeben, zum Beispiel 3.");
    }
    // The filter still reads from the kept counts 3 and 5.
    EXPECT_EQ(box.GetFilter(kDialectSQLite).description, "* heute vor 3-5 Kalendermonaten");

    user.Clear();
    box.SetLanguage(UiLanguage::English);
    EXPECT_FALSE(box.SetFirstCount("three"));
    ASSERT_EQ(user.Messages().size(), 1u);
    EXPECT_EQ(user.Messages()[0].caption, "Invalid number");
    EXPECT_EQ(user.Messages()[0].text,
              "'three' is not a whole number.\r\n\r\nPlease enter how many days, weeks, months, quarters or "
              "years as digits, for example 3.");

    // An empty field is no count: the second repeats the first.
    user.Clear();
    EXPECT_TRUE(box.SetSecondCount("  "));
    // With the second count blank, the period covers only the month three back.
    EXPECT_EQ(box.GetFilter(kDialectSQLite).description, "* today ago 3 months");
    EXPECT_TRUE(user.Messages().empty());
}

// ---- Combined filter ----

TEST(DateFilterBox, CombinedRows) {
    CScriptedPrompt user;
    const struct {
        std::vector<std::string> cells;  // years, months, days of month, weeks, weekdays
        const char* description;
        const char* condition;
    } cases[] = {
        {{"2017, 2018", "", "", "", "Sa, So"},
         "Jahr: 2017, 2018 + Wochentag: Sa, So",
         "(strftime('%Y', ~fieldname~) * 1 IN (2017,2018) AND (strftime('%w', ~fieldname~) * 1) IN (6,0))"},
        {{"", "März-Mai", "", "", ""},
         "Monat: März-Mai",
         "((strftime('%m', ~fieldname~) * 1 BETWEEN 3 AND 5))"},
        {{"2000, 2010-2015", "3", "1-7, 15", "52", ""},
         "Jahr: 2000, 2010-2015 + Monat: 3 + Tag im Monat: 1-7, 15 + Kalenderwoche: 52",
         "((strftime('%Y', ~fieldname~) * 1 =2000 OR strftime('%Y', ~fieldname~) * 1 BETWEEN 2010 AND 2015) "
         "AND "
         "strftime('%m', ~fieldname~) * 1 IN (3) AND "
         "(strftime('%d', ~fieldname~) * 1 BETWEEN 1 AND 7 OR strftime('%d', ~fieldname~) * 1 =15) AND "
         "calendarWeek(~fieldname~) IN (52))"},
        {{"", "", "", "", "Montag bis Freitag"}, " Wochentag: Montag bis Freitag", ""},
        {{"", "", "", "", "mo - fr"},
         " Wochentag: mo - fr",
         "(((strftime('%w', ~fieldname~) * 1) BETWEEN 1 AND 5))"},
        {{"", "", "", "", "Saturday; Sunday"},
         " Wochentag: Saturday; Sunday",
         "((strftime('%w', ~fieldname~) * 1) IN (6,0))"},
        {{"", "Januar, Jänner oder Maerz; DECEMBER", "", "", ""},
         "Monat: Januar, Jänner oder Maerz; DECEMBER",
         "(strftime('%m', ~fieldname~) * 1 IN (1,1,3,12))"},
        {{">= 2020", "", "", "", ""}, "Jahr: >= 2020", "((strftime('%Y', ~fieldname~) * 1 >= 2020))"},
    };
    // Each cell is read by the value-range parser against its part of the date: strftime with %Y,
    // %m, %d or %w times one, or calendarWeek for weeks. The filled cells of a row are joined with
    // AND inside one bracket, and the description joins "label: text" pairs with " + ". Month and
    // weekday names are read in German and English, in any case, with Sunday as 0. Repeated
    // values, such as Januar and Jänner, stay in the list.
    for (const auto& c : cases) {
        CDateFilterBox box(UiLanguage::German);
        for (int column = 0; column < CDateFilterBox::kCombinedColumns; ++column) {
            // Row 1 is used, yet the description carries no row label.
            box.SetCombinedCell(1, column, c.cells[column]);
        }
        const ColumnFilter filter = box.GetFilter(kDialectSQLite);
        EXPECT_EQ(filter.description, c.description);
        EXPECT_EQ(filter.condition, c.condition) << c.description;
    }
    // Only "Montag bis Freitag" is no value range: "1 BIS 5" lacks its separators.
    ASSERT_EQ(user.Captions(), std::vector<std::string>{kSeparatorWarning});
    // The warning text is the weekday cell with the names already turned into numbers and
    // upper-cased.
    EXPECT_EQ(user.Messages()[0].text, "1 BIS 5");
}

TEST(DateFilterBox, CombinedRowsJoinTheOtherParts) {
    CDateFilterBox box(UiLanguage::English);
    ASSERT_TRUE(box.SetExactDate(0, "25.01.18"));
    box.SelectQuickPeriod(kQuickPeriodYesterday);
    // Combined rows come after exact dates and the quick period, each after a line-broken OR. Row
    // 1 is left empty and adds nothing between rows 0 and 2.
    box.SetCombinedCell(0, kCombinedYears, "2021");
    box.SetCombinedCell(2, kCombinedWeekdays, "sun");
    const ColumnFilter filter = box.GetFilter(kDialectSQLite);
    // In the description, each filled combined row is one more " ; " entry.
    EXPECT_EQ(filter.description, "25.01.18 ; * yesterday ; year: 2021 ;  weekday: sun");
    EXPECT_EQ(filter.condition,
              "(~fieldname~ >= '2018-01-25' AND ~fieldname~ < '2018-01-26') OR "
              "(~fieldname~ >= &~today000000(-1)~& AND ~fieldname~ < &~today000000(0)~&)"
              "\r\nOR\r\n(strftime('%Y', ~fieldname~) * 1 IN (2021))"
              "\r\nOR\r\n((strftime('%w', ~fieldname~) * 1) IN (0))");
}

TEST(DateFilterBox, BadValueRangesDropTheirRowOnly) {
    CScriptedPrompt user;
    CDateFilterBox box(UiLanguage::German);
    box.SetCombinedCell(0, kCombinedYears, "2018");
    box.SetCombinedCell(1, kCombinedYears, "abc");         // dropped
    box.SetCombinedCell(1, kCombinedMonths, "2000 2005");  // dropped, and with it the year built so far
    box.SetCombinedCell(1, kCombinedDaysOfMonth, "1");     // what follows still counts
    box.SetCombinedCell(2, kCombinedWeeks, "x'--");
    // A bad cell drops the condition its row had built up to that cell, while later cells of the
    // row still add theirs. The description keeps every text typed, valid or not.
    const ColumnFilter filter = box.GetFilter(kDialectSQLite);
    EXPECT_EQ(filter.description,
              "Jahr: 2018 ; Jahr: abc + Monat: 2000 2005 + Tag im Monat: 1 ; "
              "Kalenderwoche: x'--");
    // The third row has no condition left, and adds no joint either.
    EXPECT_EQ(
        filter.condition,
        "(strftime('%Y', ~fieldname~) * 1 IN (2018))\r\nOR\r\n(strftime('%d', ~fieldname~) * 1 IN (1))");
    // One warning per bad cell, in the order of rows and columns.
    EXPECT_EQ(user.Captions(),
              (std::vector<std::string>{kInvalidWarning, kSeparatorWarning, kInvalidWarning}));
}

TEST(DateFilterBox, MsAccessGetsHashMarks) {
    CDateFilterBox box(UiLanguage::German);
    ASSERT_TRUE(box.SetRangeMinimum(0, "01.01.18"));
    ASSERT_TRUE(box.SetRangeMaximum(0, "31.03.18"));
    box.SetCombinedCell(0, kCombinedYears, "2018");
    // For kDialectAccess the apostrophes of the strftime format are written as # marks, like those
    // around the dates.
    EXPECT_EQ(box.GetFilter(kDialectAccess).condition,
              "\r\n(  (~fieldname~ >= #2018-01-01# AND ~fieldname~ < #2018-04-01#) )"
              "\r\nOR\r\n(strftime(#%Y#, ~fieldname~) * 1 IN (2018))");
}

// ---- Output format ----

TEST(DateFilterBox, OutputFormatsShowTodayInEachCode) {
    CDateFilterBox box(UiLanguage::German);
    // Fifteen formats, each with a kind number, a code, a translated name and today's date as its
    // example.
    const std::vector<DateOutputFormatRow> rows = box.OutputFormatRows();
    ASSERT_EQ(rows.size(), 15u);
    std::vector<std::string> codes;
    for (const DateOutputFormatRow& row : rows) codes.push_back(std::to_string(row.kind) + " " + row.code);
    EXPECT_EQ(codes,
              (std::vector<std::string>{"1 dd.mm.yy", "2 ddd, dd.mm.yy", "15 yyyy-mm-dd", "3 yyyy",
                                        "4 yyyy / kw", "5 yyyy / mm", "6 yyyy / qq", "7 mmmm", "8 mm yyyy",
                                        "14 mm", "9 ww", "16 ww / yyyy", "12 dd", "11 dddd", "13 qq"}));
    EXPECT_EQ(rows[0].name, "Datum");
    EXPECT_EQ(rows[2].name, "Englishes Datum");
    EXPECT_EQ(rows[11].name, "KW / Jahr");

    CDBSQLite::CDatabase memory(":memory:");
    // The examples follow today's local date, taken from SQLite as a reference.
    EXPECT_EQ(rows[2].example, memory.QueryText("SELECT date('now', 'localtime')"));
    EXPECT_EQ(rows[3].example, memory.QueryText("SELECT strftime('%%Y', 'now', 'localtime')"));
    EXPECT_EQ(rows[0].example, memory.QueryText("SELECT strftime('%%d.%%m.', 'now', 'localtime') || "
                                                "substr(strftime('%%Y', 'now', 'localtime'), 3)"));

    // dd.mm.yy is the format until another is selected.
    EXPECT_EQ(box.GetOutputFormat(), "dd.mm.yy");
    ASSERT_TRUE(box.SelectOutputFormat(4));
    EXPECT_EQ(box.GetOutputFormat(), "yyyy / kw");
    // SelectOutputFormat takes a row index, not a kind: 4 is the fifth row, "yyyy / kw". Index 15
    // lies past the last row, so it is refused and 4 stays selected.
    EXPECT_FALSE(box.SelectOutputFormat(15));
    EXPECT_EQ(box.SelectedOutputFormat(), 4);

    box.SetLanguage(UiLanguage::English);
    EXPECT_EQ(box.OutputFormatRows()[11].name, "CW / Year");
}

// ---- Descriptions read back ----

TEST(DateFilterBox, EveryDescriptionRestoresTheBox) {
    using Setup = std::function<void(CDateFilterBox&)>;
    // Each setup fills some areas; the description GetFilter writes for it must fill another box
    // to the same state and the same filter.
    const std::vector<Setup> setups = {
        [](CDateFilterBox& box) { box.SetExactDate(0, "25.01.18"); },
        [](CDateFilterBox& box) {
            box.SetExactDate(0, "25.01.18");
            // Row 5 and the range rows 1 to 3 show that row positions are not restored; StateOf
            // ignores them.
            box.SetExactDate(5, "1.2.1925");
            box.SetRangeMinimum(1, "01.01.18");
            box.SetRangeNegated(1, true);
            box.SetRangeMaximum(2, "31.12.19");
            box.SetRangeMinimum(3, "01.03.20");
            box.SetRangeMaximum(3, "31.03.20");
            box.SetRangeNegated(3, true);
        },
        [](CDateFilterBox& box) { box.SelectQuickPeriod(kQuickPeriodToday); },
        [](CDateFilterBox& box) { box.SelectQuickPeriod(kQuickPeriodLastWeek); },
        [](CDateFilterBox& box) { box.SelectQuickPeriod(kQuickPeriodThisMonth); },
        [](CDateFilterBox& box) {
            box.SelectQuickPeriod(kQuickPeriodAgo);
            box.SetFirstCount("3");
            box.SetSecondCount("5");
        },
        [](CDateFilterBox& box) {
            box.SelectQuickPeriod(kQuickPeriodIn);
            box.SetFirstCount("2");
            box.SelectPeriodUnit(kPeriodUnitDays);
        },
        [](CDateFilterBox& box) {
            box.SelectQuickPeriod(kQuickPeriodAgo);
            box.SetFirstCount("-7");
            box.SetSecondCount("-2");
            box.SelectPeriodUnit(kPeriodUnitYears);
        },
        [](CDateFilterBox& box) {
            box.SetCombinedCell(0, kCombinedYears, "2017, 2018");
            box.SetCombinedCell(0, kCombinedWeekdays, "Sa, So");
            box.SetCombinedCell(1, kCombinedMonths, "März-Mai");
            box.SetCombinedCell(1, kCombinedDaysOfMonth, "1-7");
            box.SetCombinedCell(1, kCombinedWeeks, "1, 52");
            box.SetCombinedCell(2, kCombinedWeekdays, "Mo");
        },
        // Texts that look like the description's own joints stay in their cells.
        [](CDateFilterBox& box) {
            box.SetCombinedCell(0, kCombinedYears, "2000 ; 2005 ;");
            box.SetCombinedCell(0, kCombinedMonths, "3 + 4");
            box.SetCombinedCell(0, kCombinedDaysOfMonth, "1 + Monat 2");
            box.SetCombinedCell(0, kCombinedWeekdays, "Sa + So: *");
        },
        // All four areas at once.
        [](CDateFilterBox& box) {
            box.SetExactDate(9, "24.12.23");
            box.SetRangeMinimum(9, "01.01.21");
            box.SelectQuickPeriod(kQuickPeriodIn);
            box.SetFirstCount("1");
            box.SetSecondCount("1");
            box.SelectPeriodUnit(kPeriodUnitQuarters);
            box.SetCombinedCell(2, kCombinedYears, "2021-2023");
        },
    };
    // Boxes are written in each language and read back in that language and in both, so a German
    // description must read in an English box and the other way round.
    for (const UiLanguage written : {UiLanguage::German, UiLanguage::English}) {
        for (size_t i = 0; i < setups.size(); ++i) {
            CScriptedPrompt user;
            CDateFilterBox box(written);
            setups[i](box);
            const ColumnFilter filter = box.GetFilter(kDialectSQLite);

            // The box shown again for the column, in either language, after other use.
            for (const UiLanguage reading : {written, UiLanguage::German, UiLanguage::English}) {
                CDateFilterBox restored(reading);
                // These entries must be cleared by reading the description, or StateOf would show
                // them.
                restored.SetExactDate(1, "01.01.01");
                restored.SetCombinedCell(2, kCombinedDaysOfMonth, "9");
                restored.SelectQuickPeriod(kQuickPeriodTomorrow);
                restored.SetColumnCaption("Bestellt am");
                // The filter row cell carries the column caption before ": ", which the box takes
                // off when it matches its own caption.
                restored.SetFromFilterRowDescription("Bestellt am: " + filter.description);
                EXPECT_EQ(StateOf(restored), StateOf(box)) << i << ": " << filter.description;
                // Condition and description are compared after switching back to the language the
                // description was written in.
                restored.SetLanguage(written);
                const ColumnFilter again = restored.GetFilter(kDialectSQLite);
                EXPECT_EQ(again.description, filter.description) << i;
                EXPECT_EQ(again.condition, filter.condition) << i;
            }
        }
    }
}

TEST(DateFilterBox, ForeignDescriptionsFillWhatTheyCan) {
    CScriptedPrompt user;
    CDateFilterBox box(UiLanguage::German);

    // The empty filter of the ribbon and other texts are no box entries.
    box.SetExactDate(0, "25.01.18");
    // A description that is no box entry, here the empty filter's "leer", still clears the box,
    // including the exact date set before.
    box.SetFromFilterRowDescription("Lieferdatum: leer");
    EXPECT_EQ(StateOf(box), std::vector<std::string>{"period 0"});

    // A caption with ": " of its own, known to the box or not.
    box.SetColumnCaption("Termin: Beginn");
    // The known caption, with its own ": ", is taken off whole.
    box.SetFromFilterRowDescription("Termin: Beginn: 25.01.18 ; Jahr: 2018");
    EXPECT_EQ(box.ExactDate(0), "25.01.18");
    EXPECT_EQ(box.CombinedCell(0, kCombinedYears), "2018");
    // With a caption the box does not know, the year entry is still found. "x: y" is no entry and
    // adds nothing, and the exact date from before is gone.
    box.SetFromFilterRowDescription("Datum: Jahr: 2019 ; x: y");
    EXPECT_EQ(box.ExactDate(0), "");
    EXPECT_EQ(box.CombinedCell(0, kCombinedYears), "2019");
    EXPECT_EQ(box.CombinedCell(1, kCombinedYears), "");

    // More entries than rows fill the rows and stop there.
    std::string many;
    for (int day = 1; day <= 12; ++day) many += (day > 1 ? " ; " : "") + std::to_string(day) + ".01.18";
    for (int row = 1; row <= 4; ++row) many += " ; Jahr: 200" + std::to_string(row);
    // The tenth of twelve dates lands in exact row 9, and the third of four years lands in
    // combined row 2; the rest find no row.
    box.SetFromDescription(many);
    EXPECT_EQ(box.ExactDate(9), "10.01.18");
    EXPECT_EQ(box.CombinedCell(2, kCombinedYears), "2003");

    // Unreadable parts are passed over; a relative entry with an unknown unit selects none.
    box.SetFromDescription(
        "nicht 25.01.18 ; zwischen 31.02.18 und 01.03.18 ; >= abc ; * heute vor 3 Wochen ; "
        "* übermorgen");
    EXPECT_EQ(StateOf(box), std::vector<std::string>{"period 101 [3] [] 0"});
    EXPECT_EQ(box.QuickPeriod(), kQuickPeriodAgo);
    EXPECT_EQ(box.FirstCount(), "3");
    EXPECT_EQ(box.PeriodUnit(), kPeriodUnitNone);
    EXPECT_FALSE(box.GetFilter(kDialectSQLite).HasCondition());

    // An empty description clears the box; the unit stays as it was chosen.
    box.SelectPeriodUnit(kPeriodUnitDays);
    // The empty description clears the period and counts but not the unit chosen before.
    box.SetFromDescription("");
    EXPECT_EQ(box.QuickPeriod(), kQuickPeriodNone);
    EXPECT_EQ(box.FirstCount(), "");
    EXPECT_EQ(box.PeriodUnit(), kPeriodUnitDays);
    EXPECT_TRUE(user.Messages().empty());
}

// Texts found by fuzzing: whatever a box makes of a description, the
// description it then writes reads back into the same filter.
TEST(DateFilterBox, WrittenDescriptionsReadBackToThemselves) {
    CScriptedPrompt user;
    const char* const texts[] = {
        "Monat: 1 + kalender week: + Kalenderwoche: a",
        "Datum: Monat: 1 + kalender week: + Kalenderwoche: a",
        "Jahr: 2018 + month: + Monat: 3",
        "Jahr:  + Jahr: 2",
        "year: 1 + weekday: + Wochentag: Mo",
        // A cell whose text holds " + " and a label, at its end or inside.
        "Kalenderwoche: weekday:  + + Monat: ;1 + weekday: ",
        "Wochentag: Wochentag: Wochentag: Tag im Monat:  + day of month: month: + Jahr: ",
        "kalender week: day of month: day of month:  + month: Kalenderwoche:  + Kalenderwoche: ",
    };
    // These texts mix German and English labels and leave cells empty or holding label text.
    // Whatever a box reads from them, the description it then writes must be a fixed point.
    for (const char* text : texts) {
        for (const UiLanguage language : {UiLanguage::German, UiLanguage::English}) {
            for (const bool row_cell : {false, true}) {
                CDateFilterBox box(language);
                if (row_cell) {
                    box.SetFromFilterRowDescription(text);
                } else {
                    box.SetFromDescription(text);
                }
                const ColumnFilter filter = box.GetFilter(kDialectSQLite);
                CDateFilterBox again(language);
                // Reading that description again must give the same description, condition and
                // state.
                again.SetFromDescription(filter.description);
                const ColumnFilter restored = again.GetFilter(kDialectSQLite);
                EXPECT_EQ(restored.description, filter.description) << text;
                EXPECT_EQ(restored.condition, filter.condition) << text;
                EXPECT_EQ(StateOf(again), StateOf(box)) << text;
            }
        }
    }
}

// ---- Real orders ----

class DemoDateFilter : public test::QueryFixture {
  protected:
    // Each test starts from a copy of the settings file and the German demonstration database,
    // with Bestellungen as main table and BestellNr shown and sorted.
    void SetUp() override {
        std::filesystem::copy_file(ProgramFolder() / "Kavelo Settings.settings", settings.path);
        Open((ProgramFolder() / "DemoDB Deutsch.db3").string());
        Main("Bestellungen");
        Show("Bestellungen", "BestellNr");
        designer->AddSortColumn(true);
    }

    // Orders at times relative to now: the demonstration data ends in 2025.
    void AddOrders(const std::vector<std::string>& modifiers) {
        // Added orders get numbers counting up from 900001, all for customer 1.
        int number = 900000;
        for (const std::string& modifier : modifiers) {
            // Each modifier is given to strftime after 'now' and 'localtime', so an order lands at
            // a time relative to the moment the test runs, stored as text without fractions.
            ASSERT_EQ(
                database->ExecSQL("INSERT INTO Bestellungen (BestellNr, KundenNr, Bestelldatum) VALUES (" +
                                  std::to_string(++number) +
                                  ", 1, strftime('%Y-%m-%d %H:%M:%S', 'now', "
                                  "'localtime', " +
                                  modifier + "))"),
                0)
                << modifier;
        }
    }

    void FilterOrders(const CDateFilterBox& box) {
        // The filter is built for the dialect of the opened database and set on Bestelldatum
        // together with its description.
        const ColumnFilter filter = box.GetFilter(container.SqlDialect());
        // An empty filter would leave the orders unfiltered, so it fails the test at once.
        ASSERT_TRUE(filter.HasCondition());
        Filter("Bestellungen", "Bestelldatum", filter.description, filter.condition);
    }
};

TEST_F(DemoDateFilter, ExactDatesAndANegatedRange) {
    CDateFilterBox box(UiLanguage::German);
    ASSERT_TRUE(box.SetExactDate(0, "15.03.22"));
    // Row 3 and a one-digit month with a four-digit year show that position and input form do not
    // matter.
    ASSERT_TRUE(box.SetExactDate(3, "16.3.2022"));
    FilterOrders(box);
    ExpectSameRows(
        "SELECT BestellNr FROM Bestellungen WHERE date(Bestelldatum) IN ('2022-03-15', '2022-03-16') "
        "ORDER BY BestellNr",
        10);

    CDateFilterBox range(UiLanguage::German);
    ASSERT_TRUE(range.SetRangeMinimum(0, "01.01.21"));
    ASSERT_TRUE(range.SetRangeMaximum(0, "31.12.2024"));
    // Negated, the range keeps orders before 2021 and after 2024; 31.12.2024 itself lies inside
    // the range and is left out.
    range.SetRangeNegated(0, true);
    FilterOrders(range);  // replaces the column's filter
    ExpectSameRows(
        "SELECT BestellNr FROM Bestellungen WHERE date(Bestelldatum) < '2021-01-01' OR "
        "date(Bestelldatum) > '2024-12-31' ORDER BY BestellNr",
        1000);
}

TEST_F(DemoDateFilter, LastMonth) {
    // The first and last second of last month and a moment in its middle are inside; one second
    // before it and the first second of this month are outside.
    AddOrders({"'start of month', '-1 month'",  // its first second
               "'start of month', '-1 month', '+14 days', '+12 hours'",
               "'start of month', '-1 second'",              // its last second
               "'start of month', '-1 month', '-1 second'",  // the month before
               "'start of month'"});                         // this month
    CDateFilterBox box(UiLanguage::German);
    ASSERT_TRUE(box.SelectQuickPeriod(kQuickPeriodLastMonth));
    FilterOrders(box);
    ExpectSameRows(
        "SELECT BestellNr FROM Bestellungen WHERE Bestelldatum >= datetime('now', 'localtime', 'start of "
        "month', "
        "'-1 month') AND Bestelldatum < datetime('now', 'localtime', 'start of month') ORDER BY BestellNr",
        3);
}

TEST_F(DemoDateFilter, TodayThreeToFiveCalendarMonthsAgo) {
    // The period starts at the first second five months back and ends just before the start of the
    // month two back; the seconds just outside are excluded.
    AddOrders({"'start of month', '-5 months'",               // first second of the period
               "'start of month', '-2 months', '-1 second'",  // its last second
               "'start of month', '-4 months', '+3 days'",
               "'start of month', '-5 months', '-1 second'",  // just before
               "'start of month', '-2 months'"});             // just after
    CDateFilterBox box(UiLanguage::German);
    ASSERT_TRUE(box.SelectQuickPeriod(kQuickPeriodAgo));
    box.SetFirstCount("3");
    box.SetSecondCount("5");
    FilterOrders(box);
    ExpectSameRows(
        "SELECT BestellNr FROM Bestellungen WHERE Bestelldatum >= datetime('now', 'localtime', 'start of "
        "month', "
        "'-5 months') AND Bestelldatum < datetime('now', 'localtime', 'start of month', '-2 months') "
        "ORDER BY BestellNr",
        3);
}

TEST_F(DemoDateFilter, YearsAndWeekendDays) {
    CDateFilterBox box(UiLanguage::German);
    // Row 0 asks for weekend days of 2021 to 2023; row 1 asks for 24 and 31 December of any year,
    // the month given by its lower-case name.
    box.SetCombinedCell(0, kCombinedYears, "2021-2023");
    box.SetCombinedCell(0, kCombinedWeekdays, "Sa, So");
    box.SetCombinedCell(1, kCombinedMonths, "dezember");
    box.SetCombinedCell(1, kCombinedDaysOfMonth, "24, 31");
    FilterOrders(box);
    ExpectSameRows(
        "SELECT BestellNr FROM Bestellungen WHERE (substr(Bestelldatum, 1, 4) BETWEEN '2021' AND '2023' AND "
        "strftime('%w', Bestelldatum) IN ('6', '0')) OR substr(Bestelldatum, 6, 5) IN ('12-24', '12-31') "
        "ORDER BY BestellNr",
        500);
}

TEST_F(DemoDateFilter, AllAreasTogetherAndReadBack) {
    AddOrders({"'-1 day'", "'-2 days'"});
    CDateFilterBox box(UiLanguage::German);
    // An ISO date is accepted as input for an exact cell.
    ASSERT_TRUE(box.SetExactDate(0, "2020-01-02"));
    ASSERT_TRUE(box.SetRangeMinimum(0, "30.12.25"));
    ASSERT_TRUE(box.SelectQuickPeriod(kQuickPeriodYesterday));
    box.SetCombinedCell(0, kCombinedYears, "2022");
    box.SetCombinedCell(0, kCombinedMonths, "Feb");  // no month name of the list: the row is dropped
    box.SetCombinedCell(1, kCombinedYears, "2023");
    box.SetCombinedCell(1, kCombinedMonths, "2");
    box.SetCombinedCell(1, kCombinedDaysOfMonth, "28");

    // Shown again for the column, the box reads its description back from the filter row.
    const ColumnFilter filter = box.GetFilter(kDialectSQLite);
    // Building the filter warns once, for "Feb".
    ASSERT_EQ(user.Captions(), std::vector<std::string>{kInvalidWarning});
    user.Clear();
    // FilterOrders calls GetFilter again, which reads "Feb" again, so the messages are cleared
    // after it.
    FilterOrders(box);
    user.Clear();
    CDateFilterBox shown(UiLanguage::German);
    const CQuickListItem& row = LastFilterRow(*designer);
    // The description cell of the designer's filter row must restore the same state, including row
    // 0 with its "Feb" cell.
    shown.SetFromFilterRowDescription(row.Text(kCellDescription));
    EXPECT_EQ(StateOf(shown), StateOf(box)) << row.Text(kCellDescription);
    user.Clear();

    // The reference spells out each area: the day 2 January 2020, everything from 30 December 2025
    // on, yesterday, and 28 February 2023 at any time.
    ExpectSameRows(
        "SELECT BestellNr FROM Bestellungen WHERE date(Bestelldatum) = '2020-01-02' OR Bestelldatum >= "
        "'2025-12-30' "
        "OR date(Bestelldatum) = date('now', 'localtime', '-1 day') OR Bestelldatum LIKE '2023-02-28%' "
        "ORDER BY BestellNr",
        10);
}

}  // namespace
}  // namespace kavelo
