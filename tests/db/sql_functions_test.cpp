/*
 * Checks the numberFormated and dateFormated SQL functions that RegisterKaveloSqlFunctions adds to
 * a SQLite connection. Each test gets a fresh in-memory connection from SetUp with the functions
 * registered, then runs single-value SELECTs through Scalar, which turns the first column of the
 * first row into text, or into nothing for NULL. ExpectResults compares a list of such queries
 * with their expected results. The cases fix the number patterns (grouping, decimals, rounding
 * step, free text), the date inputs that are read (SQLite date texts, typed dates, day numbers and
 * day stamps), and which inputs pass through unchanged or give NULL.
 */
#include "db/sql_functions.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <optional>
#include <string>

namespace kavelo {
namespace {

// An in-memory SQLite connection with Kavelo's functions registered.
class SqlFunctionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
        // Handed to db_ before the registration check, so a failing ASSERT still closes the
        // connection.
        db_.reset(db);
        ASSERT_EQ(RegisterKaveloSqlFunctions(db), SQLITE_OK);
    }

    // The first column of the first row as text; nothing for NULL.
    std::optional<std::string> Scalar(const std::string& sql) {
        // Uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions
        // returning void.
        sqlite3_stmt* raw = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_.get(), sql.c_str(), -1, &raw, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db_.get());
        // Finalized on every way out of Scalar, including the early NULL return.
        const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, sqlite3_finalize);
        EXPECT_EQ(sqlite3_step(statement.get()), SQLITE_ROW) << sql;
        // sqlite3_column_text gives a null pointer for SQL NULL, which becomes std::nullopt.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
        if (text == nullptr) return std::nullopt;
        return std::string(text);
    }

    void Exec(const char* sql) {
        ASSERT_EQ(sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db_.get());
    }

    struct Case {
        const char* sql;
        std::optional<std::string> expected;
    };

    void ExpectResults(std::initializer_list<Case> cases) {
        // Streams the query so a failure names its case.
        for (const Case& c : cases) EXPECT_EQ(Scalar(c.sql), c.expected) << c.sql;
    }

private:
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db_{nullptr, sqlite3_close};
};

TEST_F(SqlFunctionsTest, NumberFormatedWritesTheNumberBoxExamples) {
    // In the patterns '.' groups thousands and ',' marks decimals; '!100' rounds to a step of 100
    // (1234.57 to 1.200), '*' keeps every decimal, and -0.4 rounded to no decimals shows as 0, not
    // -0.
    ExpectResults({
        {"SELECT numberFormated(1234.56789, '#,00') a", "1234,57"},
        {"SELECT numberFormated(1234.56789, '#.###,00 EUR') a", "1.234,57 EUR"},
        {"SELECT numberFormated(1234.56789, '#.###!100') a", "1.200"},
        {"SELECT numberFormated(1234.56789, '€ #.###,*') a", "€ 1.234,56789"},
        {"SELECT numberFormated(1234.56789, '#') a", "1235"},
        {"SELECT numberFormated(1234567.891, '#.###') a", "1.234.568"},
        {"SELECT numberFormated(1234567, '#.###,00') a", "1.234.567,00"},
        {"SELECT numberFormated(-0.4, '#') a", "0"},
    });
}

TEST_F(SqlFunctionsTest, NumberFormatedReadsNumberTextsAndKeepsOtherValues) {
    // Texts that read as numbers, even with spaces or an exponent, are formatted; other text comes
    // back unchanged, and NULL in either argument gives NULL.
    ExpectResults({
        {"SELECT numberFormated('1234.5', '#.###,00')", "1.234,50"},
        {"SELECT numberFormated(' -3e2 ', '#,0')", "-300,0"},
        {"SELECT numberFormated('12 Stück', '#')", "12 Stück"},
        {"SELECT numberFormated('', '#')", ""},
        {"SELECT numberFormated(NULL, '#')", std::nullopt},
        {"SELECT numberFormated(5, NULL)", std::nullopt},
    });
}

