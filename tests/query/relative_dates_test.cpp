// Relative-date placeholders and the dialect texts of the row-count column.

#include "query/relative_dates.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "common/text.h"
#include "db/sqlite_database.h"
#include "filters/expression_table.h"
#include "support/scripted_prompt.h"

namespace kavelo {
namespace {

using test::CScriptedPrompt;

// The ten placeholder names, in start and end pairs; as the expansions below show, a name ending
// in 000000 yields a bare date and one ending in 235959 yields that day at 23:59:59.
const char* const kNames[] = {
    "today000000",          "today235959",         "firstdayofmonth000000",   "lastdayofmonth235959",
    "firstdayofweek000000", "lastdayofweek235959", "firstdayofquarter000000", "lastdayofquarter235959",
    "firstdayofyear000000", "lastdayofyear235959",
};

// Sets the process time zone while it lives; SQLite's 'localtime' follows it.
class CTimeZone {
  public:
    // Saves TZ before overwriting it so the destructor can put back what the process had; the
    // third argument 1 makes setenv replace an existing value.
    explicit CTimeZone(const char* zone) {
        // old_ stays empty when TZ was not set at all, which the destructor turns into unsetenv
        // instead of setting a value.
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        // setenv alone only changes the environment; tzset makes the C library reread TZ, without
        // which local-time conversions could keep the previous zone.
        tzset();
    }
    // Restores the saved TZ, or removes it if there was none, so tests that run later in the same
    // process see the zone they started with.
    ~CTimeZone() {
        if (old_) {
            setenv("TZ", old_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    CTimeZone(const CTimeZone&) = delete;
    CTimeZone& operator=(const CTimeZone&) = delete;

  private:
    std::optional<std::string> old_;
};

// Compares exact SQL text, so a change in spacing or modifier order fails here even when SQLite
// would give the same value. The offset is pasted into a modifier literal, scaled by seven for
// weeks and three for quarters: lastdayofweek235959(2) gives '14 day', firstdayofquarter000000(-1)
// gives '-3 month'.
TEST(RelativeDate, PlaceholdersExpandToTheirSQLiteForms) {
    struct ExpandCase {
        const char* condition;
        const char* expected;
    };
    // Quarter start adds ((-month+1) % 3) months to the start of the month, and SQLite's % keeps
    // the sign of the left side: in May (-5+1) % 3 is -1, back to 1 April; in April it is 0. The
    // end form adds 3 more, so in April it reaches 1 July and '-1 day' gives 30 June.
    const ExpandCase cases[] = {
        {"&~today000000(0)~&", "date('now', 'localtime', '0 day')"},
        {"&~today235959(-1)~&", "strftime('%Y-%m-%d 23:59:59', 'now', 'localtime', '-1 day')"},
        {"&~firstdayofweek000000(-1)~&", "date('now', 'localtime', 'weekday 0', '-6 days', '-7 day')"},
        {"&~lastdayofweek235959(2)~&",
         "strftime('%Y-%m-%d 23:59:59', 'now', 'localtime', 'weekday 0', '14 day')"},
        {"&~firstdayofmonth000000(-5)~&", "date('now', 'localtime', 'start of month', '-5 month')"},
        {"&~lastdayofmonth235959(-3)~&",
         "datetime('now', 'localtime', 'start of month', '+1 month', '-3 month', '-1 day', '23:59:59')"},
        {"&~firstdayofquarter000000(-1)~&",
         "date('now', 'localtime', 'start of month', ((-strftime('%m', 'now', 'localtime')+1) % 3) || ' "
         "month', "
         "'-3 month')"},
        {"&~lastdayofquarter235959(1)~&",
         "datetime('now', 'localtime', 'start of month', ((-strftime('%m', 'now', 'localtime')+1) % 3 + 3) "
         "|| "
         "' month', '3 month', '-1 day', '23:59:59')"},
        {"&~firstdayofyear000000(1)~&", "date('now', 'localtime', 'start of year', '1 year')"},
        {"&~lastdayofyear235959(0)~&",
         "dateTime('now', 'localtime', 'start of year', '+1 year', '-1 day', '0 year', '23:59:59')"},
        // Names ignore case; a second value after a comma is not used.
        {"&~FirstDayOfMonth000000(0)~&", "date('now', 'localtime', 'start of month', '0 month')"},
        {"&~TODAY000000(3,1)~&", "date('now', 'localtime', '3 day')"},
        // Text around and between placeholders is kept, percent signs included.
        {"(x BETWEEN &~today000000(0)~& AND &~today235959(0)~&) OR y LIKE '50%'",
         "(x BETWEEN date('now', 'localtime', '0 day') AND "
         "strftime('%Y-%m-%d 23:59:59', 'now', 'localtime', '0 day')) OR y LIKE '50%'"},
        {"x > 5", "x > 5"},
        {"", ""},
        // Unknown names disappear; an unclosed placeholder stays as it is.
        {"a &~nosuchdate(3)~& b", "a  b"},
        {"a &~today000000(0) b", "a &~today000000(0) b"},
        {"&~today000000(1)~& &~today000000(0)", "date('now', 'localtime', '1 day') &~today000000(0)"},
        // Inside a string literal a placeholder is typed text.
        {"x = 'a&~today000000(0)~&b' OR x = 'it''s &~today000000(0)~&'",
         "x = 'a&~today000000(0)~&b' OR x = 'it''s &~today000000(0)~&'"},
        // A typed offset cannot leave its literal.
        {"&~today000000(1') OR 1=1 --)~&", "date('now', 'localtime', '1'' day')"},
        {"&~firstdayofweek000000(abc)~&", "date('now', 'localtime', 'weekday 0', '-6 days', '0 day')"},
        {"&~today000000~&", "date('now', 'localtime', ' day')"},
    };
    // Each failure names its input. In the case with a quote, only 1' reaches the literal and its
    // quote is doubled, leaving '1'' day' as one SQL string; the text after it up to ~& is
    // dropped.
    for (const ExpandCase& c : cases) EXPECT_EQ(ExpandRelativeDates(c.condition), c.expected) << c.condition;
    // RelativeDateExpression returns an empty optional for a name it does not know, the empty name
    // included, whereas ExpandRelativeDates replaces an unknown placeholder with nothing.
    EXPECT_FALSE(RelativeDateExpression("yesterday", "0").has_value());
    EXPECT_FALSE(RelativeDateExpression("", "0").has_value());
}

// Runs every name with zero, negative, positive and explicitly signed offsets on real SQLite,
// whose date functions return NULL rather than failing when a modifier is not accepted.
TEST(RelativeDate, EveryNameEvaluatesOnSQLite) {
    CScriptedPrompt user;
    CDBSQLite::CDatabase db(":memory:");
    for (const char* name : kNames) {
        for (const char* offset : {"0", "-3", "2", "+1"}) {
            const std::string sql = "SELECT " + RelativeDateExpression(name, offset).value() + " IS NOT NULL";
            // The SQL is the argument of "%s" rather than the format itself, because the strftime
            // forms contain % signs of their own.
            EXPECT_EQ(db.ScalarQuery("%s", sql.c_str()), 1) << sql;
        }
        // Beyond the supported years SQLite gives NULL, but the statement stays sound.
        const std::string far = "SELECT count(*) FROM (SELECT " +
                                RelativeDateExpression(name, "-99999999999999999999").value() + ")";
        // count(*) over the one-row subselect is 1 whether the date is NULL or not, so this only
        // checks that a twenty-digit offset, past the 64-bit range, still gives a statement SQLite
        // prepares and runs.
        EXPECT_EQ(db.ScalarQuery("%s", far.c_str()), 1) << far;
    }
    EXPECT_EQ(db.QueryText("SELECT %s = date('now', 'localtime')",
                           ExpandRelativeDates("&~today000000(0)~&").c_str()),
              "1");
    EXPECT_TRUE(user.Messages().empty());
}

// The forms evaluated at fixed moments: 'now' is replaced by a UTC time, and
// the time zone is two hours east of UTC.
TEST(RelativeDate, FormsGiveTheLocalPeriodAtFixedMoments) {
    struct MomentCase {
        const char* utc;  // the local time is two hours later
        const char* name;
        const char* offset;
        const char* expected;
    };
    // Week forms trace like this: 'weekday 0' moves forward to the next Sunday or stays on a
    // Sunday, then '-6 days' reaches its Monday. On Wednesday 14 February that is 18 February,
    // then 12 February; on Sunday 1 April it stays 1 April, then 26 March.
    const MomentCase cases[] = {
        // 00:30 on Sunday, 1 April 2018, local time: UTC is still in March and in the first quarter.
        {"2018-03-31 22:30:00", "today000000", "0", "2018-04-01"},
        {"2018-03-31 22:30:00", "today235959", "-1", "2018-03-31 23:59:59"},
        {"2018-03-31 22:30:00", "firstdayofmonth000000", "0", "2018-04-01"},
        {"2018-03-31 22:30:00", "firstdayofmonth000000", "-1", "2018-03-01"},
        {"2018-03-31 22:30:00", "lastdayofmonth235959", "-1", "2018-03-31 23:59:59"},
        {"2018-03-31 22:30:00", "firstdayofweek000000", "0", "2018-03-26"},
        {"2018-03-31 22:30:00", "firstdayofweek000000", "-1", "2018-03-19"},
        {"2018-03-31 22:30:00", "lastdayofweek235959", "0", "2018-04-01 23:59:59"},
        {"2018-03-31 22:30:00", "firstdayofquarter000000", "0", "2018-04-01"},
        {"2018-03-31 22:30:00", "firstdayofquarter000000", "-1", "2018-01-01"},
        {"2018-03-31 22:30:00", "lastdayofquarter235959", "0", "2018-06-30 23:59:59"},
        {"2018-03-31 22:30:00", "lastdayofquarter235959", "1", "2018-09-30 23:59:59"},
        {"2018-03-31 22:30:00", "firstdayofyear000000", "0", "2018-01-01"},
        {"2018-03-31 22:30:00", "lastdayofyear235959", "-1", "2017-12-31 23:59:59"},
        // Noon on Wednesday, 14 February 2018.
        {"2018-02-14 10:00:00", "firstdayofweek000000", "0", "2018-02-12"},
        {"2018-02-14 10:00:00", "lastdayofweek235959", "0", "2018-02-18 23:59:59"},
        {"2018-02-14 10:00:00", "lastdayofmonth235959", "0", "2018-02-28 23:59:59"},
        {"2018-02-14 10:00:00", "firstdayofquarter000000", "0", "2018-01-01"},
        {"2018-02-14 10:00:00", "lastdayofquarter235959", "0", "2018-03-31 23:59:59"},
        {"2018-02-14 10:00:00", "firstdayofquarter000000", "1", "2018-04-01"},
        // 23:59 on Monday, 31 December 2018, and 00:30 on 1 January 2019.
        {"2018-12-31 21:59:00", "firstdayofweek000000", "0", "2018-12-31"},
        {"2018-12-31 21:59:00", "firstdayofquarter000000", "0", "2018-10-01"},
        {"2018-12-31 21:59:00", "lastdayofquarter235959", "0", "2018-12-31 23:59:59"},
        {"2018-12-31 21:59:00", "lastdayofyear235959", "0", "2018-12-31 23:59:59"},
        {"2018-12-31 22:30:00", "firstdayofyear000000", "0", "2019-01-01"},
        {"2018-12-31 22:30:00", "firstdayofquarter000000", "0", "2019-01-01"},
        {"2018-12-31 22:30:00", "lastdayofyear235959", "1", "2020-12-31 23:59:59"},
    };
    CScriptedPrompt user;
    // A POSIX TZ string; its offset is the hours added to local time to reach UTC, so -2 puts
    // local time two hours ahead.
    CTimeZone zone("KAV-2");
    CDBSQLite::CDatabase db(":memory:");
    for (const MomentCase& c : cases) {
        const std::string expression = RelativeDateExpression(c.name, c.offset).value();
        // Every 'now' is replaced, including the ones inside the quarter forms' strftime('%m',
        // 'now', 'localtime'), so all reads of the clock in one expression see the same fixed
        // moment; 'localtime' then shifts that UTC text.
        const std::string at_moment = ReplaceAll(expression, "'now'", "'" + std::string(c.utc) + "'");
        EXPECT_EQ(db.QueryText("SELECT %s", at_moment.c_str()), c.expected)
            << c.name << "(" << c.offset << ") at " << c.utc << " UTC";
    }
    EXPECT_TRUE(user.Messages().empty());
}

// The Oracle and ODBC file dialects give the table name as a quoted SQL string, doubling any quote
// inside: O'Brien becomes 'O''Brien'.
TEST(RelativeDate, RowCountTextsFollowTheDialect) {
    EXPECT_EQ(RowCountColumnExpression(kDialectSQLite, "Invoice"), "DISTINCT Invoice.rowid");
    EXPECT_EQ(RowCountColumnExpression(kDialectOracle, "Invoice"), "'Invoice'");
    EXPECT_EQ(RowCountColumnExpression(kDialectOdbcFile, "O'Brien"), "'O''Brien'");

    // Only SQLite counts by rowid; Access counts a constant string, the ODBC file dialect counts
    // rows, and the four dialects in the loop count distinct values of the key column, with the
    // table name kept as passed, schema prefix included.
    EXPECT_EQ(RowCountFilterExpression(kDialectAccess, "Invoice", "InvoiceId"), "Count('Invoice')");
    EXPECT_EQ(RowCountFilterExpression(kDialectSQLite, "Invoice", "InvoiceId"),
              "Count( distinct Invoice.rowid )");
    EXPECT_EQ(RowCountFilterExpression(kDialectOdbcFile, "Invoice", "InvoiceId"), "Count(*)");
    for (const int dialect : {kDialectOracle, kDialectDb2, kDialectMySql, kDialectSqlServer}) {
        EXPECT_EQ(RowCountFilterExpression(dialect, "dbo.Invoice", "InvoiceId"),
                  "Count( distinct dbo.Invoice.InvoiceId )");
    }
}

TEST(RelativeDate, RowCountExpressionsRunOnSQLite) {
    CScriptedPrompt user;
    CDBSQLite::CDatabase db(":memory:");
    ASSERT_EQ(db.ExecSQL("CREATE TABLE Invoice (InvoiceId INTEGER, Total REAL)"), 0);
    ASSERT_EQ(db.ExecSQL("INSERT INTO Invoice VALUES (1, 2.5), (2, 3.5), (3, 4.5)"), 0);
    // With rowids 1, 2 and 3, count(DISTINCT Invoice.rowid) is 3.
    EXPECT_EQ(db.ScalarQuery("SELECT count(%s) FROM Invoice",
                             RowCountColumnExpression(kDialectSQLite, "Invoice").c_str()),
              3);
    EXPECT_EQ(db.ScalarQuery("SELECT %s FROM Invoice",
                             RowCountFilterExpression(kDialectSQLite, "Invoice", "InvoiceId").c_str()),
              3);
    EXPECT_TRUE(user.Messages().empty());
}

}  // namespace
}  // namespace kavelo
