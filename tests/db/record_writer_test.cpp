// The row writer: AddNew, SetRecordValue, Update.

#include "db/sqlite_fixture.h"
#include "db/statement_markers.h"

namespace kavelo::test {
namespace {

// The SQLite back end, keeping the text of every statement it is asked to run.
class CStatementLog : public CDBSQLite::CDatabase {
public:
    using CDBSQLite::CDatabase::CDatabase;
    // Logs the text before passing it on, so a statement the base then rejects is still in the
    // log; tests compare this log with exactly what Update produced.
    int ExecSQL(std::string_view sql, bool returns_rows = false) override {
        statements.emplace_back(sql);
        return CDBSQLite::CDatabase::ExecSQL(sql, returns_rows);
    }
    std::vector<std::string> statements;
};

class RecordWriter : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(db.IsOpen());
        ASSERT_EQ(db.ExecSQL("CREATE TABLE Connection_Tables (TableID INTEGER UNIQUE, ConnectionID INTEGER, "
                             "Tablename TEXT, Caption TEXT)"),
                  0);
        // Drops the CREATE TABLE from the log, so each test sees only the statements its own calls
        // send through ExecSQL.
        db.statements.clear();
        writer = db.CreateRecordSet();
    }
    // The condition is pasted into the query as raw SQL text, so callers write their own quotes,
    // as in 'O''Hara'.
    int Count(const char* where) { return db.ScalarQuery("SELECT COUNT(*) FROM Connection_Tables WHERE %s", where); }

    // Constructed before db and destroyed after it, so it outlives the connection.
    CScriptedPrompt user;
    // An in-memory database, so each test starts from an empty table.
    CStatementLog db{":memory:"};
    std::unique_ptr<CDBBasisclass::CRecordSet> writer;
};

TEST_F(RecordWriter, InsertTextIsExact) {
    // With no rows yet the next key is 1; the key lookup is not logged, as the size check below
    // shows.
    EXPECT_EQ(writer->AddNew("TableID", "TableID > 0", "Connection_Tables"), 1);
    writer->SetRecordValue("Tablename", "Orders");
    // The key is given again: one entry stays, in its first position.
    writer->SetRecordValueInt("TableID", 7);
    EXPECT_TRUE(writer->Update());
    ASSERT_EQ(db.statements.size(), 1u);
    // Columns appear in the order they were first set; text is single-quoted, integers are written
    // bare, and the lines end in CR LF.
    EXPECT_EQ(db.statements[0], "INSERT INTO Connection_Tables (TableID,Tablename)\r\n VALUES  (7,'Orders')\r\n");
    EXPECT_EQ(Count("TableID = 7 AND Tablename = 'Orders'"), 1);
    EXPECT_TRUE(user.Messages().empty());
}

TEST_F(RecordWriter, ValuesAreQuotedNullOrRaw) {
    // With no key column and no condition no key is computed, so the row holds only the values set
    // below.
    writer->AddNew({}, {}, "Connection_Tables");
    writer->SetRecordValue("Tablename", "O'Hara");
    // An empty text is written as NULL, not as ''.
    writer->SetRecordValue("Caption", "");
    writer->SetRecordValueInt("ConnectionID", -2);
    // The marker byte makes the rest go in unquoted, so SQLite evaluates (3 + 4) and stores 7, as
    // the count below checks.
    writer->SetRecordValue("TableID", std::string(1, CDBBasisclass::RawValueMarker) + "(3 + 4)");
    ASSERT_TRUE(writer->Update());
    EXPECT_EQ(db.statements.back(),
              "INSERT INTO Connection_Tables (Tablename,Caption,ConnectionID,TableID)\r\n VALUES  "
              "('O''Hara',NULL,-2,(3 + 4))\r\n");
    EXPECT_EQ(Count("Tablename = 'O''Hara' AND Caption IS NULL AND ConnectionID = -2 AND TableID = 7"), 1);
}

TEST_F(RecordWriter, NewKeysFollowTheLargestMatchingKey) {
    ASSERT_EQ(db.ExecSQL("INSERT INTO Connection_Tables VALUES (41, -1, 'a', NULL), (99, -2, 'b', NULL)"), 0);
    // Only 41 matches ConnectionID = -1, so the key is 41 + 1 = 42; the row with 99 is ignored.
    EXPECT_EQ(writer->AddNew("TableID", "ConnectionID = -1", "Connection_Tables"), 42);
    EXPECT_EQ(writer->LastKey(), 42);
    writer->SetRecordValueInt("ConnectionID", -1);
    ASSERT_TRUE(writer->Update());
    // No row matches the condition, so counting starts again at 1.
    EXPECT_EQ(writer->AddNew("TableID", "ConnectionID = -3", "Connection_Tables"), 1);
    // Without a condition the largest key of the whole table counts.
    EXPECT_EQ(writer->AddNew("TableID", {}, "Connection_Tables"), 100);
}

