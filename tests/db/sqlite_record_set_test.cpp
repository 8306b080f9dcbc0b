// Reading rows through the SQLite record set.

#include "db/sqlite_fixture.h"

namespace kavelo::test {
namespace {

using CDBBasisclass::kNoMoreRows;
using CDBBasisclass::kOnRow;
using SQLiteRecordSet = SQLiteFixture;

TEST_F(SQLiteRecordSet, EmptyResultOpensAndEndsAtOnce) {
    Exec("CREATE TABLE t (a INTEGER, b TEXT)");
    auto rows = Open("SELECT a, b FROM t");
    // The column count is known before the first MoveNext.
    EXPECT_EQ(rows->GetColumnCount(), 2);
    EXPECT_EQ(rows->MoveNext(), kNoMoreRows);
    // Moving past the end again stays at kNoMoreRows.
    EXPECT_EQ(rows->MoveNext(), kNoMoreRows);
    EXPECT_EQ(rows->GetFieldText(0), "");
    EXPECT_TRUE(rows->IsFieldNull(0));
    // With no row to look at, the column type is text.
    EXPECT_EQ(rows->GetColumnType(0), CDBBasisclass::kColumnText);
}

TEST_F(SQLiteRecordSet, ColumnsReadOnlyAfterMoveNextExceptIsFieldNull) {
    auto rows = Open("SELECT 42 AS n, NULL AS z");
    // Before the first MoveNext the row number is -1 and readers give their defaults.
    EXPECT_EQ(rows->GetRowNumber(), -1);
    EXPECT_EQ(rows->GetFieldText(0), "");
    EXPECT_EQ(rows->GetFieldInt(0, -5), -5);
    EXPECT_EQ(rows->GetFieldDouble(0, 2.5), 2.5);
    EXPECT_FALSE(rows->IsFieldEqual(0, "42"));
    EXPECT_FALSE(rows->IsFieldNull(0));  // looks at the first row already
    EXPECT_TRUE(rows->IsFieldNull(1));

    ASSERT_EQ(rows->MoveNext(), kOnRow);
    EXPECT_EQ(rows->GetRowNumber(), 0);
    EXPECT_EQ(rows->GetFieldText(0), "42");
    EXPECT_EQ(rows->GetFieldInt(0, -5), 42);
    // NULL gives the default, not 0.
    EXPECT_EQ(rows->GetFieldInt(1, -5), -5);
    EXPECT_EQ(rows->GetFieldInt(7, -5), -5);  // no such column

    EXPECT_EQ(rows->MoveNext(), kNoMoreRows);
    EXPECT_EQ(rows->GetFieldText(0), "");
    // Past the last row readers give defaults again.
    EXPECT_EQ(rows->GetFieldInt(0, -5), -5);
}

TEST_F(SQLiteRecordSet, ColumnTypesComeFromTheFirstRow) {
    Exec("CREATE TABLE t (k INTEGER, mixed, late_number, word TEXT, blob_value BLOB)");
    Exec("INSERT INTO t VALUES (1, 3.5, NULL, 'a', X'0102'), (2, 4, 7, 'b', X'03')");
    auto rows = Open("SELECT k, mixed, late_number, word, blob_value FROM t ORDER BY k");
    // Types come from the first row's values: 3.5 makes mixed decimal, the NULL in late_number
    // makes it text although the second row holds 7, and a blob counts as text.
    const CDBBasisclass::ColumnType expected[] = {
        CDBBasisclass::kColumnInteger, CDBBasisclass::kColumnDecimal, CDBBasisclass::kColumnText,
        CDBBasisclass::kColumnText, CDBBasisclass::kColumnText};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(rows->GetColumnType(i), expected[i]) << i;
    ASSERT_EQ(rows->MoveNext(), kOnRow);
    EXPECT_EQ(rows->GetFieldText(1), "3.5");
    ASSERT_EQ(rows->MoveNext(), kOnRow);
    // The types stay fixed while later values differ, so 4 is read as the text 4.
    EXPECT_EQ(rows->GetFieldText(1), "4");
    EXPECT_EQ(rows->GetFieldText(2), "7");
}

TEST_F(SQLiteRecordSet, UnionPrefixIsDroppedAndPercentSignsStay) {
    // A leading UNION is dropped before the statement is prepared, as GetSQL shows.
    auto rows = Open("UNION SELECT 1 AS a UNION SELECT 2 ORDER BY a");
    ASSERT_EQ(rows->MoveNext(), kOnRow);
    EXPECT_EQ(rows->GetFieldInt(0, 0), 1);
    EXPECT_EQ(rows->GetSQL(), "SELECT 1 AS a UNION SELECT 2 ORDER BY a");

    // OpenRecordSet does no formatting, so the percent signs are kept.
    ASSERT_EQ(rows->OpenRecordSet("SELECT '%d %s 100%'"), 0);
    ASSERT_EQ(rows->MoveNext(), kOnRow);
    EXPECT_EQ(rows->GetFieldText(0), "%d %s 100%");

    // The formatted form takes user text as an argument, so its quotes stay data.
    ASSERT_EQ(rows->OpenRecordSetFormat("SELECT %d, length('%s')", 7, "50%"), 0);
    ASSERT_EQ(rows->MoveNext(), kOnRow);
    EXPECT_EQ(rows->GetFieldInt(0, 0), 7);
    // length('50%') is 3: the argument went in unchanged.
    EXPECT_EQ(rows->GetFieldInt(1, 0), 3);
}

TEST_F(SQLiteRecordSet, FailuresAreReportedAndTheRecordSetStaysUsable) {
    auto rows = db.CreateRecordSet();
    ASSERT_NE(rows, nullptr);
    struct Case {
        const char* sql;
        const char* caption;  // nullptr: fails without a message
    };
    const Case cases[] = {
        {"SELEC 1", "Fehler bei OpenRecordSet"},
        {"SELECT * FROM no_such_table", "Fehler bei OpenRecordSet"},
        // Fails while running its first step, not while compiling.
        {"SELECT abs(-9223372036854775807 - 1)", "Fehler bei OpenRecordSet"},
        {"", nullptr},
        {"-- nothing but a comment", nullptr},
    };
    for (const auto& c : cases) {
        user.Clear();
        // Each failure returns -1; an empty or comment-only text gives no statement and no
        // message.
        EXPECT_EQ(rows->OpenRecordSet(c.sql), -1) << c.sql;
        EXPECT_EQ(user.Captions().size(), c.caption ? 1u : 0u) << c.sql;
        if (c.caption) {
            EXPECT_EQ(user.Captions()[0], c.caption);
        }
        // A failed open leaves no rows to read, yet the same object opens again on the next line.
        EXPECT_EQ(rows->MoveNext(), kNoMoreRows);
        ASSERT_EQ(rows->OpenRecordSet("SELECT 'fine'"), 0);
        ASSERT_EQ(rows->MoveNext(), kOnRow);
        EXPECT_EQ(rows->GetFieldText(0), "fine");
    }
}

TEST_F(SQLiteRecordSet, AnErrorOnALaterRowStopsTheCursor) {
    auto rows = Open(
        "WITH t(x) AS (VALUES (1), (2), (3)) "
        "SELECT CASE WHEN x = 2 THEN abs(-9223372036854775807 - 1) ELSE x END FROM t");
    ASSERT_EQ(rows->MoveNext(), kOnRow);
    // The overflow on the second row ends the cursor with kCursorError and a message, and later
    // moves give kNoMoreRows.
    EXPECT_EQ(rows->MoveNext(), CDBBasisclass::kCursorError);
    EXPECT_EQ(user.Captions(), std::vector<std::string>{"Fehler bei SQLite-MoveNext"});
    EXPECT_EQ(rows->MoveNext(), kNoMoreRows);
}

TEST_F(SQLiteRecordSet, AStatementIsNotRunTwice) {
    Exec("CREATE TABLE t (a INTEGER)");
    // The INSERT runs once when opened; the MoveNext calls below do not repeat it.
    auto rows = Open("INSERT INTO t VALUES (1)");
    EXPECT_EQ(rows->MoveNext(), kNoMoreRows);
    EXPECT_EQ(rows->MoveNext(), kNoMoreRows);
    EXPECT_EQ(db.ScalarQuery("SELECT COUNT(*) FROM t"), 1);
}

TEST_F(SQLiteRecordSet, FindColumnFoldsNamesIncludingUmlauts) {
    auto rows = Open("SELECT 1 AS TableName, 2 AS \"Größe\", 3 AS tablename");
    // Column names come back upper-cased, umlauts included, while ß stays ß.
    EXPECT_EQ(rows->GetColumnName(1), "GRÖßE");
    // Names match regardless of case.
    EXPECT_EQ(rows->FindColumn("tablename", false), 0);  // the first match wins
    EXPECT_EQ(rows->FindColumn("größe", false), 1);
    EXPECT_EQ(rows->FindColumn("GRÖßE", false), 1);
    EXPECT_TRUE(user.Messages().empty());

    // With the second argument true a miss is reported, with the name as caption.
    EXPECT_EQ(rows->FindColumn("Preis", true), -1);
    ASSERT_EQ(user.Messages().size(), 1u);
    EXPECT_EQ(user.Messages()[0].text, "No column with this name was found in the current recordset");
    EXPECT_EQ(user.Messages()[0].caption, "Preis");

    ASSERT_EQ(rows->MoveNext(), kOnRow);
    // Name-based getters use the same folding.
    EXPECT_EQ(rows->GetFieldInt("Größe", 0), 2);
    EXPECT_EQ(rows->GetFieldText("größe"), "2");
}

TEST_F(SQLiteRecordSet, GetFieldDoubleParsesTheColumnText) {
    struct Case {
        const char* value;  // SQL expression
        double expected;
    };
    // Commas are skipped, so '1,234.5' reads as 1234.5; text with no number gives 0.0, while an
    // empty text or NULL gives the default; leading spaces, a plus sign and a trailing unit are
    // accepted.
    const Case cases[] = {
        {"'1,234.5'", 1234.5}, {"'-0.25'", -0.25},     {"'abc'", 0.0},     {"''", 99.0},
        {"NULL", 99.0},         {"'  +12.5 kg'", 12.5}, {"3.75", 3.75},     {"0.00001", 0.00001},
        {"1e20", 1e20},         {"'1.2.5'", 1.7},      {"-7", -7.0},
    };
    for (const auto& c : cases) {
        auto rows = Open(std::string("SELECT ") + c.value);
        ASSERT_EQ(rows->MoveNext(), kOnRow);
        EXPECT_DOUBLE_EQ(rows->GetFieldDouble(0, 99.0), c.expected) << c.value;
    }
    auto rows = Open("SELECT 2.5 AS price");
    ASSERT_EQ(rows->MoveNext(), kOnRow);
    // Name lookup ignores case, and a missing name gives the default.
    EXPECT_DOUBLE_EQ(rows->GetFieldDouble("PRICE", 0.0), 2.5);
    EXPECT_DOUBLE_EQ(rows->GetFieldDouble("nothing", 4.0), 4.0);
}

TEST_F(SQLiteRecordSet, IsFieldEqualComparesBytes) {
    auto rows = Open("SELECT 'Köln', NULL, 'ab'");
    ASSERT_EQ(rows->MoveNext(), kOnRow);
    EXPECT_TRUE(rows->IsFieldEqual(0, "Köln"));
    EXPECT_FALSE(rows->IsFieldEqual(0, "Koln"));
    // The third argument limits the comparison to that many bytes, so ab matches the first two
    // bytes of abc.
    EXPECT_TRUE(rows->IsFieldEqual(2, "abc", 2));
    // A null pointer matches only NULL, and an empty text does not match NULL.
    EXPECT_TRUE(rows->IsFieldEqual(1, nullptr));
    EXPECT_FALSE(rows->IsFieldEqual(1, ""));
    EXPECT_FALSE(rows->IsFieldEqual(0, nullptr));
}

TEST_F(SQLiteRecordSet, BinaryBytesAndUpperCaseReading) {
    Exec("CREATE TABLE t (b BLOB, s TEXT)");
    Exec("INSERT INTO t VALUES (X'C3FF80417F', 'straße und größe')");
    auto rows = Open("SELECT b, s FROM t");
    ASSERT_EQ(rows->MoveNext(), kOnRow);
    // A blob comes back byte for byte, including bytes that are not valid UTF-8.
    EXPECT_EQ(rows->GetFieldText(0), std::string("\xC3\xFF\x80\x41\x7F"));
    // The second argument true upper-cases the text, umlauts included.
    EXPECT_EQ(rows->GetFieldText(1, true), "STRAßE UND GRÖßE");
}

TEST(RecordSetWithoutParent, OpenWarnsAndFails) {
    CScriptedPrompt user;
    CDBSQLite::CRecordSet rows;
    // Without a parent database the open fails with a message naming the missing call, and the
    // record set has no rows.
    EXPECT_EQ(rows.OpenRecordSet("SELECT 1"), -1);
    ASSERT_EQ(user.Messages().size(), 1u);
    EXPECT_EQ(user.Messages()[0].text, "Parent-Database was not told - call \"SetParentDatabase\"() first !");
    EXPECT_EQ(user.Messages()[0].caption, "Init-Procress missing");
    EXPECT_EQ(rows.MoveNext(), CDBBasisclass::kNoMoreRows);
}

}  // namespace
}  // namespace kavelo::test
