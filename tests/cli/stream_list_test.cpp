// kavelo-run's list printed row by row shows the texts the result grid shows.

#include <gtest/gtest.h>

#include <sstream>

#include "cli/grid_printer.h"
#include "query/query_execution.h"
#include "query/query_fixture.h"

namespace kavelo::test {
namespace {

class StreamList : public QueryFixture {
protected:
    void SetUp() override {
        {
            CDBSQLite::CDatabase source(source_folder.File("mixed.db3"), false, true);
            ASSERT_EQ(source.ExecSQL("CREATE TABLE mixed (k INTEGER PRIMARY KEY, whole, decimal, words)"), 0);
            // Later rows of another type than the first: the store changes their texts.
            ASSERT_EQ(source.ExecSQL("INSERT INTO mixed (whole, decimal, words) VALUES (1, 2.5, 'a'), "
                                     "('007', 3, 'zwei'), (3.0, '12.50', NULL), "
                                     "('abc', 1234567.5, 'O''Brien')"),
                      0);
        }
        Open(source_folder.File("mixed.db3"));
    }

    CTempFolder source_folder;
};

TEST_F(StreamList, PrintsWhatTheGridShowsRowByRow) {
    const std::string sql = "SELECT whole, decimal, words FROM mixed ORDER BY k";
    const ResultColumnPlan plan{.from_result = true, .kinds = {ColumnKindPlan::Number, ColumnKindPlan::Number, ColumnKindPlan::Other}};

    std::ostringstream streamed;
    const auto rows = cli::StreamList(*database, sql, 6, plan, streamed);
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ(*rows, 4u);

    // The same statement run into a grid and printed from it.
    CQuickList grid;
    CResultStore store;
    CQueryRun run(*database, sql, 6, grid, plan, true);
    ASSERT_TRUE(run.SwapInto(grid, store));
    std::ostringstream printed;
    cli::PrintGrid(grid, cli::RunOptions::Format::Tsv, printed);
    EXPECT_EQ(streamed.str(), printed.str());
    EXPECT_EQ(streamed.str(),
              "whole\tdecimal\twords\n"
              "1\t2,5\ta\n"
              "7\t3\tzwei\n"  // "007" in an integer column; 3 shown as the number 3.0
              "3\t12,5\t\n"
              "abc\t1.234.567,5\tO'Brien\n");
    EXPECT_TRUE(user.Messages().empty());
}

TEST_F(StreamList, AFailingStatementPrintsNothing) {
    std::ostringstream streamed;
    EXPECT_FALSE(cli::StreamList(*database, "SELECT nothing FROM mixed", 6, {}, streamed).has_value());
    EXPECT_TRUE(streamed.str().empty());
    EXPECT_EQ(user.Captions().back(), "Fehler bei OpenRecordSet");
}

}  // namespace
}  // namespace kavelo::test