TEST_F(RecordWriter, MisuseIsReportedAndWritesNothing) {
    auto fresh = db.CreateRecordSet();
    // Without a table name AddNew returns 0 and reports the missing call.
    EXPECT_EQ(fresh->AddNew("TableID", "TableID > 0"), 0);
    ASSERT_EQ(user.Messages().size(), 1u);
    EXPECT_EQ(user.Messages()[0].text, "No Tablename is set !");
    EXPECT_EQ(user.Messages()[0].caption, "call SetTablename() first !");

    user.Clear();
    fresh->SetTablename("Connection_Tables");
    fresh->SetRecordValue("Tablename", "x");  // stored, but no row was started
    // The stored value does not count as a started row; this single Update raises the message
    // twice.
    EXPECT_FALSE(fresh->Update());
    ASSERT_EQ(user.Messages().size(), 2u);
    for (const auto& message : user.Messages()) {
        EXPECT_EQ(message.text, "neighter .AddNew nor .Edit is done before here !");
        EXPECT_EQ(message.caption, "use .AddNew or .Edit first !");
    }

    user.Clear();
    fresh->ClearRecordValues();
    // The table name set above is used, but ClearRecordValues left nothing to write.
    fresh->AddNew();
    EXPECT_FALSE(fresh->Update());
    ASSERT_EQ(user.Messages().size(), 1u);
    EXPECT_EQ(user.Messages()[0].text, "no fields are set to AddNew or Edit");
    EXPECT_EQ(user.Messages()[0].caption, "use .SetRecordValue first !");
    // None of the three misuses reached ExecSQL.
    EXPECT_TRUE(db.statements.empty());
}

TEST_F(RecordWriter, UpdateReportsAFailedInsert) {
    ASSERT_EQ(db.ExecSQL("INSERT INTO Connection_Tables (TableID) VALUES (5)"), 0);
    writer->AddNew({}, {}, "Connection_Tables");
    writer->SetRecordValueInt("TableID", 5);
    // The duplicate key makes the INSERT fail; the existing row is left as it was.
    EXPECT_FALSE(writer->Update());
    EXPECT_EQ(user.Captions(), std::vector<std::string>{"Fehler beim ausführen des SQL-Statements"});
    EXPECT_EQ(Count("TableID = 5"), 1);
    // The writer is ready for the next row.
    writer->AddNew({}, {}, "Connection_Tables");
    writer->SetRecordValueInt("TableID", 6);
    EXPECT_TRUE(writer->Update());
}

TEST_F(RecordWriter, LongValuesAreWrittenWhole) {
    // Every one of the 100 000 quotes is doubled in the statement, making it over 200 000
    // characters, and the stored text must still come back unchanged.
    const std::string long_text(100'000, '\'');
    writer->AddNew({}, {}, "Connection_Tables");
    writer->SetRecordValue("Caption", long_text);
    ASSERT_TRUE(writer->Update());
    EXPECT_EQ(db.QueryText("SELECT Caption FROM Connection_Tables"), long_text);
}

TEST_F(RecordWriter, GetFieldDoublePrefersThePendingValueOfTheRowBeingWritten) {
    ASSERT_EQ(db.ExecSQL("INSERT INTO Connection_Tables (TableID, Caption) VALUES (1, '2.5')"), 0);
    auto rows = db.CreateRecordSet("SELECT TableID, Caption FROM Connection_Tables");
    ASSERT_EQ(rows->MoveNext(), 0);
    EXPECT_DOUBLE_EQ(rows->GetFieldDouble(1, 0.0), 2.5);
    rows->AddNew({}, {}, "Connection_Tables");
    // The lower-case name still matches the column Caption.
    rows->SetRecordValue("caption", "7.25");
    // While a row is being written, the pending value of that column wins over the row the cursor
    // stands on.
    EXPECT_DOUBLE_EQ(rows->GetFieldDouble(1, 0.0), 7.25);
    // Column 0 has no pending value, so the current row's 1 is read.
    EXPECT_DOUBLE_EQ(rows->GetFieldDouble(0, 0.0), 1.0);
}

}  // namespace
}  // namespace kavelo::test
