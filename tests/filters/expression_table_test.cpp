// The dialect expression table: captions, templates per dialect, and the
// SQLite forms run on a real connection.

#include "filters/expression_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "db/sqlite_database.h"
#include "filters/column_filter.h"
#include "filters/date_library.h"
#include "support/scripted_prompt.h"

namespace kavelo {
namespace {

using test::CScriptedPrompt;

constexpr UiLanguage kGerman = UiLanguage::German;
constexpr UiLanguage kEnglish = UiLanguage::English;

std::string Cell(int kind, int selector, UiLanguage language, int dialect) {
    const char* cell = GetDatePartExpression(kind, selector, language, dialect);
    return cell == nullptr ? "<none>" : cell;
}

// The SQLite form of a kind, applied to `column`.
std::string SQLiteSql(int kind, std::string_view column) {
    // kSelectorSQLite ignores the dialect, so passing Oracle here changes nothing. value() throws
    // std::bad_optional_access for a kind without SQL, such as a display code.
    return DatePartExpressionSql(kind, kSelectorSQLite, kGerman, kDialectOracle, column).value();
}

// The user member is declared before db, so it is constructed first and destroyed last; tests read
// its Messages.
class ExpressionTableOnSQLite : public ::testing::Test {
  protected:
    // The SQL is passed as the argument to "%s", so percent signs in it, such as strftime's, are
    // not read as format directives.
    std::string Scalar(const std::string& sql) { return db.QueryText("%s", sql.c_str()); }

    // Each row's first two columns.
    std::vector<std::pair<std::string, std::string>> Pairs(const std::string& sql) {
        std::vector<std::pair<std::string, std::string>> rows;
        auto records = db.CreateRecordSet(sql);
        EXPECT_NE(records, nullptr) << sql;
        // After a failed EXPECT_NE the helper returns an empty list, so the caller's size check
        // fails instead of dereferencing null.
        if (records == nullptr) return rows;
        // MoveNext returns 0 while there is another row to read.
        while (records->MoveNext() == 0)
            rows.emplace_back(records->GetFieldText(0), records->GetFieldText(1));
        return rows;
    }

