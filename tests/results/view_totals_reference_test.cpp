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
#include "support/scripted_prompt.h"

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

}  // namespace
}  // namespace kavelo::test
