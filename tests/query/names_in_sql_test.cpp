// Names that SQL does not take bare: aliases differing only in letter case,
// aliases and names spelled like keywords, names with quotes and brackets;
// and a run whose rows cannot be stored, which must keep the previous result.

#include "query/portable_statement.h"
#include "query/query_execution.h"
#include "query/query_fixture.h"
#include "query/query_tree_ids.h"
#include "query/small_databases.h"
#include "model/sql_dialect.h"
#include "support/sqlite_file.h"

namespace kavelo::test {
namespace {

// Each case gives a raw name and a dialect and expects the exact written form. Plain names stay
// bare. A space, a dot or a keyword spelling brings in the dialect's quotes: double quotes,
// backticks or brackets. For SQL Server the schema part before the dot stays bare and only the
// rest is bracketed, and a name that already comes bracketed is kept as it is.
TEST(NameInSql, EachDialectQuotesItsWay) {
    struct Case {
        const char* name;
        int dialect;
        const char* written;
    };
    const Case cases[] = {
        {"Orders", kDialectSQLite, "Orders"},
        {"Order Details", kDialectSQLite, "\"Order Details\""},
        {"Order", kDialectOracle, "\"Order\""},
        {"a.b", kDialectSQLite, "\"a.b\""},
        {"Order Details", kDialectMySql, "`Order Details`"},
        {"Order Details", kDialectAccess, "[Order Details]"},
        {"dbo.Order Details", kDialectSqlServer, "dbo.[Order Details]"},
        {"dbo.Orders", kDialectSqlServer, "dbo.Orders"},
        // Column names of SQL Server come bracketed from the catalog.
        {"[Unit Price]", kDialectSqlServer, "[Unit Price]"},
    };
    // The name is streamed into the failure so a mismatch tells which case broke.
    for (const Case& c : cases) EXPECT_EQ(NameInSql(c.name, c.dialect), c.written) << c.name;
}

// Each test gets a SQLite file written from kNamesDatabase and one execution bound to the
// fixture's designer, container, database, grid and store. The grid and the store are declared
// before the execution, so they outlive it when members are destroyed in reverse order.
class NamesInSql : public QueryFixture {
protected:
    void SetUp() override {
        const std::string file = folder.File("names.db3");
        ASSERT_EQ(WriteSQLiteFile(file, kNamesDatabase), "");
        Open(file);
        execution = std::make_unique<CQueryExecution>(*designer, container, *database, grid, store);
    }

    // Row i of the selected columns in picking order; at() throws std::out_of_range when fewer
    // columns were picked.
    CQuickListItem& SelectedRow(size_t i) {
        return *designer->QueryTree().FindTopLevelItem(kSelectedColumnsNode)->Children().at(i);
    }

    // The grid's rows as texts, sorted: rows whose first cells tie come in no fixed order.
    ResultRows GridRows(bool sorted = true) {
        ResultRows rows;
        for (const auto& item : grid.TopLevelItems()) {
            std::vector<std::string> row;
            // Every column the grid has is read, so the extra columns of a pivot run are included
            // too.
            for (int column = 0; column < grid.ColumnCount(); ++column) {
                row.emplace_back(item->Text(static_cast<size_t>(column)));
            }
            rows.push_back(std::move(row));
        }
        // Tests that check the statement's ORDER BY pass false and keep the grid's own order.
        if (sorted) std::sort(rows.begin(), rows.end());
        return rows;
    }

