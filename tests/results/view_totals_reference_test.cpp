// Every cell and every total of the grouped and the pivot view, compared with
// what SQLite itself gives for a GROUP BY over the same rows. The rows hold
// complete duplicates (which the grouped view shows as one leaf with a count)
// and values whose sums need more than their rounded texts.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/format.h"
#include "common/text.h"
#include "db/sql_text.h"
#include "results/cell_number.h"
#include "results/grouped_view.h"
#include "results/pivot_view.h"
#include "query/query_execution.h"
#include "query/query_fixture.h"
#include "query/small_databases.h"
#include "support/scripted_prompt.h"
#include "support/sqlite_file.h"

namespace kavelo::test {
namespace {

// Region, city, product, amount, quantity, price; "Bier" in Hamburg twice,
// in München three times, and Köln's only row twice.
constexpr const char* kSales =
    "SELECT column1 AS Region, column2 AS City, column3 AS Product, column4 AS Amount, column5 AS Qty, "
    "column6 AS Price FROM (VALUES "
    "('Nord', 'Hamburg', 'Bier', 10.25, 2, 1.5), ('Nord', 'Hamburg', 'Bier', 10.25, 2, 1.5), "
    "('Nord', 'Hamburg', 'Wein', 5.5, 1, 7.25), ('Nord', 'Kiel', 'Bier', 7.75, 3, 1.5), "
    "('Süd', 'München', 'Bier', 3.1, 1, 1.5), ('Süd', 'München', 'Bier', 3.1, 1, 1.5), "
    "('Süd', 'München', 'Bier', 3.1, 1, 1.5), ('Süd', 'München', 'Wein', 0.2, 5, 6.0), "
    "('Süd', 'Stuttgart', 'Wein', 8.0, 2, 6.5), ('West', 'Köln', 'Kölsch', 23.72, 4, 2.0), "
    "('West', 'Köln', 'Kölsch', 23.72, 4, 2.0))";

constexpr const char* kKeyColumns[] = {"REGION", "CITY", "PRODUCT"};

class ViewTotalsReference : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(source.ExecSQL(std::string("CREATE TABLE sales AS ") + kSales), 0);
        auto rows = source.CreateRecordSet("SELECT * FROM sales");
        ASSERT_NE(rows, nullptr);
        ASSERT_TRUE(store.Load(*rows, 6));
    }

    // The WHERE clause of the rows an item stands for: its key cells that
    // hold a value (a repeated parent cell is indented by two blanks).
    std::string KeyCondition(const CQuickListItem& item, size_t key_columns) const {
        std::string where = "1";
        for (size_t j = 0; j < key_columns; ++j) {
            const std::string value(Trim(item.Text(j)));
            if (!value.empty()) where += FormatText(" AND %s = %s", kKeyColumns[j], SqlStringLiteral(value).c_str());
        }
        return where;
    }

    double Reference(const std::string& aggregate, const std::string& where) {
        return std::stod(source.QueryText("SELECT %s FROM sales WHERE %s", aggregate.c_str(), where.c_str()));
    }

    CScriptedPrompt user;
    CDBSQLite::CDatabase source{":memory:"};
    CResultStore store;
    CQuickList grid;
};

void ForEachItem(const CQuickList& grid, const std::function<void(const CQuickListItem&)>& visit) {
    std::function<void(const CQuickListItem&)> walk = [&](const CQuickListItem& item) {
        visit(item);
        for (const auto& child : item.Children()) walk(*child);
    };
    for (const auto& item : grid.TopLevelItems()) walk(*item);
}

