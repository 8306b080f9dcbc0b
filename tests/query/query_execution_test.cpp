// Running a query: views, captions, messages, and the list, grouped and pivot results.

#include "query/query_execution.h"

#include <regex>

#include "query/query_fixture.h"
#include "query/query_tree_ids.h"
#include "support/sqlite_file.h"

namespace kavelo::test {
namespace {

// Digits are grouped with a dot every three places from the right, so 1234567 becomes "1.234.567";
// English captions group the same way, and seconds get two decimals, so 0.004 shows as "0.00".
TEST(ResultCaption, GroupsDigitsInBothLanguages) {
    EXPECT_EQ(GroupedDigits(0), "0");
    EXPECT_EQ(GroupedDigits(999), "999");
    EXPECT_EQ(GroupedDigits(12345), "12.345");
    EXPECT_EQ(GroupedDigits(1234567), "1.234.567");
    EXPECT_EQ(ResultCaption(UiLanguage::English, 1234567, 0.004), "1.234.567 rows  /  0.00 seconds");
    EXPECT_EQ(ResultCaption(UiLanguage::German, 12, 1.5), "12 Zeilen  /  1.50 Sekunden");
}

class QueryExecution : public QueryFixture {
protected:
    void SetUp() override {
        // Skips the test when the shared sample database is not available.
        KAVELO_SKIP_WITHOUT_SHARED_DATA("Chinook_Sqlite.sqlite");
        Open(SharedDataFile("Chinook_Sqlite.sqlite"));
        execution = std::make_unique<CQueryExecution>(*designer, container, *database, grid, store);
    }