TEST_F(SqlFunctionsTest, NumberFormatedFormatsAColumn) {
    Exec("CREATE TABLE Invoice (Total REAL); INSERT INTO Invoice VALUES (1.5), (NULL), (2000);");
    // The NULL row gives NULL, which group_concat skips, so only two parts are joined.
    ExpectResults({
        {"SELECT group_concat(numberFormated(Total, '#.###,00 EUR'), '|') FROM Invoice",
         "1,50 EUR|2.000,00 EUR"},
    });
}

TEST_F(SqlFunctionsTest, DateFormatedReadsSqliteDateTexts) {
    // 'ddd' writes a two-letter German weekday and 'kw' the calendar week: 2018-01-25 plus seven
    // days is 2018-02-01, in week 05. The last datetime is 15 seconds before midnight; shown to
    // the minute it rounds up to 00:00 and carries into the next day and year.
    ExpectResults({
        {"SELECT dateFormated('2018-01-25', 'dd.mm.yyyy')", "25.01.2018"},
        {"SELECT dateFormated('2018-01-25 14:07:09', 'ddd, dd.mm.yy hh:nn:ss')", "Do, 25.01.18  14:07:09"},
        {"SELECT dateFormated('2018-01-25T14:07:09', 'yyyy-mm-dd hh:nn:ss')", "2018-01-25 14:07:09"},
        {"SELECT dateFormated('2018-01-25 14:07:09.987', 'hh:nn:ss')", "14:07:09"},
        {"SELECT dateFormated('2018-01-25 14:07', 'hh:nn')", "14:07"},
        {"SELECT dateFormated('14:07:09', 'hh:nn:ss')", "14:07:09"},
        {"SELECT dateFormated(date('2018-01-25', '+7 days'), 'yyyy / kw')", "2018 / KW 05"},
        {"SELECT dateFormated(datetime('2016-12-31 23:59:45'), 'ddd, dd.mm.yy hh:nn')",
         "So, 01.01.17  00:00"},
        {"SELECT dateFormated('25.01.2018', 'yyyy-mm-dd')", "2018-01-25"},  // a typed date
    });
}

TEST_F(SqlFunctionsTest, DateFormatedReadsDayNumbersAndDayStamps) {
    // 43125 is read as a day number and shown as 25.01.2018; the fraction .5875 of a day is 14.1
    // hours, giving 14:06:00. 431255875 gives the same time as 43125.5875, i.e. the day number
    // times 10000. An unknown pattern gives the text unknown Format.
    ExpectResults({
        {"SELECT dateFormated(43125, 'ddd, dd.mm.yyyy')", "Do, 25.01.2018"},
        {"SELECT dateFormated(43125.5875, 'yyyy-mm-dd hh:nn:ss')", "2018-01-25 14:06:00"},
        {"SELECT dateFormated(431255875, 'yyyy-mm-dd hh:nn:ss')", "2018-01-25 14:06:00"},
        {"SELECT dateFormated('43125.25', 'dd.mm.yy hh:nn')", "25.01.18 06:00"},
        {"SELECT dateFormated(43125, 'xyz')", "unknown Format"},
    });
}

TEST_F(SqlFunctionsTest, DateFormatedGivesNullForMissingAndKeepsUnreadableValues) {
    // Zero, as a number or as text, counts as no date and gives NULL; text that is not a date, an
    // impossible date such as 31 February and an empty text come back unchanged, and values of
    // other types keep their type.
    ExpectResults({
        {"SELECT dateFormated(NULL, 'dd.mm.yyyy')", std::nullopt},
        {"SELECT dateFormated('2018-01-25', NULL)", std::nullopt},
        {"SELECT dateFormated(0, 'dd.mm.yyyy')", std::nullopt},
        {"SELECT dateFormated('0', 'dd.mm.yyyy')", std::nullopt},
        {"SELECT dateFormated('kein Datum', 'dd.mm.yyyy')", "kein Datum"},
        {"SELECT dateFormated('2018-02-31', 'dd.mm.yyyy')", "2018-02-31"},
        {"SELECT dateFormated('', 'dd.mm.yyyy')", ""},
        {"SELECT typeof(dateFormated(1e300, 'dd.mm.yyyy'))", "real"},
        {"SELECT typeof(dateFormated(x'00', 'dd.mm.yyyy'))", "blob"},
    });
}

}  // namespace
}  // namespace kavelo