TEST_F(ViewTotalsReference, GroupedViewMatchesGroupByAtEveryItem) {
    grid.AddColumn(-1, "Region", "", 80);
    grid.AddColumn(-1, "City", "", 80);
    grid.AddColumn(-1, "Product", "", 80);
    grid.AddColumn(-1, "Amount", "double2", 80);
    grid.AddColumn(-1, "Qty", "number", 80);
    grid.AddColumn(-1, "Price", "double2", 80);
    grid.Column(5).type.summary = SummaryMode::Average;
    ASSERT_EQ(BuildGroupedView(grid, store, UiLanguage::English), 11u);
    ASSERT_EQ(grid.ColumnCount(), 7);

    // The column, its reference aggregate, and whether a leaf shows the row value instead.
    struct ColumnCase {
        size_t column;
        const char* total;
        const char* leaf;
    };
    const ColumnCase columns[] = {
        {3, "sum(Amount)", "max(Amount)"},
        {4, "sum(Qty)", "max(Qty)"},
        {5, "avg(Price)", "max(Price)"},
        {6, "count(*)", "count(*)"},
    };
    int items = 0;
    ForEachItem(grid, [&](const CQuickListItem& item) {
        ++items;
        const std::string where = KeyCondition(item, 3);
        for (const ColumnCase& c : columns) {
            const double expected = Reference(item.HasChildren() ? c.total : c.leaf, where);
            EXPECT_NEAR(ReadCellNumber(item.Text(c.column), "").value, expected, 1e-6)
                << where << " column " << c.column << ": " << item.Text(c.column);
        }
    });
    // Nord, Hamburg, Bier, Wein, Kiel; Süd, München, Bier, Wein, Stuttgart; West (Köln's one row).
    EXPECT_EQ(items, 11);
    // The totals a reader checks first: Köln's duplicate counts twice in West, and Nord adds Hamburg's Bier twice.
    const CQuickListItem& nord = *grid.TopLevelItems()[0];
    EXPECT_EQ(nord.Text(4), "8");
    EXPECT_EQ(nord.Text(3), "33.750000");
    const CQuickListItem& west = *grid.TopLevelItems()[2];
    EXPECT_EQ(west.Text(6), "2");
    EXPECT_TRUE(user.Messages().empty());
}

TEST_F(ViewTotalsReference, PivotViewMatchesGroupByAtEveryCell) {
    struct PivotCase {
        const char* column;  // P
        const char* number;  // V, empty: count rows
        std::vector<std::string> keys;
    };
    const PivotCase cases[] = {
        {"PRODUCT", "AMOUNT", {"REGION", "CITY"}},
        {"CITY", "QTY", {"REGION"}},
        {"REGION", "", {"PRODUCT"}},
        {"PRODUCT", "PRICE", {}},
    };
    for (const PivotCase& c : cases) {
        PivotRequest request;
        request.column = c.column;
        request.number = c.number;
        request.count = request.number.empty();
        request.row_keys = c.keys;
        BuildPivotView(grid, store, request, UiLanguage::English);
        const std::string value = request.count ? "1" : request.number;
        const size_t keys = c.keys.size();
        ASSERT_FALSE(grid.TopLevelItems().empty()) << c.column;
        for (const auto& item : grid.TopLevelItems()) {
            std::string where = "1";
            for (size_t j = 0; j < keys; ++j) {
                where += FormatText(" AND %s = %s", c.keys[j].c_str(), SqlStringLiteral(item->Text(j)).c_str());
            }
            EXPECT_NEAR(ReadCellNumber(item->Text(keys), "").value, Reference("sum(" + value + ")", where), 1e-6)
                << c.column << " total " << where;
            for (int j = static_cast<int>(keys) + 1; j < grid.ColumnCount(); ++j) {
                const std::string pivot_value = grid.Column(j).caption;
                const std::string cell_where =
                    where + FormatText(" AND %s = %s", c.column, SqlStringLiteral(pivot_value).c_str());
                const double expected =
                    Reference("round(coalesce(sum(" + value + "), 0), 2)", cell_where);
                EXPECT_NEAR(ReadCellNumber(item->Text(static_cast<size_t>(j)), "").value, expected, 1e-6)
                    << c.column << " " << cell_where << ": " << item->Text(static_cast<size_t>(j));
            }
        }
    }
    EXPECT_TRUE(user.Messages().empty());
}

// Amounts shown through the rounding format "#.###", run as the window runs
// them: totals are the formatted sums of the values, not sums of the texts.
class RoundedTotalsReference : public QueryFixture {
  protected:
    static constexpr const char* kFormat = "#.###";

    void SetUp() override {
        const std::string file = folder.File("sales.db3");
        ASSERT_EQ(WriteSQLiteFile(file, kRegionSalesDatabase), "");
        Open(file);
        execution = std::make_unique<CQueryExecution>(*designer, container, *database, grid, store);
    }

    void Query(const std::string& amount_aggregate) {
        ASSERT_TRUE(designer->NewQuery(false));
        Main("Sales");
        Show("Sales", "region");
        Show("Sales", "city");
        Show("Sales", "amount", amount_aggregate, kFormat);
    }

