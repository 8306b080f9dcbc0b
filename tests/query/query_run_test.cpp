// A run off the caller's thread: progress, cancel, failure, the one swap at
// the end, and the worker's messages handed over afterwards.

#include "query/query_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "common/format.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"

namespace kavelo::test {
namespace {

// Large enough that a run is still fetching while the tests watch it, or while they cancel it.
constexpr size_t kRows = 200'000;

class QueryRun : public ::testing::Test {
protected:
    void SetUp() override {
        database = std::make_unique<CDBSQLite::CDatabase>(folder.File("lines.db3"), false, true);
        // The price column is the id divided by 4.0, so id 42 gives 10.5 and id 6 gives 1.5.
        ASSERT_EQ(database->ExecSQL("CREATE TABLE lines (id INTEGER PRIMARY KEY, name TEXT, price REAL)"), 0);
        ASSERT_EQ(database->ExecSQL(FormatText("INSERT INTO lines WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                          "FROM n WHERE i < %zu) SELECT i, 'Kunde ' || i, i / 4.0 FROM n", kRows)),
                  0);
        // The previous result: one row in the grid, one in the store.
        grid.AddColumn(-1, "Vorher", "", 100);
        // One grid row with the text "alt" stands for the result already on screen.
        grid.SetCellText(grid.AppendItem(nullptr, grid.NewItem(0)), 0, "alt");
        auto old_rows = database->CreateRecordSet("SELECT 'alt' AS vorher");
        // The store gets a one-column result, so later checks can tell whether it was replaced.
        ASSERT_TRUE(store.Load(*old_rows, 6));
    }

    std::unique_ptr<CQueryRun> Start(const std::string& sql) {
        // The run starts when it is built; the tests only watch it, wait for it, cancel it or swap
        // it in.
        return std::make_unique<CQueryRun>(*database, sql, 6, grid, ResultColumnPlan{}, true);
    }

    void ExpectPreviousResult() {
        ASSERT_EQ(grid.TopLevelItems().size(), 1u);
        EXPECT_EQ(grid.TopLevelItems()[0]->Text(0), "alt");
        EXPECT_EQ(grid.Column(0).caption, "Vorher");
        EXPECT_EQ(store.RowCount(), 1u);
        // The store holds the column name in upper case, "VORHER", although the alias is written
        // "vorher".
        EXPECT_EQ(store.ColumnNames().at(0), "VORHER");
    }

    CTempFolder folder;
    CScriptedPrompt user;
    std::unique_ptr<CDBSQLite::CDatabase> database;
    CQuickList grid;
    CResultStore store;
};

TEST_F(QueryRun, ProgressGrowsAndOnlyTheCompleteRunIsSwappedIn) {
    auto run = Start("SELECT id, name, price FROM lines ORDER BY id");
    size_t seen = 0;
    while (!run->Finished()) {
        // Read while the worker is fetching; the count may only grow between reads.
        const size_t rows = run->Control().Rows();
        EXPECT_GE(rows, seen);  // the count only grows
        seen = rows;
        ExpectPreviousResult();  // the caller's grid and store are untouched meanwhile
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(run->Phase(), RunPhase::Complete);
    EXPECT_EQ(run->Control().Rows(), kRows);
    ExpectPreviousResult();
    // SwapInto is the one point where the caller's grid and store change, and it succeeds only for
    // a complete run.
    ASSERT_TRUE(run->SwapInto(grid, store));
    ASSERT_EQ(grid.TopLevelItems().size(), kRows);
    // The old grid had one column and the result has three; because the counts differ, the grid
    // takes the result's columns.
    EXPECT_EQ(grid.ColumnCount(), 3);  // the result's columns: the count differed
    // Index 41 is id 42: its name is "Kunde 42" and its price is 42 / 4.0 = 10.5.
    EXPECT_EQ(grid.TopLevelItems()[41]->Text(1), "Kunde 42");
    EXPECT_EQ(grid.TopLevelItems()[41]->Text(2), "10.5");
    EXPECT_EQ(store.RowCount(), kRows);
    // The store keeps the rows in a table named tmp in its own database.
    EXPECT_EQ(store.Database()->QueryText("SELECT name FROM tmp WHERE id = 7"), "Kunde 7");
    // Hands over the messages the worker collected; a clean run has none.
    run->ShowMessages();
    EXPECT_TRUE(user.Messages().empty());
}

TEST_F(QueryRun, CancelFromAnotherThreadMidFetchKeepsThePreviousResult) {
    auto run = Start("SELECT id, name, price FROM lines ORDER BY id");
    // The canceller waits until at least 1000 rows are fetched, or the run has ended, then cancels
    // from its own thread.
    std::thread canceller([&run] {
        while (run->Control().Rows() < 1000 && !run->Finished()) std::this_thread::yield();
        run->Cancel();
    });
    canceller.join();
    run->Wait();
    EXPECT_EQ(run->Phase(), RunPhase::Cancelled);
    // The cancel landed before the last row, so the count stays short of kRows.
    EXPECT_LT(run->Control().Rows(), kRows);
    EXPECT_FALSE(run->SwapInto(grid, store));
    ExpectPreviousResult();
    run->ShowMessages();
    EXPECT_TRUE(user.Messages().empty());  // a cancel is no news to the user
}

TEST_F(QueryRun, CancelStopsAStatementStillComputingItsFirstRow) {
    // Counting to ten billion would take minutes before the first row.
    auto run = Start("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000000000) "
                     "SELECT count(*) FROM n");
    while (run->Phase() == RunPhase::Waiting) std::this_thread::yield();
    // Counting the rows takes long before a first row appears, so 50 ms later the run is still
    // executing.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(run->Phase(), RunPhase::Executing);
    // The cancel must stop the statement itself, since no fetch loop is running yet that could
    // check it.
    run->Cancel();
    run->Wait();
    EXPECT_EQ(run->Phase(), RunPhase::Cancelled);
    EXPECT_FALSE(run->SwapInto(grid, store));
    ExpectPreviousResult();
}

TEST_F(QueryRun, FailuresSayWhyAfterwardsAndKeepThePreviousResult) {
    struct Case {
        const char* sql;
        const char* caption;
        const char* text;
    };
    // Each case gives a statement, the caption of its message and a piece of the message text.
    const Case cases[] = {
        {"SELEC nonsense", "Fehler bei OpenRecordSet", "syntax error"},
        // Names equal but for letter case cannot both be columns of the store.
        {"SELECT id AS a, name AS A FROM lines", "Fehler beim ausführen des SQL-Statements", "duplicate column name"},
        {"DELETE FROM lines WHERE 0", "Kavelo", "no columns"},
    };
    for (const Case& c : cases) {
        auto run = Start(c.sql);
        run->Wait();
        EXPECT_EQ(run->Phase(), RunPhase::Failed) << c.sql;
        // The worker only collects the message; the user sees it only when ShowMessages runs on
        // this thread.
        EXPECT_TRUE(user.Messages().empty()) << c.sql;  // collected, not shown from the worker
        EXPECT_FALSE(run->SwapInto(grid, store));
        ExpectPreviousResult();
        run->ShowMessages();
        ASSERT_FALSE(user.Messages().empty()) << c.sql;
        EXPECT_EQ(user.Messages().back().caption, c.caption) << c.sql;
        EXPECT_NE(user.Messages().back().text.find(c.text), std::string::npos) << user.Messages().back().text;
        // Emptied between cases, so back() always refers to the current case's message.
        user.Clear();
    }
    // The DELETE matched no rows; it failed only because it returns no columns, and the table
    // still holds every row.
    EXPECT_EQ(database->ScalarQuery("SELECT count(*) FROM lines"), static_cast<int>(kRows));
}

TEST_F(QueryRun, ADatabaseThatCannotBeOpenedTwiceFailsWithAMessage) {
    // The run needs a second connection to the same database, and a ":memory:" database cannot
    // provide one, so the run fails with a message saying so.
    CDBSQLite::CDatabase in_memory(":memory:");
    CQueryRun run(in_memory, "SELECT 1", 6, grid, ResultColumnPlan{}, true);
    run.Wait();
    EXPECT_EQ(run.Phase(), RunPhase::Failed);
    run.ShowMessages();
    ASSERT_EQ(user.Messages().size(), 1u);
    EXPECT_NE(user.Messages()[0].text.find("second time"), std::string::npos);
    ExpectPreviousResult();
}

TEST_F(QueryRun, GridKeepsItsColumnsWhenTheCountMatches) {
    grid.Column(0).caption = "Meine Spalte";
    grid.SetColumnType(0, "double2");
    // The one-column result matches the grid's one column, so the grid keeps its caption and its
    // "double2" type, which shows 1.5 as "1,50".
    auto run = Start("SELECT price FROM lines WHERE id = 6");
    ASSERT_TRUE(run->SwapInto(grid, store));
    EXPECT_EQ(grid.Column(0).caption, "Meine Spalte");
    EXPECT_EQ(grid.DisplayText(*grid.TopLevelItems().at(0), 0), "1,50");
    // The plan can ask for the result's columns all the same.
    ResultColumnPlan from_result{.from_result = true, .kinds = {ColumnKindPlan::Number}};
    CQueryRun again(*database, "SELECT price FROM lines WHERE id = 6", 6, grid, from_result, true);
    ASSERT_TRUE(again.SwapInto(grid, store));
    EXPECT_EQ(grid.Column(0).caption, "price");
    EXPECT_EQ(grid.DisplayText(*grid.TopLevelItems().at(0), 0), "1,5");
}

}  // namespace
}  // namespace kavelo::test