    CScriptedPrompt user;
    CDBSQLite::CDatabase db{":memory:"};
};

TEST(ExpressionTable, CaptionsFollowTheInterfaceLanguage) {
    struct CaptionCase {
        int kind;
        const char* german;
        const char* english;
    };
    // Kinds 10 and 11 share their captions.
    const CaptionCase cases[] = {
        {1, "Datum", "date"},
        {2, "Wochentag, Datum", "weekday, date"},
        {3, "Jahr", "year"},
        {4, "Jahr / Kalenderwoche", "year / kw "},
        {5, "Jahr / Monat", "year / month"},
        {6, "Jahr / Quartal", "year / quartal"},
        {7, "Monatsname", "montname"},
        {8, "Monat Jahr", "month year"},
        {9, "Kalenderwoche", "kalender week"},
        {10, "Wochentag", "weekday"},
        {11, "Wochentag", "weekday"},
        {12, "Tag im Monat", "day of month"},
        {13, "Quartal", "quarter"},
        {14, "Monat", "month"},
        {15, "Englishes Datum", "english date"},
        {16, "KW / Jahr", "CW / Year"},
        {100, "Zeit", "time"},
        {101, "Stunde", "hour"},
        {102, "Minute", "minute"},
        {103, "Zeit mit Sekunden", "time with seconds"},
    };
    for (const CaptionCase& c : cases) {
        EXPECT_EQ(Cell(c.kind, kSelectorCaption, kGerman, kDialectOracle), c.german) << c.kind;
        // The caption selector gives the caption whatever dialect is passed.
        EXPECT_EQ(Cell(c.kind, kSelectorCaption, kEnglish, kDialectSQLite), c.english) << c.kind;
        // A connection without a dialect reads the captions too.
        EXPECT_EQ(Cell(c.kind, kSelectorConnection, kGerman, kDialectNone), c.german) << c.kind;
    }
}

TEST(ExpressionTable, SelectorsChooseTheColumn) {
    // Selector 100 reads SQLite whatever the connection is; other selectors read the connection's dialect.
    EXPECT_EQ(Cell(3, kSelectorSQLite, kGerman, kDialectOracle), "strftime('%%%%Y', %s) * 1");
    EXPECT_EQ(Cell(3, kSelectorConnection, kGerman, kDialectOracle), "extract(year from %s)");
    EXPECT_EQ(Cell(3, 6, kGerman, kDialectDb2), "YEAR(%s)");  // 6 is a selector here, not SQLite
    EXPECT_EQ(Cell(3, kSelectorConnection, kGerman, kDialectAccess), "Year(%s)");
    EXPECT_EQ(Cell(3, kSelectorConnection, kGerman, kDialectSqlServer), "Datepart(yyyy, %s)");
    EXPECT_EQ(Cell(3, kSelectorConnection, kGerman, kDialectPortable), "~YEAR~(%s)");
    // Database files through ODBC and unknown dialects have no column.
    EXPECT_EQ(Cell(3, kSelectorConnection, kGerman, kDialectOdbcFile), "<none>");
    EXPECT_EQ(Cell(3, kSelectorConnection, kGerman, 7), "<none>");
}

TEST(ExpressionTable, DisplayKindsGiveTheirCodeForEveryDialect) {
    // 42 and 100 are not known dialects, yet display kinds still give their code for them.
    for (const int dialect : {1, 2, 3, 4, 5, 6, 9, 42, 100}) {
        EXPECT_EQ(Cell(1, kSelectorConnection, kGerman, dialect), "dd.mm.yyyy") << dialect;
        EXPECT_EQ(Cell(2, kSelectorConnection, kEnglish, dialect), "ddd, dd.mm.yy") << dialect;
        EXPECT_EQ(Cell(15, kSelectorConnection, kGerman, dialect), "yyyy-mm-dd") << dialect;
    }
    // The SQLite selector and the caption selector also reach display kinds: one gives the code,
    // the other the caption.
    EXPECT_EQ(Cell(1, kSelectorSQLite, kGerman, kDialectOracle), "dd.mm.yyyy");
    EXPECT_EQ(Cell(1, kSelectorCaption, kEnglish, kDialectOracle), "date");
    // A display code is no SQL.
    EXPECT_FALSE(DatePartExpressionSql(1, kSelectorSQLite, kGerman, kDialectSQLite, "x").has_value());
}

// Db2 has no weekday and no time cell, Oracle has no minute cell, and MySQL has no seconds cell.
TEST(ExpressionTable, EmptyCellsAndUnknownKindsGiveNone) {
    EXPECT_EQ(Cell(10, kSelectorConnection, kGerman, kDialectDb2), "<none>");
    EXPECT_EQ(Cell(100, kSelectorConnection, kGerman, kDialectDb2), "<none>");
    EXPECT_EQ(Cell(102, kSelectorConnection, kGerman, kDialectOracle), "<none>");
    EXPECT_EQ(Cell(103, kSelectorConnection, kGerman, kDialectMySql), "<none>");
    // Kinds 0 and 17 give nothing for every selector and dialect listed, dialect 0 included.
    for (const int selector : {0, 1, 100}) {
        for (const int dialect : {0, 1, 3, 6, 9}) {
            EXPECT_EQ(Cell(17, selector, kGerman, dialect), "<none>");
            EXPECT_EQ(Cell(0, selector, kEnglish, dialect), "<none>");
        }
    }
    // An empty cell and the caption selector both yield no SQL.
    EXPECT_FALSE(DatePartExpressionSql(10, kSelectorConnection, kGerman, kDialectDb2, "x").has_value());
    EXPECT_FALSE(DatePartExpressionSql(3, kSelectorCaption, kGerman, kDialectSQLite, "x").has_value());
}

TEST(ExpressionTable, MySqlTemplatesFollowTheLanguageWhereTheyName) {
    // German month names come from an ELT list.
    EXPECT_EQ(Cell(8, kSelectorConnection, kGerman, kDialectMySql),
              "Concat( ELT(Month(%s), 'Jänner', 'Februar', 'März', 'April', 'Mai', 'Juni', 'Juli', 'August', "
              "'September', 'Oktober', 'November', 'Dezember'), ' ', Year(%s) ) ");
    // English uses MySQL's MonthName.
    EXPECT_EQ(Cell(8, kSelectorConnection, kEnglish, kDialectMySql),
              "Concat(MonthName(%s), ' ', Year(%s) ) ");
    EXPECT_EQ(Cell(11, kSelectorConnection, kEnglish, kDialectMySql), "DayName(%s) ");
    const std::string german_weekday = Cell(10, kSelectorConnection, kGerman, kDialectMySql);
    // In German, kinds 10 and 11 have the same template.
    EXPECT_EQ(german_weekday, Cell(11, kSelectorConnection, kGerman, kDialectMySql));
    EXPECT_TRUE(german_weekday.starts_with("CASE DayOfWeek(%s) WHEN 1 THEN 'Sonntag' WHEN 2 THEN 'Montag'"));
    EXPECT_TRUE(german_weekday.ends_with("WHEN 7 THEN 'Samstag' END "));
    // Other kinds are the same in both languages.
    EXPECT_EQ(Cell(3, kSelectorConnection, kEnglish, kDialectMySql), "YEAR(%s)");
}

TEST(ExpressionTable, TemplatesKeepQuotesBackslashesAndTrailingBlanks) {
    // Raw strings keep the backslashes, and the trailing blank is part of each template.
    EXPECT_EQ(Cell(4, kSelectorConnection, kGerman, kDialectAccess), R"(Format(%s, 'yyyy \/ K\W ww') )");
    EXPECT_EQ(Cell(6, kSelectorConnection, kGerman, kDialectAccess), R"(Format(%s, 'yyyy,  q." Quartal"') )");
    EXPECT_EQ(Cell(13, kSelectorConnection, kGerman, kDialectAccess), R"(Format(%s, 'q." Quartal"') )");
    EXPECT_EQ(Cell(12, kSelectorConnection, kGerman, kDialectDb2), "Day(%s) ");
    EXPECT_EQ(Cell(5, kSelectorConnection, kGerman, kDialectMySql), "Date_Format(%s, '%%%%Y / %%%%m') ");
    EXPECT_EQ(Cell(100, kSelectorConnection, kGerman, kDialectMySql),
              "time_format(%s, '%%%%H:%%%%i:%%%%S') ");
    // In SQL Server, kinds 7 and 14 share their template.
    EXPECT_EQ(Cell(7, kSelectorConnection, kGerman, kDialectSqlServer),
              Cell(14, kSelectorConnection, kGerman, kDialectSqlServer));
}

// The template is formatted twice, so "%%%%" becomes "%", and every %s receives the column; kind 6
// uses d three times.
TEST(ExpressionTable, SqlFormPutsTheColumnInEveryPlaceAndHalvesThePercentSignsTwice) {
    EXPECT_EQ(SQLiteSql(3, "~fieldname~"), "strftime('%Y', ~fieldname~) * 1");
    EXPECT_EQ(SQLiteSql(6, "d"),
              "strftime('%Y', d) || ', ' || ((strftime('%m', d) -1) / 3 + 1) || '. Quartal'");
    EXPECT_EQ(DatePartExpressionSql(4, kSelectorConnection, kGerman, kDialectSqlServer, "d"),
              "CAST(Datepart(yyyy, d) AS CHAR(5)) + CAST(Datepart(ww, d) AS CHAR(2)) ");
    EXPECT_EQ(DatePartExpressionSql(5, kSelectorConnection, kGerman, kDialectMySql, "d"),
              "Date_Format(d, '%Y / %m') ");
    // The column is copied as it stands, even when it looks like a format.
    EXPECT_EQ(SQLiteSql(3, "\"Rate%s %d%%\""), "strftime('%Y', \"Rate%s %d%%\") * 1");
}

TEST(ExpressionTable, YearTemplateSurvivesBothFormattingSteps) {
    CScriptedPrompt user;
    std::string condition;
    // The template carries the placeholder, and ParseValueRanges formats it again with the range.
    // The "%Y" must survive that step, and "2010-2015" becomes BETWEEN.
    ASSERT_TRUE(ParseValueRanges("2010-2015", condition, " OR ", SQLiteSql(3, kFieldPlaceholder)));
    EXPECT_EQ(condition, "(strftime('%Y', ~fieldname~) * 1 BETWEEN 2010 AND 2015)");
}

TEST_F(ExpressionTableOnSQLite, SQLiteFormsComputeTheirPartOfADate) {
    struct PartCase {
        int kind;
        const char* value;
        const char* expected;
    };
    const PartCase cases[] = {
        {3, "2018-03-14 13:45:30", "2018"},
        {4, "2018-03-14 13:45:30", "2018 / KW 11"},
        {5, "2018-03-14 13:45:30", "2018 / 03"},
        {6, "2018-03-14 13:45:30", "2018, 1. Quartal"},
        {6, "2018-11-02", "2018, 4. Quartal"},
        {7, "2018-03-14", "3"},
        {8, "2018-03-14", "03 2018"},
        {9, "2018-03-14", "11"},
        {10, "2018-03-14", "3"},  // a Wednesday
        {11, "2018-03-18", "0"},  // Sunday is 0
        {12, "2018-03-14", "14"},
        {13, "2018-03-31", "1"},
        {13, "2018-04-01", "2"},
        {13, "2018-12-01", "4"},
        {14, "2018-12-14", "12"},
        {16, "2018-03-14", "KW 11 / 2018"},
        {100, "2018-03-14 13:45:30", "13:45"},
        {101, "2018-03-14 13:45:30", "13"},
        {102, "2018-03-14 13:45:30", "45"},
        {103, "2018-03-14 13:45:30", "13:45:30"},
    };
    for (const PartCase& c : cases) {
        // SqlTextLiteral quotes the value as a SQLite text literal. Quarters come from (month - 1)
        // / 3 + 1: March gives (3 - 1) / 3 + 1 = 1, and November gives (11 - 1) / 3 + 1 = 4.
        const std::string sql = "SELECT " + SQLiteSql(c.kind, SqlTextLiteral(c.value, kDialectSQLite));
        EXPECT_EQ(Scalar(sql), c.expected) << sql;
    }
    // Computing every part must not send the user any message.
    EXPECT_TRUE(user.Messages().empty());
}

TEST_F(ExpressionTableOnSQLite, CalendarWeekFormMatchesTheWeekTheGridShows) {
    // Every day of thirteen years, among them years that begin on each weekday
    // and years whose last days belong to ISO week 1.
    const std::string days =
        "WITH RECURSIVE days(d) AS (SELECT '2015-01-01' UNION ALL "
        "SELECT date(d, '+1 day') FROM days WHERE d < '2027-12-31') ";
    // The SQLite week form calls calendarWeek on the connection, and each result is checked
    // against the CalendarWeek function in C++.
    const auto rows = Pairs(days + "SELECT d, " + SQLiteSql(kDatePartWeek, "d") + " FROM days");
    // Thirteen years of 365 days plus the leap days of 2016, 2020 and 2024 give 4745 + 3 = 4748
    // days.
    ASSERT_EQ(rows.size(), 4748u);
    for (const auto& [date, week] : rows) {
        const int year = std::stoi(date.substr(0, 4));
        const int month = std::stoi(date.substr(5, 2));
        const int day = std::stoi(date.substr(8, 2));
        ASSERT_EQ(week, std::to_string(CalendarWeek(day, month, year))) << date;
    }
    // strftime's %W, which counts from the first Monday of the year, disagrees on over a third of these days.
    EXPECT_GT(
        std::stoi(Scalar(days + "SELECT count(*) FROM days WHERE calendarWeek(d) <> strftime('%W', d) * 1")),
        1500);

    // Stored times and day numbers name their date too; what is no date gives no week.
    EXPECT_EQ(Scalar("SELECT " + SQLiteSql(kDatePartWeek, "'2018-12-31 23:30:00'")), "53");
    EXPECT_EQ(Scalar("SELECT " + SQLiteSql(kDatePartWeek, "43125")), "4");  // 25.01.2018
    EXPECT_EQ(Scalar("SELECT " + SQLiteSql(kDatePartWeek, "'no date'") + " IS NULL"), "1");
}

TEST_F(ExpressionTableOnSQLite, WeekFilterSelectsTheDaysOfTheChosenWeeks) {
    // Daily rows at 08:00 run from 2020-12-20 to 2021-01-20, which is 32 rows.
    ASSERT_EQ(db.ExecSQL("CREATE TABLE t (d TEXT)"), 0);
    ASSERT_EQ(db.ExecSQL("WITH RECURSIVE days(d) AS (SELECT '2020-12-20 08:00:00' UNION ALL "
                         "SELECT datetime(d, '+1 day') FROM days WHERE d < '2021-01-20') "
                         "INSERT INTO t SELECT d FROM days"),
              0);
    std::string condition;
    ASSERT_TRUE(ParseValueRanges("53, 1", condition, " OR ", SQLiteSql(kDatePartWeek, "d")));
    // The list "53, 1" becomes IN, with the blank after the comma dropped.
    EXPECT_EQ(condition, "calendarWeek(d) IN (53,1)");
    // 2020 has 53 weeks: 21.12.2020 - 27.12.2020 is week 52, 28.12. - 03.01.2021 week 53, then week 1.
    EXPECT_EQ(Scalar("SELECT min(d) || ' ' || max(d) || ' ' || count(*) FROM t WHERE " + condition),
              "2020-12-28 08:00:00 2021-01-10 08:00:00 14");
}

}  // namespace
}  // namespace kavelo
