// The local result store: rows copied from a record set into an in-memory table.

#include "results/result_store.h"

#include <gtest/gtest.h>

#include "support/scripted_prompt.h"

namespace kavelo::test {
namespace {

// Each test gets a fresh in-memory source database to build rows in and a store to copy them into.
// The scripted prompt collects every message shown to the user, so an empty list means the load
// went through silently.
class ResultStore : public ::testing::Test {
protected:
    // Loads the rows of `sql` run on a fresh source database.
    void Load(const std::string& sql, int dialect = 6) {
        auto rows = source.CreateRecordSet(sql);
        ASSERT_NE(rows, nullptr) << sql;
        EXPECT_TRUE(store.Load(*rows, dialect)) << sql;
    }
    // Returns the first row's value of `expression` over the store table as text. `expression`
    // goes into the statement unchanged, so both quoted upper-case names and sums of columns work.
    std::string Stored(const std::string& expression) {
        return store.Database()->QueryText("SELECT %s FROM tmp", expression.c_str());
    }

    CScriptedPrompt user;
    CDBSQLite::CDatabase source{":memory:"};
    CResultStore store;
};

TEST_F(ResultStore, ValuesKeepTheirTextsAndTakeTheColumnsAffinity) {
    ASSERT_EQ(source.ExecSQL("CREATE TABLE t (name TEXT, amount REAL, n INTEGER, code INTEGER, note)"), 0);
    ASSERT_EQ(source.ExecSQL("INSERT INTO t VALUES ('O''Brien', 3, '007', 'abc', NULL)"), 0);
    Load("SELECT name, amount, n, code, note FROM t");
    // The declared types follow the first row's values, not the source columns. CODE is INTEGER in
    // the source, but its first value is the text 'abc', so it becomes TEXT, and the NULL makes
    // NOTE TEXT.
    EXPECT_EQ(store.Database()->QueryText("SELECT sql FROM sqlite_master WHERE name = 'tmp'"),
              "CREATE TABLE tmp(\"NAME\" TEXT,\"AMOUNT\" REAL,\"N\" INTEGER,\"CODE\" TEXT,\"NOTE\" TEXT)");
    EXPECT_EQ(Stored("\"NAME\""), "O'Brien");
    EXPECT_EQ(Stored("\"AMOUNT\""), "3.0");  // REAL: the text 3 becomes 3.0
    // '007' was already turned into 7 by the source's INTEGER column.
    EXPECT_EQ(Stored("\"N\""), "7");
    EXPECT_EQ(Stored("typeof(\"NOTE\") || ':' || \"NOTE\""), "text:");  // NULL arrives as the empty text
    EXPECT_TRUE(user.Messages().empty());
}

TEST_F(ResultStore, IntegerColumnsTurnNumericTextsIntoNumbers) {
    // The first row makes the column an integer column; later texts follow its affinity.
    Load("SELECT 1 AS k UNION ALL SELECT '007' UNION ALL SELECT 'abc' UNION ALL SELECT '2018-01-25'");
    // Under integer affinity '007' becomes 7, while 'abc' and the date text are no well-formed
    // numbers and stay as written.
    EXPECT_EQ(store.Database()->QueryText("SELECT group_concat(k, '|') FROM tmp"), "1|7|abc|2018-01-25");
    EXPECT_EQ(store.RowCount(), 4u);
}

TEST_F(ResultStore, AwkwardColumnNamesLoad) {
    Load("SELECT 1 AS \"Umsatz (netto)\", 2 AS \"Größe\", 3 AS \"order\", 4 AS \"1. Quartal\", 5 AS \"a\"\"b\"");
    ASSERT_EQ(store.ColumnNames().size(), 5u);
    // Names are upper-cased, but ß keeps its form because it has no single upper-case letter, so
    // the name reads GRÖßE.
    EXPECT_EQ(store.ColumnNames()[1], "GRÖßE");
    EXPECT_EQ(store.QuotedColumn(4), "\"A\"\"B\"");
    // 1 + 3 + 4 from the first, third and fourth column gives 8, which shows that each quoted name
    // reaches its own column.
    EXPECT_EQ(Stored(store.QuotedColumn(0) + " + " + store.QuotedColumn(2) + " + " + store.QuotedColumn(3)), "8");
    EXPECT_TRUE(user.Messages().empty());
}

TEST_F(ResultStore, EmptyResultsLongValuesAndWideRows) {
    // A result without rows still creates the table with both of its columns.
    Load("SELECT 1 AS a, 'x' AS b WHERE 0");
    EXPECT_EQ(store.RowCount(), 0u);
    EXPECT_EQ(store.Database()->ScalarQuery("SELECT count(*) FROM pragma_table_info('tmp')"), 2);

    const std::string long_text(100'000, 'w');
    Load("SELECT '" + long_text + "' AS text_value");
    // The lower-case name finds the upper-case column because SQLite compares ASCII identifiers
    // without regard to case.
    EXPECT_EQ(Stored("text_value"), long_text);

    std::string wide = "SELECT 0 AS c0";
    for (int i = 1; i < 300; ++i) wide += ", " + std::to_string(i) + " AS c" + std::to_string(i);
    Load(wide);
    EXPECT_EQ(store.ColumnNames().size(), 300u);
    EXPECT_EQ(Stored("c299"), "299");
}

TEST_F(ResultStore, AccessDatesBecomeDayNumbersOthersStay) {
    ASSERT_EQ(source.ExecSQL("CREATE TABLE d (day TEXT)"), 0);
    ASSERT_EQ(source.ExecSQL("INSERT INTO d VALUES ('2018-01-25')"), 0);
    // SQLite record sets report texts; a date column comes from other back ends.
    class CDateColumn : public CDBSQLite::CRecordSet {
    public:
        // Marks the first column as a date, the way a back end with typed columns reports it.
        void MarkDate() { columns_[0].type = CDBBasisclass::kColumnDate; }
    };
    CDateColumn rows;
    rows.SetParentDatabase(&source);
    ASSERT_EQ(rows.OpenRecordSet("SELECT day FROM d"), 0);
    rows.MarkDate();
    ASSERT_TRUE(store.Load(rows, 4));
    // With dialect 4 the date text is stored as a day number: 43125 counts the days from 30
    // December 1899 to 25 January 2018.
    EXPECT_EQ(Stored("DAY"), "43125");

    // The record set is opened again so that the second load starts from its first row.
    ASSERT_EQ(rows.OpenRecordSet("SELECT day FROM d"), 0);
    rows.MarkDate();
    ASSERT_TRUE(store.Load(rows, 6));
    // With dialect 6 the same date column keeps its text.
    EXPECT_EQ(Stored("DAY"), "2018-01-25");
}

TEST_F(ResultStore, EveryLoadStartsAFreshStore) {
    Load("SELECT 1 AS a");
    // An index made on the first table must vanish with it when the next load replaces the table.
    ASSERT_EQ(store.Database()->ExecSQL("CREATE INDEX allColumns ON tmp(a)"), 0);
    Load("SELECT 2 AS a");
    EXPECT_EQ(store.Database()->ScalarQuery("SELECT count(*) FROM sqlite_master WHERE name = 'allColumns'"), 0);
    EXPECT_EQ(Stored("a"), "2");
}

}  // namespace
}  // namespace kavelo::test
