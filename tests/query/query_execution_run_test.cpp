// Runs of the window's query object driven step by step, as a window timer
// drives them: progress in the caption, cancel, a failed store, one swap.

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <thread>

#include "common/format.h"
#include "query/query_execution.h"
#include "query/query_fixture.h"

namespace kavelo::test {
namespace {

// Two hundred thousand rows keep a run going over many polls, so the progress caption and the
// checks made mid-run get a chance to happen; grouped with dots the count reads "200.000", which
// the caption check at the end expects.
constexpr int kRows = 200'000;

class ExecutionRun : public QueryFixture {
protected:
    // The source database is filled in its own scope, so its connection is closed before Open
    // copies the file into the fixture's folder.
    void SetUp() override {
        {
            CDBSQLite::CDatabase source(source_folder.File("lines.db3"), false, true);
            ASSERT_EQ(source.ExecSQL("CREATE TABLE lines (id INTEGER PRIMARY KEY, name TEXT)"), 0);
            // The recursive query yields ids 1 to kRows, each named "Kunde " plus its id; ExecSQL
            // returns 0 on success.
            ASSERT_EQ(source.ExecSQL(FormatText("INSERT INTO lines WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT "
                                           "i + 1 FROM n WHERE i < %d) SELECT i, 'Kunde ' || i FROM n", kRows)),
                      0);
        }
        Open(source_folder.File("lines.db3"));
        // Built only after Open, because it takes the designer and the database that Open creates.
        execution = std::make_unique<CQueryExecution>(*designer, container, *database, grid, store);
        // The previous result: three rows.
        execution->TypedSql() = "*SELECT id, name FROM lines WHERE id <= 3";
        // Run to completion before each test, so every test starts with a known three-row result
        // in both the grid and the store.
        ASSERT_TRUE(execution->RunQuery(-1, kViewList));
        // Kept so the cancel test can show that the caption is restored.
        previous_caption = execution->Caption();
    }

    // Checks the grid and the store separately, since a swap could replace one without the other.
    void ExpectPreviousResult() {
        EXPECT_EQ(grid.TopLevelItems().size(), 3u);
        EXPECT_EQ(store.RowCount(), 3u);
    }

    CTempFolder source_folder;
    CQuickList grid;
    CResultStore store;
    std::unique_ptr<CQueryExecution> execution;
    std::string previous_caption;
};

TEST_F(ExecutionRun, PollingShowsTheRowsFetchedAndSwapsAtTheEnd) {
    execution->TypedSql() = "*SELECT id, name FROM lines";
    // StartRun only begins the run; the loop below must call PollRun until it returns false.
    ASSERT_TRUE(execution->StartRun(-1, kViewList));
    EXPECT_TRUE(execution->RunActive());
    bool progress_shown = false;
    const std::regex progress("Berechnung läuft  /  [0-9.]+ Zeilen");
    // Each call stands in for one timer tick: it updates the caption and reports whether the run
    // is still active.
    while (execution->PollRun()) {
        progress_shown = progress_shown || std::regex_match(execution->Caption(), progress);
        // Until every row has been fetched, the grid and the store must still hold the old three
        // rows, because the swap comes only at the end.
        if (execution->RowsFetched() < static_cast<size_t>(kRows)) ExpectPreviousResult();
        // Gives the worker time to fetch rows between polls, so the caption can show a count.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(progress_shown);
    EXPECT_FALSE(execution->RunActive());
    EXPECT_EQ(grid.TopLevelItems().size(), static_cast<size_t>(kRows));
    // rfind at position 0 is a prefix test: the final caption starts with the grouped row count,
    // and the elapsed time follows it.
    EXPECT_EQ(execution->Caption().rfind("200.000 Zeilen  /  ", 0), 0u) << execution->Caption();
    EXPECT_TRUE(user.Messages().empty());
}

TEST_F(ExecutionRun, CancelKeepsThePreviousResultAndCaption) {
    execution->TypedSql() = "*SELECT id, name FROM lines";
    ASSERT_TRUE(execution->StartRun(-1, kViewList));
    while (execution->RowsFetched() < 1000 && execution->PollRun()) std::this_thread::yield();
    // Reached after at least 1000 rows have been fetched, or earlier if the run has already ended.
    execution->CancelRun();
    EXPECT_FALSE(execution->FinishRun());
    ExpectPreviousResult();
    EXPECT_EQ(execution->Caption(), previous_caption);
    // A cancel puts no message over the grid and none in front of the user.
    EXPECT_TRUE(execution->GridMessage().empty());
    EXPECT_TRUE(user.Messages().empty());
}

TEST_F(ExecutionRun, AFailedStoreLoadFailsTheRunAndKeepsThePreviousResult) {
    // Aliases that differ only by letter case run in SQLite but cannot both become store columns,
    // so the load fails.
    execution->TypedSql() = "*SELECT id AS a, name AS A FROM lines";
    EXPECT_FALSE(execution->RunQuery(-1, kViewList));
    ExpectPreviousResult();
    EXPECT_EQ(grid.TopLevelItems()[2]->Text(1), "Kunde 3");
    ASSERT_FALSE(user.Messages().empty());
    EXPECT_NE(user.Messages().back().text.find("duplicate column name"), std::string::npos);
    // After a failure the caption keeps its running text, unlike a cancel, which restores the
    // previous caption.
    EXPECT_EQ(execution->Caption(), "Berechnung läuft");
    // The grouped view reads the store: it still holds the previous rows.
    EXPECT_TRUE(execution->RunQuery(-1, kViewGrouped));
    // Three rows here shows that the failed load left the store untouched.
    EXPECT_EQ(execution->ResultRows(), 3u);
}

TEST_F(ExecutionRun, ANewRunCancelsTheOneUnderWay) {
    execution->TypedSql() = "*SELECT id, name FROM lines";
    ASSERT_TRUE(execution->StartRun(-1, kViewList));
    execution->TypedSql() = "*SELECT id, name FROM lines WHERE id <= 5";
    // Starting a second run while the first is under way must not fail; five rows show that the
    // later statement's result won.
    ASSERT_TRUE(execution->RunQuery(-1, kViewList));
    EXPECT_EQ(grid.TopLevelItems().size(), 5u);
    EXPECT_TRUE(user.Messages().empty());
}

}  // namespace
}  // namespace kavelo::test
