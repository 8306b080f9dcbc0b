// Opening, closing and writing through the SQLite back end.

#include <sqlite3.h>

#include <fstream>

#include "common/program_folder.h"
#include "db/sqlite_fixture.h"
#include "db/statement_markers.h"

namespace kavelo::test {
namespace {

using SQLiteDatabase = SQLiteFixture;

TEST(SQLiteOpen, MissingFileFailsUnlessCreationIsAllowed) {
    CTempFolder folder;
    CScriptedPrompt user;
    const std::string path = folder.File("missing.db3");

    CDBSQLite::CDatabase db;
    // With creation not allowed the open fails, reports SQLite's error text and leaves no file
    // behind.
    EXPECT_FALSE(db.Open(path, false, false));
    EXPECT_FALSE(db.IsOpen());
    EXPECT_EQ(user.Captions(), std::vector<std::string>{"Fehler beim Öffnen"});
    EXPECT_NE(user.Messages()[0].text.find("unable to open database file"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path));
    // A closed connection neither makes record sets nor runs statements.
    EXPECT_EQ(db.CreateRecordSet("SELECT 1"), nullptr);
    EXPECT_EQ(db.ExecSQL("CREATE TABLE t (a)"), -1);

    // The third argument allows creating the file.
    EXPECT_TRUE(db.Open(path, false, true));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(db.GetDbmsKind(), CDBBasisclass::kDbmsSQLite);
}

TEST(SQLiteOpen, TildeNamesAFileInTheProgramFolder) {
    CTempFolder folder;
    CScriptedPrompt user;
    OverrideProgramFolder(folder.Path());
    {
        CDBSQLite::CDatabase creator(folder.File("settings.db3"), false, true);
        ASSERT_EQ(creator.ExecSQL("CREATE TABLE marker (a)"), 0);
    }
    // A leading ~ stands for the program folder; the name is resolved while opening, since the
    // override is undone right after.
    CDBSQLite::CDatabase db("~settings.db3", true);
    OverrideProgramFolder({});
    ASSERT_TRUE(db.IsOpen());
    EXPECT_EQ(db.ScalarQuery("SELECT COUNT(*) FROM sqlite_master WHERE name = '%s'", "marker"), 1);
}

TEST(SQLiteOpen, AFileThatIsNotADatabaseIsRefusedAtOpen) {
    CTempFolder folder;
    CScriptedPrompt user;
    std::ofstream(folder.File("notes.db3")) << "These are my notes, not a database. " << std::string(2000, 'x');
    CDBSQLite::CDatabase db;
    // The file exists but holds plain text, and it is refused already at Open, not at the first
    // query.
    EXPECT_FALSE(db.Open(folder.File("notes.db3"), false, false));
    ASSERT_EQ(user.Captions(), std::vector<std::string>{"Fehler beim Öffnen"});
    EXPECT_NE(user.Messages()[0].text.find("not a database"), std::string::npos);
}

TEST_F(SQLiteDatabase, ExecSQLRunsOnlyTheFirstStatement) {
    Exec("CREATE TABLE t (a INTEGER)");
    Exec("INSERT INTO t VALUES (1); INSERT INTO t VALUES (2)");
    // Only the first INSERT ran, so the sum is 1.
    EXPECT_EQ(db.ScalarQuery("SELECT SUM(a) FROM t"), 1);
}

TEST_F(SQLiteDatabase, ExecSQLReportsErrorsThatAriseWhileRunningAndKeepsTheData) {
    Exec("CREATE TABLE t (a INTEGER UNIQUE)");
    Exec("INSERT INTO t VALUES (1)");
    // The error arises while the statement runs, not while it compiles, and is reported with
    // SQLite's text.
    EXPECT_EQ(db.ExecSQL("INSERT INTO t VALUES (1)"), -1);
    ASSERT_EQ(user.Captions(), std::vector<std::string>{"Fehler beim ausführen des SQL-Statements"});
    EXPECT_NE(user.Messages()[0].text.find("UNIQUE constraint failed"), std::string::npos);
    EXPECT_EQ(db.ScalarQuery("SELECT COUNT(*) FROM t"), 1);
    // The connection is not left inside a transaction.
    Exec("INSERT INTO t VALUES (2)");
    EXPECT_EQ(db.ScalarQuery("SELECT COUNT(*) FROM t"), 2);
}

TEST_F(SQLiteDatabase, ExecSQLRefusesBadInputWithAMessage) {
    struct Case {
        std::string sql;
        bool returns_rows;
        std::string caption;
    };
    // A misspelled keyword, an empty text and a comment alone all fail under the same caption; a
    // SELECT declared to return rows is refused under a caption of its own.
    const Case cases[] = {
        {"CREATE TABEL t (a)", false, "Fehler beim ausführen des SQL-Statements"},
        {"", false, "Fehler beim ausführen des SQL-Statements"},
        {"  -- only a comment", false, "Fehler beim ausführen des SQL-Statements"},
        {"SELECT 1", true, "Invalid use of ExecSQL"},
    };
    for (const auto& c : cases) {
        // Clearing per case lets the caption list hold only this case's message.
        user.Clear();
        EXPECT_EQ(db.ExecSQL(c.sql, c.returns_rows), -1) << c.sql;
        EXPECT_EQ(user.Captions(), std::vector<std::string>{c.caption}) << c.sql;
    }
    // A SELECT may still run when it is not declared to return rows.
    EXPECT_EQ(db.ExecSQL("SELECT 1", false), 0);
}

TEST_F(SQLiteDatabase, NoImplicitTransactionLetsTheCallerBatchStatements) {
    Exec("CREATE TABLE t (a INTEGER)");
    const std::string marker(1, CDBBasisclass::NoImplicitTransaction);
    // Every statement of the batch, BEGIN and COMMIT included, carries the marker as its first
    // byte.
    Exec(marker + "BEGIN");
    for (int i = 0; i < 3; ++i) Exec(marker + "INSERT INTO t VALUES (1)");
    // Without the marker the back end would try to open a second transaction inside this one.
    EXPECT_TRUE(sqlite3_get_autocommit(db.Handle()) == 0);
    Exec(marker + "COMMIT");
    // All three inserts are kept after COMMIT.
    EXPECT_EQ(db.ScalarQuery("SELECT COUNT(*) FROM t"), 3);
}

TEST_F(SQLiteDatabase, WritesOnAReadOnlyConnectionFailVisibly) {
    Exec("CREATE TABLE t (a INTEGER)");
    // Opened read-only on the same file while db stays open for writing.
    CDBSQLite::CDatabase reader(DatabaseFile(), true);
    ASSERT_TRUE(reader.IsOpen());
    EXPECT_EQ(reader.ExecSQL("INSERT INTO t VALUES (1)"), -1);
    ASSERT_FALSE(user.Captions().empty());
    EXPECT_EQ(user.Captions().back(), "Fehler beim ausführen des SQL-Statements");
    EXPECT_NE(user.Messages().back().text.find("readonly"), std::string::npos);
    // The failed write left the table empty.
    EXPECT_EQ(db.ScalarQuery("SELECT COUNT(*) FROM t"), 0);
}

TEST_F(SQLiteDatabase, AFileLockedByAnotherConnectionReportsTheLockAndRecovers) {
    Exec("CREATE TABLE t (a INTEGER)");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(DatabaseFile().c_str(), &other), SQLITE_OK);
    // The other connection holds an exclusive lock on the file.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    // The lock makes the INSERT fail, with a message that names it.
    EXPECT_EQ(db.ExecSQL("INSERT INTO t VALUES (1)"), -1);
    ASSERT_FALSE(user.Messages().empty());
    EXPECT_NE(user.Messages().back().text.find("locked"), std::string::npos);

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Once the lock is gone the same connection writes again.
    Exec("INSERT INTO t VALUES (1)");
    EXPECT_EQ(db.ScalarQuery("SELECT COUNT(*) FROM t"), 1);
}

TEST_F(SQLiteDatabase, LongStatementsAndValuesPassWhole) {
    Exec("CREATE TABLE t (a TEXT)");
    // A 1 MiB text embedded as a literal, so the statement itself is over a megabyte.
    const std::string megabyte(1 << 20, 'k');
    Exec("INSERT INTO t VALUES ('" + megabyte + "')");
    auto rows = Open("SELECT a FROM t");
    ASSERT_EQ(rows->MoveNext(), 0);
    EXPECT_EQ(rows->GetFieldText(0), megabyte);
}

TEST_F(SQLiteDatabase, ScalarQueryAndQueryTextReleaseTheirStatement) {
    Exec("CREATE TABLE t (a INTEGER, b TEXT)");
    Exec("INSERT INTO t VALUES (7, 'sieben'), (8, 'acht')");
    EXPECT_EQ(db.ScalarQuery("SELECT a FROM t ORDER BY a"), 7);
    EXPECT_EQ(db.QueryText("SELECT b FROM t WHERE a = %d", 8), "acht");
    // With no row ScalarQuery gives 0 and QueryText an empty text.
    EXPECT_EQ(db.ScalarQuery("SELECT a FROM t WHERE a > 100"), 0);
    EXPECT_EQ(db.QueryText("SELECT b FROM t WHERE a > 100"), "");
    // No read lock is left behind: another connection can take the file at once.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(DatabaseFile().c_str(), &other), SQLITE_OK);
    // In SQLite's default journal mode BEGIN EXCLUSIVE fails while another connection still holds
    // a read lock, so success shows the four queries released their statements.
    EXPECT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
}

TEST_F(SQLiteDatabase, RegistryHoldsAtMost800RecordSets) {
    std::vector<std::unique_ptr<CDBBasisclass::CRecordSet>> open;
    // Other record sets may already be registered, so the loop fills only the slots left.
    const size_t already = db.RegisteredCount();
    for (size_t i = already; i < CDBBasisclass::CDatabase::kMaxRecordSets; ++i) {
        open.push_back(db.CreateRecordSet("SELECT 1"));
        ASSERT_NE(open.back(), nullptr) << i;
    }
    // One more than kMaxRecordSets is refused, with a single message.
    EXPECT_EQ(db.CreateRecordSet("SELECT 1"), nullptr);
    EXPECT_EQ(user.Captions().size(), 1u);
    open.pop_back();
    // Destroying a record set frees its slot.
    EXPECT_NE(db.CreateRecordSet("SELECT 1"), nullptr);
}

TEST(SQLiteLifetime, RecordSetsMayOutliveTheirDatabase) {
    CScriptedPrompt user;
    auto db = std::make_unique<CDBSQLite::CDatabase>(":memory:");
    auto rows = db->CreateRecordSet("SELECT 1 UNION ALL SELECT 2");
    ASSERT_EQ(rows->MoveNext(), 0);
    db.reset();  // closes the connection although a statement was still running
    // With the connection gone, the record set ends, reads empty and fails to reopen as if it had
    // no parent.
    EXPECT_EQ(rows->MoveNext(), CDBBasisclass::kNoMoreRows);
    EXPECT_EQ(rows->GetFieldText(0), "");
    EXPECT_EQ(rows->OpenRecordSet("SELECT 1"), -1);
    EXPECT_EQ(user.Captions(), std::vector<std::string>{"Init-Procress missing"});
}

TEST(SQLiteLifetime, CloseReleasesStatementsAndReopenWorks) {
    CTempFolder folder;
    CScriptedPrompt user;
    CDBSQLite::CDatabase db(folder.File("a.db3"), false, true);
    auto rows = db.CreateRecordSet("SELECT 1 UNION ALL SELECT 2");
    // Closing while a record set is still open raises no message.
    db.Close();
    EXPECT_TRUE(user.Messages().empty());
    EXPECT_FALSE(db.IsOpen());
    EXPECT_EQ(rows->MoveNext(), CDBBasisclass::kNoMoreRows);
    ASSERT_TRUE(db.Open(folder.File("a.db3")));
    // The same record set object runs again on the reopened connection.
    EXPECT_EQ(rows->OpenRecordSet("SELECT 5"), 0);
    ASSERT_EQ(rows->MoveNext(), 0);
    EXPECT_EQ(rows->GetFieldInt(0, -1), 5);
}

TEST(ConnectionInfo, DbmsKindFollowsTheDbmsName) {
    struct Case {
        const char* name;
        int kind;
    };
    // Several spellings map to the same kind; the cases run in order, so mysql keeps the kind left
    // by Excel.
    const Case cases[] = {
        {"MySQL", 11},       {"Oracle", 10},        {"MyOrclDb", 10}, {"OraDB19", 10}, {"DB2", 12},
        {"MsAccess", 13},    {"Microsoft SQL Server", 14},          {"SQLite3", 16}, {"Excel", 15},
        {"mysql", 15},  // unknown names (the test is case-sensitive) leave the kind as it was
    };
    CDBSQLite::CDatabase db;
    // Sets a known kind before the cases start.
    db.SetConnectionInfo("u", "", "", "", "", "SQLite");
    for (const auto& c : cases) {
        db.SetConnectionInfo("u", "", "", "", "", c.name);
        EXPECT_EQ(db.GetDbmsKind(), c.kind) << c.name;
    }
    // The user name survives all the changes of DBMS name.
    EXPECT_EQ(db.GetUserName(), "u");
}

}  // namespace
}  // namespace kavelo::test