    // The region and city of an item as a condition (a repeated parent cell is indented).
    std::string KeyCondition(const CQuickListItem& item) const {
        std::string where = "1";
        const char* columns[] = {"region", "city"};
        for (size_t j = 0; j < 2; ++j) {
            const std::string value(Trim(item.Text(j)));
            if (!value.empty()) where += FormatText(" AND %s = %s", columns[j], SqlStringLiteral(value).c_str());
        }
        return where;
    }

    std::string Formatted(const std::string& expression, const std::string& where) {
        return database->QueryText("SELECT numberFormated(%s, '%s') FROM Sales WHERE %s", expression.c_str(),
                                   kFormat, where.c_str());
    }

    CQuickList grid;
    CResultStore store;
    std::unique_ptr<CQueryExecution> execution;
};

TEST_F(RoundedTotalsReference, GroupedTotalsAreTheFormattedSumsOfTheValues) {
    for (const std::string aggregate : {"", "Summe"}) {
        Query(aggregate);
        ASSERT_TRUE(execution->RunQuery(-1, kViewGrouped)) << aggregate;
        ASSERT_EQ(grid.Column(3).caption, "Zeilenanzahl") << "no column beside the shown ones";
        int groups = 0;
        ForEachItem(grid, [&](const CQuickListItem& item) {
            std::string where = KeyCondition(item);
            if (item.HasChildren() || !aggregate.empty()) {
                // A group, or a city's sum: the format applied to the sum of the values.
                groups += item.HasChildren();
                EXPECT_EQ(std::string(item.Text(2)), Formatted("sum(amount)", where)) << aggregate << " " << where;
            } else {
                // A row as the list shows it, counted as often as it occurs.
                where += FormatText(" AND numberFormated(amount, '%s') = %s", kFormat,
                                    SqlStringLiteral(item.Text(2)).c_str());
                EXPECT_EQ(std::string(item.Text(3)), database->QueryText("SELECT count(*) FROM Sales WHERE %s", where.c_str()))
                    << where;
            }
        });
        EXPECT_EQ(groups, 2) << aggregate;  // Nord and Süd
        // Added from their texts, Nord's 1.235 and 1 would give 1.236.
        EXPECT_EQ(std::string(grid.TopLevelItems()[0]->Text(2)), "1.235");
    }
    EXPECT_TRUE(user.Messages().empty());
}

TEST_F(RoundedTotalsReference, PivotCellsAddTheValuesBehindTheirTexts) {
    Query("");
    ASSERT_TRUE(execution->RunQuery(-1, kViewList));
    execution->ChoosePivot("SALES_CITY", "SALES_AMOUNT", false);
    ASSERT_TRUE(execution->RunQuery(-1, kViewList));
    ASSERT_EQ(grid.Column(0).caption, "SALES_REGION");
    ASSERT_EQ(grid.Column(1).caption, "Gesamt");
    ASSERT_EQ(grid.TopLevelItems().size(), 3u);
    for (const auto& item : grid.TopLevelItems()) {
        const std::string where = "region = " + SqlStringLiteral(item->Text(0));
        EXPECT_DOUBLE_EQ(ReadCellNumber(item->Text(1), "").value,
                         std::stod(database->QueryText("SELECT sum(amount) FROM Sales WHERE %s", where.c_str())))
            << where;
        for (int j = 2; j < grid.ColumnCount(); ++j) {
            const std::string cell_where = where + " AND city = " + SqlStringLiteral(grid.Column(j).caption);
            EXPECT_DOUBLE_EQ(ReadCellNumber(item->Text(static_cast<size_t>(j)), "").value,
                             std::stod(database->QueryText(
                                 "SELECT round(coalesce(sum(amount), 0), 2) FROM Sales WHERE %s", cell_where.c_str())))
                << cell_where;
        }
    }
    // Passau's 0.5 + 0.5, shown "1" and "1", make 1, not 2.
    const int passau = grid.FindColumnByCaption("Passau");
    ASSERT_GE(passau, 0);
    EXPECT_EQ(ReadCellNumber(grid.TopLevelItems()[1]->Text(static_cast<size_t>(passau)), "").value, 1.0);
    EXPECT_TRUE(user.Messages().empty());
}

}  // namespace
}  // namespace kavelo::test
