// One pass over a result: the store and the grid filled together, the grid
// with exactly the texts that reading the store back would give.

#include "results/result_fill.h"

#include <gtest/gtest.h>

#include "support/scripted_prompt.h"

namespace kavelo::test {
namespace {

class ResultFill : public ::testing::Test {
protected:
    // Fills store and grid from `sql` in one pass, then compares every cell
    // with a grid filled from the store, as the list used to be.
    void ExpectGridAsReadBack(const std::string& sql) {
        auto rows = source.CreateRecordSet(sql);
        ASSERT_NE(rows, nullptr) << sql;
        CQuickList grid;
        for (int i = 0; i < rows->GetColumnCount(); ++i) grid.AddColumn(-1, rows->GetColumnLabel(i), "", 100);
        CRunControl control;
        ASSERT_EQ(FillStoreAndGrid(*rows, 6, store, &grid, control), FillOutcome::Complete) << sql;

        CQuickList read_back;
        read_back.CopyColumnsFrom(grid);
        read_back.FillFromRecordSet(*store.Database()->CreateRecordSet("SELECT * FROM tmp;"), false);
        ASSERT_EQ(grid.TopLevelItems().size(), read_back.TopLevelItems().size());
        EXPECT_EQ(control.Rows(), store.RowCount());
        for (size_t row = 0; row < grid.TopLevelItems().size(); ++row) {
            for (int column = 0; column < grid.ColumnCount(); ++column) {
                EXPECT_EQ(grid.TopLevelItems()[row]->Text(column), read_back.TopLevelItems()[row]->Text(column))
                    << "row " << row << ", column " << column;
            }
        }
    }

    CScriptedPrompt user;
    CDBSQLite::CDatabase source{":memory:"};
    CResultStore store;
};

TEST_F(ResultFill, ValuesOfAnotherTypeThanTheFirstRowShowAsStored) {
    // The first row decides the declared types (INTEGER, REAL, TEXT); every
    // later value of another type tests one conversion of the store.
    ASSERT_EQ(source.ExecSQL("CREATE TABLE t (k INTEGER PRIMARY KEY, whole, decimal, words)"), 0);
    ASSERT_EQ(source.ExecSQL("INSERT INTO t (whole, decimal, words) VALUES "
                             "(1, 2.5, 'a'), ('007', 3, 12), (3.0, '12.50', 1.5), (3.5, ' 4 ', NULL), "
                             "(' 12 ', '1e3', '007'), ('1e3', 'abc', ''), ('abc', -0.0, 'x'), ('12abc', 1e300, 'y'), "
                             "('12345678901234567890', 123456789012345678, 'z'), ('-5', '.5', 'w'), "
                             "('1-2', '5.', 'v'), ('+7', 0.1, 'u'), (NULL, NULL, NULL), ('', '', ''), "
                             "(x'3132', 1e-7, 'blob'), ('0x10', '1e', 'hex')"),
              0);
    ExpectGridAsReadBack("SELECT whole, decimal, words FROM t ORDER BY k");
    EXPECT_TRUE(user.Messages().empty());
}

TEST_F(ResultFill, StoreFailureFailsTheFill) {
    // Names that differ only in letter case collide in the store's upper-case columns.
    auto rows = source.CreateRecordSet("SELECT 1 AS a, 2 AS A");
    ASSERT_NE(rows, nullptr);
    CQuickList grid;
    CRunControl control;
    EXPECT_EQ(FillStoreAndGrid(*rows, 6, store, &grid, control), FillOutcome::Failed);
    ASSERT_FALSE(user.Messages().empty());
    EXPECT_NE(user.Messages().front().text.find("duplicate column name"), std::string::npos);
}

TEST_F(ResultFill, ACancelledFillStopsBeforeTheNextRow) {
    auto rows = source.CreateRecordSet(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100) SELECT i FROM n");
    ASSERT_NE(rows, nullptr);
    CQuickList grid;
    CRunControl control;
    control.Cancel();
    EXPECT_EQ(FillStoreAndGrid(*rows, 6, store, &grid, control), FillOutcome::Cancelled);
    EXPECT_EQ(control.Rows(), 0u);
    EXPECT_TRUE(grid.TopLevelItems().empty());
}

}  // namespace
}  // namespace kavelo::test