    // The reference is sorted the same way, so it compares equal to the default GridRows().
    ResultRows SortedRows(const std::string& sql) {
        ResultRows rows = Rows(sql);
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    // Each message becomes one "caption: text" line, so a failing assert prints all of them and a
    // test can search for a fragment.
    std::string MessageTexts() {
        std::string texts;
        for (const auto& message : user.Messages()) texts += message.caption + ": " + message.text + "\n";
        return texts;
    }

    CQuickList grid;
    CResultStore store;
    // Created in SetUp, after Open, and declared last so it is destroyed before the grid and the
    // store it refers to.
    std::unique_ptr<CQueryExecution> execution;
};

TEST_F(NamesInSql, AliasesDifferingOnlyInLetterCaseStayApart) {
    Main("Ab");
    Show("Ab", "c_d");
    Show("ab_c", "D");
    // The alias is table plus column: Ab + c_d gives "Ab_c_d" and ab_c + D gives "ab_c_D". These
    // differ only in letter case, so the second takes the suffix 1.
    EXPECT_EQ(OutputAliases(designer->QueryTree(), container.SqlDialect()),
              (std::vector<std::string>{"Ab_c_d", "ab_c_D1"}));
    const std::string sql = Sql();
    EXPECT_NE(sql.find("AS ab_c_D1"), std::string::npos) << sql;

    ASSERT_TRUE(execution->RunQuery(-1, kViewList)) << MessageTexts();
    // The store folds names to upper case; without the suffix both columns would read AB_C_D.
    EXPECT_EQ(store.ColumnNames(), (std::vector<std::string>{"AB_C_D", "AB_C_D1"}));
    EXPECT_EQ(GridRows(), SortedRows("SELECT Ab.c_d, ab_c.D FROM Ab JOIN ab_c ON ab_c.ab_id = Ab.id"));
    // The grouped view shows two top-level items while the result still counts all 3 rows.
    ASSERT_TRUE(execution->RunQuery(-1, kViewGrouped)) << MessageTexts();
    EXPECT_EQ(grid.TopLevelItems().size(), 2u);
    EXPECT_EQ(execution->ResultRows(), 3u);
    EXPECT_TRUE(user.Messages().empty()) << MessageTexts();
}

// The first run lists Ab.c_d in two rows. Each failing statement must then leave that result
// untouched: the grid rows, the first caption, the store's column names and the rows of its tmp
// table.
TEST_F(NamesInSql, ARunWhoseRowsCannotBeStoredKeepsThePreviousResult) {
    Main("Ab");
    Show("Ab", "c_d");
    ASSERT_TRUE(execution->RunQuery(-1, kViewList));

    struct Case {
        const char* typed;
        const char* reported;  // a part of the message the user gets
    };
    const Case cases[] = {
        // The store folds names to upper case: two columns of one name.
        {"*SELECT 1 AS a, 2 AS A", "duplicate column name"},
        // The second row fails while it is fetched.
        {"*SELECT CASE WHEN id = 2 THEN abs(-9223372036854775808) ELSE id END AS v FROM Ab ORDER BY id",
         "integer overflow"},
        {"*CREATE TEMP TABLE scratch(a)", "no columns"},
    };
    // The snapshot is retaken before every case, so a case that left partial state would also show
    // up in the next one.
    for (const Case& c : cases) {
        const ResultRows shown = GridRows();
        const std::string caption = grid.Column(0).caption;
        ASSERT_EQ(shown.size(), 2u);
        // Cleared so the message check sees only this run's messages.
        user.Clear();
        // A leading asterisk marks a hand-written statement, which runs as typed instead of the
        // designed one.
        execution->TypedSql() = c.typed;
        EXPECT_FALSE(execution->RunQuery(-1, kViewList)) << c.typed;
        EXPECT_NE(MessageTexts().find(c.reported), std::string::npos) << c.typed << "\n" << MessageTexts();
        EXPECT_EQ(GridRows(), shown) << c.typed;
        EXPECT_EQ(grid.Column(0).caption, caption);
        EXPECT_EQ(store.ColumnNames(), (std::vector<std::string>{"AB_C_D"}));
        // The store's tmp table still holds the two kept rows.
        EXPECT_EQ(store.Database()->ScalarQuery("SELECT count(*) FROM tmp"), 2) << c.typed;
        // The grouped view still reads the kept rows.
        EXPECT_TRUE(execution->RunQuery(-1, kViewGrouped));
        EXPECT_EQ(execution->ResultRows(), 2u);
    }
}

TEST_F(NamesInSql, KeywordAliasesRunInTheListGroupedAndPivotViews) {
    Main("Order");
    Show("Order", "Group");
    Show("Order", "From");
    Show("Order", "Select", "Summe");
    // The default alias is table, column and aggregate joined by underscores.
    EXPECT_EQ(SelectedRow(2).Text(kCellAlias), "Order_Select_Summe");
    // As a saved query whose alias cells say so.
    designer->QueryTree().SetCellText(&SelectedRow(0), kCellAlias, "Order");
    // Lower case on purpose: the grid caption keeps it, while the store's names are folded to
    // upper case.
    designer->QueryTree().SetCellText(&SelectedRow(1), kCellAlias, "from");
    designer->QueryTree().SetCellText(&SelectedRow(2), kCellAlias, "Select");
    const std::string sql = Sql();
    // Aliases spelled like keywords are written in double quotes.
    EXPECT_NE(sql.find("AS \"Order\""), std::string::npos) << sql;
    EXPECT_NE(sql.find("AS \"Select\""), std::string::npos) << sql;

    ASSERT_TRUE(execution->RunQuery(-1, kViewList)) << MessageTexts();
    EXPECT_EQ(GridRows(false),
              Rows("SELECT \"Group\", \"From\", Sum(\"Select\") FROM \"Order\" GROUP BY 1, 2 ORDER BY 1, 2"));
    EXPECT_EQ(grid.Column(1).caption, "from");

    ASSERT_TRUE(execution->RunQuery(-1, kViewGrouped)) << MessageTexts();
    ASSERT_EQ(grid.TopLevelItems().size(), 2u);
    EXPECT_EQ(grid.TopLevelItems()[0]->Children().size(), 2u);  // a: x and y
    EXPECT_EQ(execution->ResultRows(), 3u);

    // The list starts with the no-pivot entry, then the store's upper-case names of the columns
    // that are not aggregated.
    EXPECT_EQ(execution->PivotLists().columns, "- keine Pivotansicht -;ORDER;FROM");
    // The values of FROM become columns, x and y, holding the SELECT sums for each ORDER value.
    execution->ChoosePivot("FROM", "SELECT", false);
    ASSERT_TRUE(execution->RunQuery(-1, kViewList)) << MessageTexts();
    ASSERT_EQ(grid.ColumnCount(), 4);
    EXPECT_EQ(grid.Column(0).caption, "ORDER");
    EXPECT_EQ(grid.Column(2).caption, "x");
    EXPECT_EQ(grid.Column(3).caption, "y");
    ASSERT_EQ(grid.TopLevelItems().size(), 2u);
    EXPECT_EQ(grid.TopLevelItems()[0]->Text(0), "a");
    EXPECT_EQ(grid.TopLevelItems()[0]->Text(2), "1.5");
    EXPECT_EQ(grid.TopLevelItems()[1]->Text(2), "4.0");
    EXPECT_TRUE(user.Messages().empty()) << MessageTexts();
}

TEST_F(NamesInSql, NamesWithQuotesAndBracketsAreQuotedEverywhere) {
    Main("we\"ird]");
    Show("Order", "Group");
    Show("we\"ird]", "pri\"ce]", "Summe");
    Filter("we\"ird]", "pri\"ce]", "> 1", "~fieldname~ > 1");
    const std::string sql = Sql();
    // Each double quote inside a name is doubled within the surrounding quotes; the bracket stays
    // as it is.
    EXPECT_NE(sql.find("SUM(\"we\"\"ird]\".\"pri\"\"ce]\")"), std::string::npos) << sql;
    // The alias drops the double quote but keeps the bracket.
    EXPECT_EQ(SelectedRow(1).Text(kCellAlias), "weird]_price]_Summe");
    ExpectSameRows(
        "SELECT o.\"Group\", Sum(w.\"pri\"\"ce]\") FROM \"we\"\"ird]\" w JOIN \"Order\" o ON o.id = w.\"Order\" "
        "WHERE w.\"pri\"\"ce]\" > 1 GROUP BY o.\"Group\" ORDER BY o.\"Group\"",
        2);
    ASSERT_TRUE(execution->RunQuery(-1, kViewList)) << MessageTexts();
    EXPECT_EQ(GridRows(false), (ResultRows{{"a", "2.5"}, {"b", "3.5"}}));
}

}  // namespace
}  // namespace kavelo::test