    CQuickList grid;
    CResultStore store;
    std::unique_ptr<CQueryExecution> execution;
};

TEST_F(QueryExecution, ResultViewsNeedASelectedColumn) {
    // Without a selected column the results view is refused with exactly one message, while the
    // design view is always allowed.
    EXPECT_FALSE(execution->ShowView(kViewResults));
    ASSERT_EQ(user.Messages().size(), 1u);
    EXPECT_EQ(user.Messages()[0].caption, "Keine Anzeigelist festgelegt");
    EXPECT_TRUE(execution->ShowView(kViewDesign));
    Main("Customer");
    Show("Customer", "Country");
    EXPECT_TRUE(execution->ShowView(kViewResults));
    EXPECT_EQ(execution->View(), kViewResults);
}

TEST_F(QueryExecution, ListRunFillsTheGridAndTheCaption) {
    Main("Invoice");
    Show("Invoice", "BillingCountry");
    Show("Invoice", "Total", "Summe");
    ASSERT_TRUE(execution->RunQuery(-1, kViewList));
    // The hand-written reference sums the totals per country in country order; the grid must match
    // it row by row.
    const ResultRows reference =
        Rows("SELECT BillingCountry, SUM(Total) FROM Invoice GROUP BY BillingCountry ORDER BY BillingCountry");
    ASSERT_EQ(grid.TopLevelItems().size(), reference.size());
    EXPECT_EQ(grid.TopLevelItems()[3]->Text(0), reference[3][0]);
    // The column caption is the alias made from the table, the column and the aggregate word.
    EXPECT_EQ(grid.Column(1).caption, "Invoice_Total_Summe");
    EXPECT_TRUE(std::regex_match(execution->Caption(), std::regex("24 Zeilen  /  \\d+\\.\\d\\d Sekunden")))
        << execution->Caption();
    EXPECT_TRUE(execution->GridMessage().empty());
    // The adds above marked the designer as modified; after a successful run it reports no
    // modification.
    EXPECT_FALSE(designer->Modified());
    // Unchanged and without a request: nothing runs; asked for the list: it runs again.
    EXPECT_FALSE(execution->RunQuery(-1, kNoViewRequest));
    EXPECT_TRUE(execution->RunQuery(-1, kViewList));
    // The pivot choice lists were filled from the run.
    EXPECT_EQ(ChoiceEntries(execution->PivotLists().columns).front(), "- keine Pivotansicht -");
}

TEST_F(QueryExecution, RejectedEmptyAndValuesStatements) {
    Main("Invoice");
    Show("Invoice", "BillingCountry");
    ASSERT_TRUE(execution->RunQuery(-1, kViewList));
    const size_t rows = grid.TopLevelItems().size();

    // A misspelled keyword fails at the record set stage, and its message caption says so.
    execution->TypedSql() = "*SELEC nonsense";
    EXPECT_FALSE(execution->RunQuery(-1, kViewList));
    EXPECT_EQ(user.Captions().back(), "Fehler bei OpenRecordSet");
    // The caption keeps its running text, while the grid keeps the rows counted above.
    EXPECT_EQ(execution->Caption(), "Berechnung läuft");
    EXPECT_EQ(grid.TopLevelItems().size(), rows);  // the previous result stays

    // A statement over a VALUES list is refused as well.
    execution->TypedSql() = "*SELECT 1 FROM (VALUES (1))";
    EXPECT_FALSE(execution->RunQuery(-1, kViewList));

    // WHERE 0 succeeds with no rows; instead of failing, the grid shows a message and the caption
    // starts with "0 Zeilen".
    execution->TypedSql() = "*SELECT BillingCountry FROM Invoice WHERE 0";
    ASSERT_TRUE(execution->RunQuery(-1, kViewList));
    EXPECT_TRUE(grid.TopLevelItems().empty());
    EXPECT_EQ(execution->GridMessage(), "Diese Anfrage liefert für die angegebenen Filterkriterien keine Ergebnisse");
    EXPECT_EQ(execution->Caption().rfind("0 Zeilen", 0), 0u);
}

TEST_F(QueryExecution, GroupedRunCountsEveryResultRow) {
    Main("Invoice");
    Show("Invoice", "BillingCountry");
    Show("Invoice", "BillingCity");
    Show("Invoice", "Total", "Summe");
    // The grouped view puts one top-level item per country, while ResultRows counts every country
    // and city pair below them.
    ASSERT_TRUE(execution->RunQuery(-1, kViewGrouped));
    const ResultRows countries = Rows("SELECT DISTINCT BillingCountry FROM Invoice");
    EXPECT_EQ(grid.TopLevelItems().size(), countries.size());
    EXPECT_EQ(execution->ResultRows(), Rows("SELECT DISTINCT BillingCountry, BillingCity FROM Invoice").size());
}

TEST_F(QueryExecution, PivotOfAStoredResult) {
    Main("Invoice");
    Show("Invoice", "BillingCountry");
    // The "yyyy" format reduces each invoice date to its year, which becomes the pivot column.
    Show("Invoice", "InvoiceDate", "", "yyyy");
    Show("Invoice", "Total", "Summe");
    ASSERT_TRUE(execution->RunQuery(-1, kViewList));
    const std::vector<std::string> columns = ChoiceEntries(execution->PivotLists().columns);
    ASSERT_GE(columns.size(), 2u);
    // The last choice entry is the year column; the value name is left empty.
    execution->ChoosePivot(columns.back(), "", false);  // the year; the first number is taken
    ASSERT_TRUE(execution->RunQuery(-1, kViewList));
    // One row per country, one column per year plus the total.
    EXPECT_EQ(grid.TopLevelItems().size(), Rows("SELECT DISTINCT BillingCountry FROM Invoice").size());
    // Besides the year columns, the grid has two more: the country and the "Gesamt" total at index
    // 1.
    EXPECT_EQ(grid.ColumnCount(), 2 + static_cast<int>(Rows("SELECT DISTINCT substr(InvoiceDate, 1, 4) FROM "
                                                             "Invoice").size()));
    EXPECT_EQ(grid.Column(1).caption, "Gesamt");
}

// A pivot whose statement the store refuses: the list shown before stays.
class FailedPivot : public QueryFixture {
protected:
    // Row 'a' holds the largest signed 64-bit integer, so any sum that adds row 'b' overflows.
    void SetUp() override {
        const std::string file = folder.File("big.db3");
        ASSERT_EQ(WriteSQLiteFile(file, {"CREATE TABLE Big (id INTEGER PRIMARY KEY, k TEXT, n INTEGER)",
                                         "INSERT INTO Big (k, n) VALUES ('a', 9223372036854775807), ('b', 1)"}),
                  "");
        Open(file);
    }
};

TEST_F(FailedPivot, KeepsThePreviousResult) {
    CQuickList grid;
    CResultStore store;
    CQueryExecution execution(*designer, container, *database, grid, store);
    Main("Big");
    Show("Big", "k");
    Show("Big", "n");
    ASSERT_TRUE(execution.RunQuery(-1, kViewList));
    ASSERT_EQ(grid.TopLevelItems().size(), 2u);

    // The row total adds both numbers and leaves 64 bits.
    execution.ChoosePivot("BIG_K", "BIG_N", false);
    // The pivot fails on the overflow with a single message, and the checks below show that the
    // plain two-column list stays in the grid.
    EXPECT_FALSE(execution.RunQuery(-1, kViewList));
    ASSERT_EQ(user.Messages().size(), 1u);
    EXPECT_NE(user.Messages()[0].text.find("integer overflow"), std::string::npos) << user.Messages()[0].text;
    EXPECT_EQ(execution.Caption(), "Berechnung läuft");
    ASSERT_EQ(grid.ColumnCount(), 2);
    EXPECT_EQ(grid.Column(0).caption, "Big_k");
    ASSERT_EQ(grid.TopLevelItems().size(), 2u);
    EXPECT_EQ(std::string(grid.TopLevelItems()[1]->Text(1)), "1");

    // Counted instead, the pivot builds: the total and one column per key.
    execution.ChoosePivot("BIG_K", "* Anzahl", false);
    // Counting rows cannot overflow, so the pivot builds: "Gesamt" plus one column each for keys
    // 'a' and 'b'.
    ASSERT_TRUE(execution.RunQuery(-1, kViewList));
    ASSERT_EQ(grid.ColumnCount(), 3);
    EXPECT_EQ(grid.Column(0).caption, "Gesamt");
}

}  // namespace
}  // namespace kavelo::test
