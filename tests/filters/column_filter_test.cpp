// Filter conditions: joining conventions, the value-range parser, text
// escaping and the year token, with the SQL they write run on SQLite.

#include "filters/column_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/sqlite_database.h"
#include "filters/date_library.h"
#include "filters/expression_table.h"
#include "query/relative_dates.h"
#include "support/scripted_prompt.h"

namespace kavelo {
namespace {

using test::CScriptedPrompt;

// Checks the building blocks of a column filter condition: when a ColumnFilter counts as set, the
// fixed empty and not-empty filters, the joints that chain value lists, row groups and date rows
// with " OR " or "\r\nOR\r\n", ParseValueRanges with its warnings, quoting typed text per dialect,
// replacing the ~fieldname~ placeholder, and expanding the DATE.YEAR token. Conditions stay text
// with ~fieldname~ until a test replaces it. Where the SQL itself matters, it runs on an in-memory
// SQLite database and the rows it selects are compared with a plain reference query. Messages
// shown to the user are read from a CScriptedPrompt created in each test or loop pass, so each
// case checks its exact warnings as well as its result, usually that there are none.
constexpr const char* kSeparatorWarning =
    "Vergleichsoperationen müssen mit einem ',' oder mit ein ';' getrennt werden";
// Caption of the warning for an item the parser cannot read as a number, range or comparison; the
// caption above goes with a text whose values have no ',' or ';' between them, such as "2000
// 2005".
constexpr const char* kInvalidWarning = "Ungültige Wertebereich-Zeichenfolge in der Eingabe einhalten";

// ---- ColumnFilter and joints ----

TEST(ColumnFilter, NeedsTwoCharactersOfConditionToCount) {
    ColumnFilter filter;
    EXPECT_FALSE(filter.HasCondition());
    // HasCondition needs at least two characters, so a single stray character still counts as no
    // filter.
    filter.condition = "x";
    EXPECT_FALSE(filter.HasCondition());
    filter.condition = "x1";
    EXPECT_TRUE(filter.HasCondition());
    // Each further description is appended after " ; ", the same separator the date box writes
    // between its entries.
    filter.AddDescription("'Meier'");
    filter.AddDescription("'Huber'");
    EXPECT_EQ(filter.description, "'Meier' ; 'Huber'");
    // Clear resets description and condition together.
    filter.Clear();
    EXPECT_EQ(filter.description, "");
    EXPECT_FALSE(filter.HasCondition());
}

TEST(ColumnFilter, EmptyAndNotEmptyFilters) {
    // The condition is the same in both languages and keeps the ~fieldname~ placeholder; only the
    // description is translated.
    const ColumnFilter empty = EmptyColumnFilter(UiLanguage::German);
    EXPECT_EQ(empty.description, "leer");
    EXPECT_EQ(empty.condition, "~fieldname~ IS NULL");
    EXPECT_EQ(EmptyColumnFilter(UiLanguage::English).description, "empty");
    const ColumnFilter not_empty = NotEmptyColumnFilter(UiLanguage::English);
    EXPECT_EQ(not_empty.description, "not empty");
    EXPECT_EQ(not_empty.condition, "~fieldname~ IS NOT NULL");
    EXPECT_EQ(NotEmptyColumnFilter(UiLanguage::German).description, "nicht leer");
}

TEST(ColumnFilter, JointsBuildTheNumberBoxConditions) {
    // Values 5, then one range row 10 to 20.
    std::string condition = ValueListCondition({"5"});
    // RowGroupOpening looks at the text built so far: since it already holds the value list, the
    // group opens with "\r\nOR\r\n(" rather than "(\r\n".
    condition += RowGroupOpening(condition);
    // With false the row is written as "(  condition )", the two blanks standing where "NOT" would
    // go; with true it becomes "( NOT condition )".
    condition += ComparisonRow(false, "~fieldname~ BETWEEN 10 AND 20");
    // kRowGroupClosing ends the group with "\r\n)", matching the line break that opened it.
    condition += kRowGroupClosing;
    EXPECT_EQ(condition, "(~fieldname~ IN (5) )\r\nOR\r\n((  ~fieldname~ BETWEEN 10 AND 20 )\r\n)");

    // A negated maximum alone.
    std::string negated;
    // On an empty text the opening adds no OR, so a lone group starts directly with "(\r\n".
    negated += RowGroupOpening(negated);
    negated += ComparisonRow(true, "~fieldname~ <= 100");
    negated += kRowGroupClosing;
    EXPECT_EQ(negated, "(\r\n( NOT ~fieldname~ <= 100 )\r\n)");
    // The negated prefix goes before the operator text of the description, giving "nicht <= 100".
    EXPECT_EQ(std::string(NegatedDescriptionPrefix(UiLanguage::German)) + "<= 100", "nicht <= 100");
    EXPECT_EQ(NegatedDescriptionPrefix(UiLanguage::English), "not ");

    // DateRangeRowsOpening follows the same rule without a bracket: only a line break on empty
    // text, and a line-broken OR after anything else.
    EXPECT_EQ(DateRangeRowsOpening(""), "\r\n");
    EXPECT_EQ(DateRangeRowsOpening("(x)"), "\r\nOR\r\n");
    EXPECT_EQ(ValueListCondition({"5", "7"}), "(~fieldname~ IN (5, 7) )");
    // The distinct-value form has neither the outer brackets nor the blank before the closing
    // bracket.
    EXPECT_EQ(DistinctValueListCondition({"'a'", "'b'"}), "~fieldname~ IN ('a', 'b')");
    // CombinedRowCondition only brackets its text; the AND inside is left as written.
    EXPECT_EQ(CombinedRowCondition("a AND b"), "(a AND b)");
}

// ---- ParseValueRanges ----

struct RangeCase {
    // The text as typed and, depending on the test, either the condition ParseValueRanges writes
    // or the rows a query returns, joined by commas.
    const char* input;
    const char* expected;
};

TEST(ParseValueRanges, WritesListsRangesAndComparisons) {
    // A list of plain values, separated by ',', ';' or "oder"/"or" in any case, becomes one IN. As
    // soon as one item is a range or comparison, every item becomes its own term, joined by the
    // joint passed in, and the whole is bracketed. Ranges are ordered, so 2015-2010 reads as 2010
    // to 2015. A leading '-' is a sign, so "-5-10" runs from -5 to 10. A "=" and "in (...)" fall
    // back into the plain list.
    const RangeCase cases[] = {
        {"2000, 2005", "E IN (2000,2005)"},
        {"2000, 2005, 2010-2015", "(E =2000 OR E =2005 OR E BETWEEN 2010 AND 2015)"},
        {">= 2010", "(E >= 2010)"},
        {"2015-2010", "(E BETWEEN 2010 AND 2015)"},
        {"2000; 2005 oder 2010", "E IN (2000,2005,2010)"},
        {"2000 Or 2005 ODER 2010", "E IN (2000,2005,2010)"},
        {"-5", "(E =-5)"},
        {"2010-2015, <2000", "(E BETWEEN 2010 AND 2015 OR E <2000)"},
        {"10 - 20", "(E BETWEEN 10 AND 20)"},
        {"-5-10", "(E BETWEEN -5 AND 10)"},
        {"<> 7", "(E <> 7)"},
        {"in (1, 2)", "E IN (1,2)"},
        {"=2005, 2006", "E IN (2005,2006)"},
        {"  3 ,  4  ", "E IN (3,4)"},
        {"1.5", "E IN (1.5)"},
        // Trailing separators add no empty item.
        {"2017, 2018,", "E IN (2017,2018)"},
        {"2017;;2018", "E IN (2017,2018)"},
    };
    for (const RangeCase& c : cases) {
        CScriptedPrompt user;
        std::string output;
        // The third argument joins the terms of a mixed list, and the fourth is the SQL expression
        // each term compares.
        EXPECT_TRUE(ParseValueRanges(c.input, output, " OR ", "E")) << c.input;
        EXPECT_EQ(output, c.expected) << c.input;
        // Valid texts must not warn at all.
        EXPECT_TRUE(user.Messages().empty()) << c.input;
    }
}

TEST(ParseValueRanges, AppendsToTheConditionBuiltSoFar) {
    CScriptedPrompt user;
    std::string row = "(a =1) AND ";
    // The weekday expression, with quotes and a percent sign of its own, is written into each term
    // unchanged, after the text the row already held.
    ASSERT_TRUE(ParseValueRanges("6, 0", row, " OR ", "(strftime('%w', ~fieldname~) * 1)"));
    EXPECT_EQ(row, "(a =1) AND (strftime('%w', ~fieldname~) * 1) IN (6,0)");
}

TEST(ParseValueRanges, RejectsBadTextWithAWarningPerItemAndAppendsNothing) {
    struct BadCase {
        const char* input;
        std::vector<std::pair<std::string, std::string>> warnings;  // caption, text
    };
    // Each item that cannot be read brings its own warning. The warning text shows the item
    // upper-cased with brackets turned into blanks, as "&~TODAY000000 0 ~&" does. Separators split
    // the text first, so "5'; drop table t; --" gives three items: "5'" is reported as lacking a
    // separator, and the other two are no values. One bad item, such as "x5" between good years,
    // is enough to refuse the whole text.
    const BadCase cases[] = {
        {"abc", {{kInvalidWarning, "ABC"}}},
        {"2000 2005", {{kSeparatorWarning, "2000 2005"}}},
        {"-", {{kInvalidWarning, "-"}}},
        {"<", {{kInvalidWarning, "<"}}},
        {",,", {{kInvalidWarning, ",,"}}},
        {"10-", {{kInvalidWarning, "10-"}}},
        {"<10-20", {{kInvalidWarning, "<10-20"}}},
        {"50%", {{kSeparatorWarning, "50%"}}},
        {"2000, x5, 2010", {{kInvalidWarning, "X5"}}},
        {"~fieldname~", {{kInvalidWarning, "~FIELDNAME~"}}},
        {"&~today000000(0)~&", {{kInvalidWarning, "&~TODAY000000 0 ~&"}}},
        {"5'; drop table t; --",
         {{kSeparatorWarning, "5'"}, {kInvalidWarning, "DROP TABLE T"}, {kInvalidWarning, "--"}}},
        {"1\\2", {{kSeparatorWarning, "1\\2"}}},
    };
    for (const BadCase& c : cases) {
        CScriptedPrompt user;
        // The sentinel shows that a refused text appends nothing, not even the part read before
        // the bad item.
        std::string output = "kept";
        EXPECT_FALSE(ParseValueRanges(c.input, output, " OR ", "E")) << c.input;
        EXPECT_EQ(output, "kept") << c.input;
        std::vector<std::pair<std::string, std::string>> warnings;
        for (const auto& message : user.Messages()) {
            EXPECT_EQ(message.kind, "warning");
            warnings.emplace_back(message.caption, message.text);
        }
        EXPECT_EQ(warnings, c.warnings) << c.input;
    }
}

TEST(ParseValueRanges, YearConditionSelectsTheRowsOfThoseYears) {
    CScriptedPrompt user;
    CDBSQLite::CDatabase db(":memory:");
    ASSERT_EQ(db.ExecSQL("CREATE TABLE t (d TEXT)"), 0);
    ASSERT_EQ(db.ExecSQL("INSERT INTO t VALUES ('1999-05-01'), ('2000-12-31 23:59:59'), ('2004-01-01'), "
                         "('2005-06-15 10:00:00'), ('2010-01-01 00:00:00'), ('2012-07-07'), ('2016-01-01')"),
              0);
    // The year of column d as an SQL expression for the SQLite selector; ParseValueRanges compares
    // it with the plain years typed.
    const std::string year =
        DatePartExpressionSql(kDatePartYear, kSelectorSQLite, UiLanguage::German, kDialectSqlServer, "d")
            .value();
    // Rows with and without a time part fall in their year alike, so '2000-12-31 23:59:59' is
    // taken for 2000, and '1999-05-01' is taken only by "<2000".
    const RangeCase cases[] = {
        {"2000, 2005", "2000-12-31 23:59:59,2005-06-15 10:00:00"},
        {"2000, 2005, 2010-2015", "2000-12-31 23:59:59,2005-06-15 10:00:00,2010-01-01 00:00:00,2012-07-07"},
        {">= 2010", "2010-01-01 00:00:00,2012-07-07,2016-01-01"},
        {"2010-2015, <2000", "1999-05-01,2010-01-01 00:00:00,2012-07-07"},
    };
    for (const RangeCase& c : cases) {
        std::string condition;
        ASSERT_TRUE(ParseValueRanges(c.input, condition, " OR ", year)) << c.input;
        // QueryText formats its text like printf, so the condition is passed as an argument and
        // its own '%' in strftime('%Y', ...) is not read as a format sign.
        EXPECT_EQ(db.QueryText("SELECT group_concat(d) FROM (SELECT d FROM t WHERE %s ORDER BY d)",
                               condition.c_str()),
                  c.expected)
            << condition;
    }
    EXPECT_TRUE(user.Messages().empty());
}

// ---- EscapeSqlText ----

TEST(EscapeSqlText, DoublesApostrophesAndOnMySqlBackslashes) {
    struct EscapeCase {
        const char* value;
        int dialect;
        const char* expected;
    };
    // Only the apostrophe is doubled on every dialect; kDialectMySql doubles backslashes as well.
    // Percent signs, the placeholder and relative-date markers pass through as typed, and an empty
    // value stays empty.
    const EscapeCase cases[] = {
        {"O'Hara", kDialectSQLite, "O''Hara"},
        {"a\\b'c", kDialectSQLite, "a\\b''c"},
        {"a\\b'c", kDialectSqlServer, "a\\b''c"},
        {"a\\b'c", kDialectAccess, "a\\b''c"},
        {"a\\b'c", kDialectMySql, "a\\\\b''c"},
        {"\\'", kDialectMySql, "\\\\''"},
        {"50% ~fieldname~ &~today000000(0)~&", kDialectOracle, "50% ~fieldname~ &~today000000(0)~&"},
        {"", kDialectSQLite, ""},
    };
    for (const EscapeCase& c : cases) EXPECT_EQ(EscapeSqlText(c.value, c.dialect), c.expected) << c.value;
    // SqlTextLiteral is the escaped value between apostrophes.
    EXPECT_EQ(SqlTextLiteral("O'Hara", kDialectSQLite), "'O''Hara'");
}

TEST(EscapeSqlText, TypedValuesReachTheDatabaseAsTyped) {
    CScriptedPrompt user;
    CDBSQLite::CDatabase db(":memory:");
    // Each value holds something the later steps could act on: quotes, backslashes, percent signs,
    // doubled apostrophes, the placeholder, a relative-date marker or the year token.
    const std::vector<std::string> values = {
        "O'Hara",
        "a\\b'c",
        "50%",
        "100%% sure",
        "'; DROP TABLE t; --",
        "~fieldname~",
        "x&~today000000(0)~&y",
        "DATE.YEAR",
        "it''s",
    };
    ASSERT_EQ(db.ExecSQL("CREATE TABLE t (n TEXT)"), 0);
    std::vector<std::string> literals;
    for (const std::string& value : values) {
        literals.push_back(SqlTextLiteral(value, kDialectSQLite));
        ASSERT_EQ(db.ExecSQL("INSERT INTO t VALUES (" + literals.back() + ")"), 0);
        // Selecting the literal must give the typed text back exactly, so each escape is undone by
        // the database and nothing else is changed.
        EXPECT_EQ(db.QueryText("SELECT %s", literals.back().c_str()), value);
    }
    // This row matches none of the values, so a condition that selects every row would show in the
    // count.
    ASSERT_EQ(db.ExecSQL("INSERT INTO t VALUES ('other')"), 0);

    // A text box's value list on its way through the query: the column goes
    // in, relative dates and year tokens expand; the typed values stay.
    std::string condition = ReplaceFieldPlaceholder(ValueListCondition(literals), "t.n");
    condition = ExpandRelativeDates(condition);
    ExpandYearToken(condition, kDialectSQLite, 2018);
    // The count equals the number of values only if each literal still matches its own row after
    // the three rewriting steps, that is, if none of them changed text inside quotes.
    EXPECT_EQ(db.ScalarQuery("SELECT count(*) FROM t WHERE %s", condition.c_str()),
              static_cast<int>(values.size()));
    EXPECT_TRUE(user.Messages().empty());
}

// ---- ReplaceFieldPlaceholder ----

TEST(ColumnFilter, PlaceholderIsReplacedOutsideStringLiteralsOnly) {
    EXPECT_EQ(ReplaceFieldPlaceholder("~fieldname~ IS NULL", "Invoice.Total"), "Invoice.Total IS NULL");
    // Placeholders inside quotes stay, also after a doubled apostrophe, which keeps the literal
    // open instead of ending it.
    EXPECT_EQ(ReplaceFieldPlaceholder(
                  "(~fieldname~ IN ('~fieldname~', 'it''s ~fieldname~') OR ~fieldname~ = 1)", "x"),
              "(x IN ('~fieldname~', 'it''s ~fieldname~') OR x = 1)");
    // The column may hold percent signs and quotes of its own.
    EXPECT_EQ(ReplaceFieldPlaceholder("~fieldname~ > 2 AND ~fieldname~ < 5", "strftime('%m', d)"),
              "strftime('%m', d) > 2 AND strftime('%m', d) < 5");
}

// ---- ExpandYearToken ----

TEST(YearToken, EveryContextOnAccessSQLiteAndElsewhere) {
    struct YearCase {
        const char* statement;
        const char* access;
        const char* sqlite;
        const char* other;
    };
    // With 2018 as the year, an operator written against the token, as in "=DATE.YEAR", becomes a
    // comparison with that year's bounds, and BETWEEN takes the first day of its lower year and
    // the last day of its upper year. kDialectAccess writes #dd/mm/yyyy# and the last day. SQLite
    // uses half-open text bounds, so "<=DATE.YEAR" becomes "< '2019-01-01'" and the year's end is
    // '2018-12-31~', since '~' sorts after any character a time part adds. Other dialects end at
    // '2018-12-31 23:59:59'. Without such an operator, only the number with its offset remains,
    // and quoted tokens are left alone.
    const YearCase cases[] = {
        {"x <=DATE.YEAR", "x  <= #31/12/2018#", "x  < '2019-01-01'", "x  <= '2018-12-31 23:59:59'"},
        {"x >=DATE.YEAR - 1", "x  >= #01/01/2017#", "x  >= '2017-01-01'", "x  >= '2017-01-01'"},
        {"x =DATE.YEAR", "x  BETWEEN #01/01/2018# AND #31/12/2018#", "x  BETWEEN '2018-01-01' AND '2018-12-31~'",
         "x  BETWEEN '2018-01-01' AND '2018-12-31 23:59:59'"},
        {"x <>DATE.YEAR", "x  NOT BETWEEN #01/01/2018# AND #31/12/2018#",
         "x  NOT BETWEEN '2018-01-01' AND '2018-12-31~'",
         "x  NOT BETWEEN '2018-01-01' AND '2018-12-31 23:59:59'"},
        {"x >DATE.YEAR + 2", "x  > #31/12/2020#", "x  >= '2021-01-01'", "x  > '2020-12-31 23:59:59'"},
        {"x <DATE.YEAR", "x  < #01/01/2018#", "x  < '2018-01-01'", "x  < '2018-01-01'"},
        {"x BETWEEN DATE.YEAR - 1 AND DATE.YEAR", "x BETWEEN    #01/01/2017# AND    #31/12/2018#",
         "x BETWEEN    '2017-01-01' AND    '2018-12-31~'",
         "x BETWEEN    '2017-01-01' AND    '2018-12-31 23:59:59'"},
        {"strftime('%Y', x) * 1 = DATE.YEAR - 1", "strftime('%Y', x) * 1 = 2017", "strftime('%Y', x) * 1 = 2017",
         "strftime('%Y', x) * 1 = 2017"},
        {"DATE.YEAR", "2018", "2018", "2018"},
        {"DATE.YEAR - x", "2018 - x", "2018 - x", "2018 - x"},
        {"(x =DATE.YEAR) OR y", "(x  BETWEEN #01/01/2018# AND #31/12/2018#) OR y",
         "(x  BETWEEN '2018-01-01' AND '2018-12-31~') OR y",
         "(x  BETWEEN '2018-01-01' AND '2018-12-31 23:59:59') OR y"},
        {"x >=DATE.YEAR - 1 AND x <DATE.YEAR", "x  >= #01/01/2017# AND x  < #01/01/2018#",
         "x  >= '2017-01-01' AND x  < '2018-01-01'", "x  >= '2017-01-01' AND x  < '2018-01-01'"},
        {"x = 'DATE.YEAR' OR y =DATE.YEAR", "x = 'DATE.YEAR' OR y  BETWEEN #01/01/2018# AND #31/12/2018#",
         "x = 'DATE.YEAR' OR y  BETWEEN '2018-01-01' AND '2018-12-31~'",
         "x = 'DATE.YEAR' OR y  BETWEEN '2018-01-01' AND '2018-12-31 23:59:59'"},
        {"no token", "no token", "no token", "no token"},
    };
    for (const YearCase& c : cases) {
        std::string access = c.statement;
        // Each dialect expands its own copy, because the token is replaced in place.
        ExpandYearToken(access, kDialectAccess, 2018);
        EXPECT_EQ(access, c.access) << c.statement;
        std::string sqlite = c.statement;
        ExpandYearToken(sqlite, kDialectSQLite, 2018);
        EXPECT_EQ(sqlite, c.sqlite) << c.statement;
        // These four dialects share one expected text.
        for (const int dialect : {kDialectOracle, kDialectMySql, kDialectSqlServer, kDialectOdbcFile}) {
            std::string other = c.statement;
            ExpandYearToken(other, dialect, 2018);
            EXPECT_EQ(other, c.other) << c.statement << " dialect " << dialect;
        }
    }
}

// Date texts as SQLite databases hold them: a day alone, with a time, with
// "T", with fractions of a second. Each year token keeps or drops a whole
// year, whatever the form of its days.
TEST(YearToken, TakesEveryDateTextOfItsYearOnSQLite) {
    CScriptedPrompt user;
    CDBSQLite::CDatabase db(":memory:");
    ASSERT_EQ(db.ExecSQL("CREATE TABLE t (d TEXT)"), 0);
    ASSERT_EQ(db.ExecSQL("INSERT INTO t VALUES ('2016-12-31 23:59:59.9'), ('2017-01-01'), ('2017-06-30T12:00'), "
                         "('2017-12-31'), ('2017-12-31T23:59'), ('2017-12-31 23:59:59.5'), ('2018-01-01'), "
                         "('2018-01-01 00:00:00'), ('2018-12-31'), ('2018-12-31 23:59:59.999'), "
                         "('2019-01-01'), ('2019-01-01T00:00:00')"),
              0);
    struct CountCase {
        const char* condition;
        const char* reference;  // the same years read from the text
    };
    // The reference reads the year from the first four characters, which every stored form starts
    // with.
    const CountCase cases[] = {
        {"d =DATE.YEAR", "substr(d, 1, 4) = '2018'"},
        {"d <>DATE.YEAR", "substr(d, 1, 4) <> '2018'"},
        {"d <=DATE.YEAR - 1", "substr(d, 1, 4) <= '2017'"},
        {"d >=DATE.YEAR - 1", "substr(d, 1, 4) >= '2017'"},
        {"d >DATE.YEAR - 1", "substr(d, 1, 4) > '2017'"},
        {"d <DATE.YEAR", "substr(d, 1, 4) < '2018'"},
        {"d BETWEEN DATE.YEAR - 1 AND DATE.YEAR", "substr(d, 1, 4) BETWEEN '2017' AND '2018'"},
    };
    for (const CountCase& c : cases) {
        std::string condition = c.condition;
        ExpandYearToken(condition, kDialectSQLite, 2018);
        // Both sides must list the same rows, including '2017-12-31 23:59:59.5' and '2018-12-31
        // 23:59:59.999', which an end bound of '... 23:59:59' would leave out.
        EXPECT_EQ(db.QueryText("SELECT group_concat(d, ' | ') FROM t WHERE %s", condition.c_str()),
                  db.QueryText("SELECT group_concat(d, ' | ') FROM t WHERE %s", c.reference))
            << c.condition << " -> " << condition;
    }
    EXPECT_TRUE(user.Messages().empty());
}

TEST(YearToken, UsesTheCurrentLocalYear) {
    std::string statement = "DATE.YEAR + 1";
    ExpandYearToken(statement, kDialectSQLite);
    // Without a year argument the token takes the year of today's date, here plus one.
    EXPECT_EQ(statement, std::to_string(SerialToDate(TodaySerial()).year + 1));
}

TEST(YearToken, BoundsSelectTheRowsOfTheYearFromIsoTexts) {
    CScriptedPrompt user;
    CDBSQLite::CDatabase db(":memory:");
    ASSERT_EQ(db.ExecSQL("CREATE TABLE t (d TEXT)"), 0);
    ASSERT_EQ(
        db.ExecSQL(
            "INSERT INTO t VALUES ('2017-12-31 23:59:59'), ('2018-01-01 00:00:00'), ('2018-01-01'), "
            "('2018-06-15 12:00:00'), ('2018-12-31'), ('2018-12-31 23:59:59'), ('2019-01-01 00:00:00')"),
        0);
    // Midnight at the start of a year and its last second both belong to that year; the neighbours
    // one second away do not.
    const RangeCase cases[] = {
        {"d =DATE.YEAR", "2018-01-01,2018-01-01 00:00:00,2018-06-15 12:00:00,2018-12-31,2018-12-31 23:59:59"},
        {"d BETWEEN DATE.YEAR AND DATE.YEAR",
         "2018-01-01,2018-01-01 00:00:00,2018-06-15 12:00:00,2018-12-31,2018-12-31 23:59:59"},
        {"d <>DATE.YEAR", "2017-12-31 23:59:59,2019-01-01 00:00:00"},
        {"d <DATE.YEAR", "2017-12-31 23:59:59"},
        {"d >DATE.YEAR", "2019-01-01 00:00:00"},
        {"d <=DATE.YEAR - 1", "2017-12-31 23:59:59"},
        {"d >=DATE.YEAR + 1", "2019-01-01 00:00:00"},
    };
    for (const RangeCase& c : cases) {
        std::string condition = c.input;
        ExpandYearToken(condition, kDialectSQLite, 2018);
        EXPECT_EQ(db.QueryText("SELECT group_concat(d) FROM (SELECT d FROM t WHERE %s ORDER BY d)",
                               condition.c_str()),
                  c.expected)
            << condition;
    }
    EXPECT_TRUE(user.Messages().empty());
}

}  // namespace
}  // namespace kavelo
