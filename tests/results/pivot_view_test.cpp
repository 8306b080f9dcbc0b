// The pivot view: choice lists, the request of a run, and the cross table built from a real result store.

#include "results/pivot_view.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "common/format.h"
#include "common/program_folder.h"
#include "query/query_fixture.h"
#include "results/cell_number.h"
#include "support/scripted_prompt.h"

namespace kavelo::test {
namespace {

// The grid's captions, then one line per row (children indented), cells joined by "|".
std::vector<std::string> Table(const CQuickList& grid) {
    std::vector<std::string> lines(1);
    for (int j = 0; j < grid.ColumnCount(); ++j) lines[0] += (j ? "|" : "") + grid.Column(j).caption;
    // The lambda calls itself through the captured `add`, so it must be held in a std::function. A
    // plain auto lambda cannot name itself. Each depth adds two blanks, so the child of a
    // top-level row starts with two spaces.
    std::function<void(const CQuickListItem&, int)> add = [&](const CQuickListItem& item, int depth) {
        std::string line(static_cast<size_t>(depth) * 2, ' ');
        for (int j = 0; j < grid.ColumnCount(); ++j)
            line += (j ? "|" : "") + item.Text(static_cast<size_t>(j));
        lines.push_back(line);
        for (const auto& child : item.Children()) add(*child, depth + 1);
    };
    for (const auto& item : grid.TopLevelItems()) add(*item, 0);
    return lines;
}

// The pattern matches any name that begins with temp_pivot, whether or not the "%%" is reduced to
// one "%". The underscore is a one-character wildcard in LIKE. Both temp_pivot and
// temp_pivot_rollup are counted, so a result of 0 means a build left no working table behind.
int StoreTables(CResultStore& store) {
    return store.Database()->ScalarQuery("SELECT count(*) FROM sqlite_master WHERE name LIKE 'temp_pivot%%'");
}

// Each test gets its own in-memory source database, a result store filled from it, and a grid that
// the builds rewrite. `user` records the messages a build shows, so tests can check for none or
// exactly one.
class PivotView : public ::testing::Test {
  protected:
    // The return value of store.Load is not checked, so a load that reports false does not stop
    // the test.
    void Load(const std::string& sql) {
        auto rows = source.CreateRecordSet(sql);
        ASSERT_NE(rows, nullptr) << sql;
        store.Load(*rows, 6);
    }
    // There are five rows. Nord/Bier has Jan 10 and Feb 5. Nord/Wein has Jan 2.5. Süd/Bier has two
    // Feb rows of 7 and 1, which fall into one cell of 8.
    void LoadSales() {
        Load(
            "SELECT column1 AS Region, column2 AS Month, column3 AS Product, column4 AS Amount FROM (VALUES "
            "('Nord', 'Jan', 'Bier', 10), ('Nord', 'Feb', 'Bier', 5), ('Nord', 'Jan', 'Wein', 2.5), "
            "('Süd', 'Feb', 'Bier', 7), ('Süd', 'Feb', 'Bier', 1))");
    }
    // An empty `number` means counting rows: `count` is set and `number` stays empty. Names are
    // passed as written, and tests use lower or mixed case against the stored upper-case names.
    PivotRequest Request(const std::string& column, const std::string& number, std::vector<std::string> keys,
                         bool percent = false) {
        PivotRequest request;
        request.column = column;
        request.count = number.empty();
        request.number = number;
        request.row_keys = std::move(keys);
        request.percent = percent;
        return request;
    }
    // The result is nullopt when a build is refused with a message. Otherwise it is the number of
    // distinct row-key combinations, not of top-level items. A grouped build with a Nord parent
    // still returns 3.
    std::optional<size_t> Build(const PivotRequest& request, UiLanguage language = UiLanguage::English) {
        return BuildPivotView(grid, store, request, language);
    }

    CScriptedPrompt user;
    CDBSQLite::CDatabase source{":memory:"};
    CResultStore store;
    CQuickList grid;
};

// AssemblePivotRequest takes these arguments in order: the lists, the chosen column, the number
// choice (rewritten in place), the percent flag, the changed-query flag and the grouping depth.
TEST_F(PivotView, RequestsFromTheChoiceLists) {
    PivotChoiceLists lists{"- no pivot view -;REGION;MONTH;;PRODUCT", " ;AMOUNT;* count", {}};
    std::string number = "AMOUNT";
    // The column entries are "- no pivot view -", REGION, MONTH, an empty entry and PRODUCT.
    // Dropping the first entry, the chosen MONTH (matched although written "month") and the empty
    // entry leaves REGION,PRODUCT. The column itself is kept as typed.
    PivotRequest request = AssemblePivotRequest(lists, "month", number, true, false, 1);
    EXPECT_EQ(request.column, "month");
    EXPECT_EQ(request.number, "AMOUNT");
    EXPECT_FALSE(request.count);
    EXPECT_EQ(request.RowKeyText(), "REGION,PRODUCT");
    EXPECT_TRUE(request.percent);
    EXPECT_EQ(request.grouping_depth, 1);

    // No number chosen: the second entry is selected and taken.
    for (const char* none : {"", " ", "- none -"}) {
        // "", " " and "- none -" each count as no choice. The second entry of the numbers list is
        // taken, and it is written back to `number`.
        number = none;
        EXPECT_EQ(AssemblePivotRequest(lists, "MONTH", number, false, false, 0).number, "AMOUNT");
        EXPECT_EQ(number, "AMOUNT");
    }
    // The count entry stands for the constant 1, also when taken as the default.
    const PivotChoiceLists german{"- keine Pivotansicht -;LAND;JAHR", " ;* Anzahl", {}};
    // Here the second entry is the count entry, so the default choice sets `count`. The name
    // written back is the German count entry.
    number = " ";
    request = AssemblePivotRequest(german, "JAHR", number, false, false, 0);
    EXPECT_TRUE(request.count);
    EXPECT_EQ(number, "* Anzahl");
    EXPECT_EQ(request.RowKeyText(), "LAND");
    number = "* count";
    EXPECT_TRUE(AssemblePivotRequest(lists, "MONTH", number, false, false, 0).count);

    // The first entries of both languages never become row keys.
    const PivotChoiceLists mixed{"- no pivot view -;- keine Pivotansicht -;A;B", " ;N;* count", {}};
    // Both no-pivot captions are left out of the row keys, and so is the chosen B, which leaves
    // only A.
    number = "N";
    EXPECT_EQ(AssemblePivotRequest(mixed, "B", number, false, false, 0).RowKeyText(), "A");

    // No pivot: a changed query, no column, or an entry beginning with "- ".
    number = "AMOUNT";
    // The changed-query flag is set, so the request is empty even though the column and the number
    // are valid.
    EXPECT_TRUE(AssemblePivotRequest(lists, "MONTH", number, false, true, 0).Empty());
    EXPECT_TRUE(AssemblePivotRequest(lists, "", number, false, false, 0).Empty());
    EXPECT_TRUE(AssemblePivotRequest(lists, "- no pivot view -", number, false, false, 0).Empty());
    // This entry is not in `lists` at all. The request is empty because of the "- " prefix, not
    // because the entry is a list member.
    EXPECT_TRUE(AssemblePivotRequest(lists, "- Pivot not possible -", number, false, false, 0).Empty());

    // The output format of a formatted number entry goes with the request.
    lists.number_formats = {{"AMOUNT", "#.###,00 EUR"}};
    // number_formats pairs a number entry with its output format, and the request takes the format
    // of the chosen entry.
    EXPECT_EQ(AssemblePivotRequest(lists, "MONTH", number, false, false, 0).number_format, "#.###,00 EUR");
}

TEST_F(PivotView, SumsPerRowKeyAndPivotValue) {
    LoadSales();
    // The value columns come out sorted by value, so Feb comes before Jan. A key pair with no rows
    // for a value gets an empty cell, as Nord|Wein has for Feb. Nord|Bier's total is 10 + 5 = 15.
    EXPECT_EQ(Build(Request("month", "Amount", {"REGION", "PRODUCT"})), 3u);
    EXPECT_EQ(Table(grid), (std::vector<std::string>{"REGION|PRODUCT|Total|Feb|Jan", "Nord|Bier|15|5.0|10.0",
                                                     "Nord|Wein|2.5||2.5", "Süd|Bier|8|8.0|"}));
    EXPECT_EQ(grid.Column(0).alignment, ColumnAlignment::Left);
    EXPECT_EQ(std::tie(grid.Column(0).min_width, grid.Column(0).max_width), std::make_tuple(5, 1000));
    // The key column is measured, but it is never narrower than 70.
    EXPECT_EQ(grid.Column(0).width, 70);  // measured, at least 70
    EXPECT_EQ(grid.Column(2).Kind(), ColumnKind::Integer);
    EXPECT_EQ(grid.Column(2).back_colour, kPivotTotalBackColour);
    EXPECT_EQ(std::tie(grid.Column(3).width, grid.Column(3).alignment),
              std::make_tuple(70, ColumnAlignment::Right));
    EXPECT_EQ(grid.Column(3).type.summary, SummaryMode::Sum);
    // The stored text is "5.0", while the grid displays "5" for this Sum column.
    EXPECT_EQ(grid.DisplayText(*grid.TopLevelItems()[0], 3), "5");
    // A successful build drops its working tables.
    EXPECT_EQ(StoreTables(store), 0);
    EXPECT_TRUE(user.Messages().empty());

    // The German caption of the total column.
    Build(Request("MONTH", "AMOUNT", {"REGION"}), UiLanguage::German);
    EXPECT_EQ(Table(grid),
              (std::vector<std::string>{"REGION|Gesamt|Feb|Jan", "Nord|17.5|5.0|12.5", "Süd|8|8.0|"}));
}

TEST_F(PivotView, PercentSharesCountsAndTheConstantGroup) {
    LoadSales();
    // Each share is relative to the row's own total. For Nord|Bier, Feb is 5 / 15 = 33.33 % and
    // Jan is 10 / 15 = 66.67 %.
    Build(Request("MONTH", "AMOUNT", {"REGION", "PRODUCT"}, true));
    EXPECT_EQ(Table(grid),
              (std::vector<std::string>{"REGION|PRODUCT|Total|Feb|Jan", "Nord|Bier|15|33.33 %|66.67 %",
                                        "Nord|Wein|2.5||100.00 %", "Süd|Bier|8|100.00 %|"}));
    // Percent cells are texts, so their column is summarised by Average instead of Sum.
    EXPECT_EQ(grid.Column(3).Kind(), ColumnKind::Text);
    EXPECT_EQ(grid.Column(3).type.summary, SummaryMode::Average);

    // Counting rows: V is the constant 1.
    Build(Request("MONTH", "", {"REGION", "PRODUCT"}));
    EXPECT_EQ(Table(grid), (std::vector<std::string>{"REGION|PRODUCT|Total|Feb|Jan", "Nord|Bier|2|1.0|1.0",
                                                     "Nord|Wein|1||1.0", "Süd|Bier|2|2.0|"}));

    // No row keys: one constant group with the totals, no key column.
    EXPECT_EQ(Build(Request("MONTH", "AMOUNT", {})), 1u);
    EXPECT_EQ(Table(grid), (std::vector<std::string>{"Total|Feb|Jan", "25.5|13.0|12.5"}));
    EXPECT_EQ(grid.Column(0).width, 70);
    EXPECT_TRUE(user.Messages().empty());
}

TEST_F(PivotView, GroupedPivotTotalsItsGroups) {
    LoadSales();
    PivotRequest request = Request("MONTH", "AMOUNT", {"REGION", "PRODUCT"});
    request.grouping_depth = 1;
    // Depth 1 groups rows by REGION. Nord has two products, so it becomes a parent with a blank
    // PRODUCT, its sums and a Count column of 2. Süd has a single product and stays one row with
    // count 1.
    EXPECT_EQ(Build(request), 3u);
    EXPECT_EQ(Table(grid), (std::vector<std::string>{"REGION|PRODUCT|Total|Feb|Jan|Count",
                                                     "Nord||17.5|5|12.5|2", "  Nord|Bier|15|5.0|10.0|1",
                                                     "  Nord|Wein|2.5||2.5|1", "Süd|Bier|8|8.0||1"}));
    EXPECT_EQ(grid.TopLevelItems()[0]->Attributes(2).first_image, kTotalImage);

    // Percent columns average their children's shares.
    request.percent = true;
    Build(request);
    const CQuickListItem& nord = *grid.TopLevelItems()[0];
    // Nord's group cell averages its children's shares. The empty Wein cell for Feb enters as 0,
    // giving (33.33 + 0) / 2. The tolerance of 0.006 covers the two-decimal rounding.
    EXPECT_NEAR(ReadCellNumber(nord.Text(3), "").value, (33.33 + 0) / 2, 0.006);
    EXPECT_NEAR(ReadCellNumber(nord.Text(4), "").value, (66.67 + 100) / 2, 0.006);
    EXPECT_TRUE(nord.Text(3).ends_with(" %")) << nord.Text(3);
    EXPECT_EQ(StoreTables(store), 0);
    EXPECT_TRUE(user.Messages().empty());
}

TEST_F(PivotView, ValuesAreLiteralsAndLeftoversAreReplaced) {
    // A value with quotes, and one equal to a column name of the table.
    Load(
        "SELECT column1 AS k, column2 AS p, column3 AS n FROM (VALUES ('a', 'O''Brien', 1), ('a', 'N', 2), "
        "('a', 'say \"hi\"', 4), ('b', 'N', 8))");
    // A failed build before left both tables behind.
    ASSERT_EQ(store.Database()->ExecSQL("CREATE TABLE temp_pivot (junk)"), 0);
    // Leftover tables with both working names are created first. The build still succeeds and
    // leaves neither table behind.
    ASSERT_EQ(store.Database()->ExecSQL("CREATE TABLE temp_pivot_rollup (junk)"), 0);
    Build(Request("P", "N", {"K"}));
    // Pivot values become captions as they are, quotes included. "N" does not clash with the
    // column n. The captions sort byte-wise, so capitals come first. Key a totals 1 + 2 + 4 = 7.
    EXPECT_EQ(Table(grid),
              (std::vector<std::string>{"K|Total|N|O'Brien|say \"hi\"", "a|7|2.0|1.0|4.0", "b|8|8.0||"}));
    EXPECT_EQ(StoreTables(store), 0);
    EXPECT_TRUE(user.Messages().empty());
}

TEST_F(PivotView, FormattedNumbersAreSummedAsNumbers) {
    source.EnableExtensionLoading();
    Load(
        "SELECT column1 AS k, column2 AS p, numberFormated(column3, '€ #.###,00') AS v FROM (VALUES "
        "('a', 'x', 1234.5), ('a', 'x', 2000.25), ('a', 'y', -0.75), ('b', 'y', 1000000))");
    // The store holds the formatted text, not the number.
    ASSERT_EQ(store.Database()->QueryText("SELECT v FROM tmp LIMIT 1"), "€ 1.234,50");
    PivotRequest request = Request("P", "V", {"K"});
    request.number_format = "€ #.###,00";
    Build(request);
    // With number_format set, each text is read back as a value. For a/x this is 1234.5 + 2000.25
    // = 3234.75, and a's total is 3234.75 - 0.75 = 3234.0.
    EXPECT_EQ(Table(grid),
              (std::vector<std::string>{"K|Total|x|y", "a|3234.0|3234.75|-0.75", "b|1000000||1000000.0"}));
    EXPECT_TRUE(user.Messages().empty());
}

TEST_F(PivotView, LimitsAndBadInput) {
    // At most 80 value columns.
    Load(
        "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 100) "
        "SELECT 'k' AS k, printf('v%03d', i) AS p, i AS n FROM s");
    Build(Request("P", "N", {"K"}));
    // The grid has one key column, one total column and the capped number of value columns.
    EXPECT_EQ(grid.ColumnCount(), 1 + 1 + kMaxPivotValues);
    EXPECT_EQ(grid.Column(2 + kMaxPivotValues - 1).caption, "v080");
    // The total adds 1 through 100 = 5050, including the 20 values that have no column.
    EXPECT_EQ(grid.TopLevelItems()[0]->Text(1), "5050");  // the total covers every value

    // A column that is no longer part of the result: a message, and the grid keeps the last pivot table.
    const std::vector<std::string> shown = Table(grid);
    for (const PivotRequest& request :
         {Request("GONE", "N", {"K"}), Request("P", "GONE", {"K"}), Request("P", "N", {"K", "GONE"})}) {
        // Clearing before each case means each request must produce exactly one message on its
        // own.
        user.Clear();
        EXPECT_EQ(Build(request), std::nullopt);
        EXPECT_EQ(Table(grid), shown);
        ASSERT_EQ(user.Messages().size(), 1u);
        EXPECT_EQ(user.Messages()[0].caption, "Pivot view");
        EXPECT_NE(user.Messages()[0].text.find("'GONE'"), std::string::npos);
    }
    user.Clear();

    // A statement the store refuses (the sum leaves 64 bits): reported, and the grid keeps the last table.
    Load("SELECT 'k' AS k, 'p' AS p, 9223372036854775807 AS n UNION ALL SELECT 'k', 'q', 1");
    EXPECT_EQ(Build(Request("P", "N", {"K"})), std::nullopt);
    EXPECT_EQ(Table(grid), shown);
    ASSERT_EQ(user.Messages().size(), 1u);
    EXPECT_NE(user.Messages()[0].text.find("integer overflow"), std::string::npos) << user.Messages()[0].text;
    // A failed statement also leaves no working tables.
    EXPECT_EQ(StoreTables(store), 0);
    user.Clear();

    // One column, pivoted by itself and counted.
    Load("SELECT 'a' AS only UNION ALL SELECT 'b' UNION ALL SELECT 'a'");
    // With no row keys, ONLY is pivoted by itself and counted: a is 2, b is 1, and the total is 3.
    EXPECT_EQ(Build(Request("ONLY", "", {})), 1u);
    EXPECT_EQ(Table(grid), (std::vector<std::string>{"Total|a|b", "3|2.0|1.0"}));

    // Zero rows: the key and total columns, nothing else.
    Load("SELECT 'k' AS k, 'p' AS p, 1 AS n WHERE 0");
    EXPECT_EQ(Build(Request("P", "N", {"K"})), 0u);
    EXPECT_EQ(Table(grid), (std::vector<std::string>{"K|Total"}));

    // NULLs everywhere arrive as empty texts; a long key widens its column to at most 200.
    const std::string long_text(100'000, 'x');
    // The NULL key becomes "" and sorts before the long key. The NULL pivot value becomes one
    // value column with an empty caption.
    Load("SELECT NULL AS k, NULL AS p, NULL AS n UNION ALL SELECT '" + long_text + "', NULL, NULL");
    EXPECT_EQ(Build(Request("P", "N", {"K"})), 2u);
    ASSERT_EQ(grid.ColumnCount(), 3);
    EXPECT_EQ(grid.Column(2).caption, "");
    EXPECT_EQ(grid.TopLevelItems()[1]->Text(0), long_text);
    // The key column is widened to fit the long key, but never beyond 200.
    EXPECT_EQ(grid.Column(0).width, 200);

    // Without a store or without a request nothing is built.
    CResultStore empty;
    // An empty store and a default request both return 0 rather than nullopt, and neither shows a
    // message.
    EXPECT_EQ(BuildPivotView(grid, empty, Request("P", "N", {}), UiLanguage::English), 0u);
    EXPECT_EQ(Build(PivotRequest{}), 0u);
    EXPECT_TRUE(user.Messages().empty());
}

// Choice lists and pivots of real queries.
class ChinookPivot : public QueryFixture {
  protected:
    void SetUp() override {
        // The test is skipped when the shared Chinook file is not available.
        KAVELO_SKIP_WITHOUT_SHARED_DATA("Chinook_Sqlite.sqlite");
        Open(SharedDataFile("Chinook_Sqlite.sqlite"), {}, UiLanguage::English);
    }

    // Runs the designer's current SQL and loads its rows into the fixture's store, failing the
    // test if the load fails.
    void Run() {
        auto rows = database->CreateRecordSet(Sql());
        ASSERT_NE(rows, nullptr);
        ASSERT_TRUE(store.Load(*rows, 6));
    }

    CResultStore store;
    CQuickList grid;
};

TEST_F(ChinookPivot, ChoiceListsOfferFewValuedColumnsByTheirStoredNames) {
    Main("InvoiceLine");
    Show("Customer", "Country");
    Show("Invoice", "InvoiceDate", "", "yyyy");
    Show("InvoiceLine", "UnitPrice");
    Show("Customer", "City");  // 53 cities: not offered
    Run();
    const auto& names = store.ColumnNames();
    ASSERT_EQ(names.size(), 4u);
    // The column list offers the country and the year but not City. The numbers list offers
    // UnitPrice between the blank entry and the count entry.
    const PivotChoiceLists lists =
        BuildPivotChoiceLists(designer->QueryTree(), &store, 6, UiLanguage::English);
    EXPECT_EQ(lists.columns, "- no pivot view -;" + names[0] + ";" + names[1]);
    EXPECT_EQ(lists.numbers, " ;" + names[2] + ";* count");

    // Unit prices by country and year.
    std::string number = " ";
    // The empty choice " " defaults to the second numbers entry, the UnitPrice column.
    const PivotRequest request = AssemblePivotRequest(lists, names[1], number, false, false, 0);
    EXPECT_EQ(number, names[2]);
    // The build returns 24 row-key groups, one per country.
    EXPECT_EQ(BuildPivotView(grid, store, request, UiLanguage::English), 24u);
    std::map<std::pair<std::string, std::string>, std::string> expected;
    for (const auto& row :
         Rows("SELECT c.Country, strftime('%Y', i.InvoiceDate), round(sum(il.UnitPrice), 2) "
              "FROM InvoiceLine il JOIN Invoice i ON i.InvoiceId = il.InvoiceId "
              "JOIN Customer c ON c.CustomerId = i.CustomerId GROUP BY 1, 2")) {
        expected[{row[0], row[1]}] = row[2];
    }
    size_t cells = 0;
    for (const auto& item : grid.TopLevelItems()) {
        // Columns 0 and 1 are the key and the total, so value cells start at 2.
        for (int j = 2; j < grid.ColumnCount(); ++j) {
            // An empty cell means that country had no invoice lines in that year. Counting only
            // filled cells and comparing the count with the expected pairs catches both extra and
            // missing cells.
            if (item->Text(static_cast<size_t>(j)).empty()) continue;
            const std::pair<std::string, std::string> key{std::string(item->Text(0)), grid.Column(j).caption};
            EXPECT_EQ(item->Text(static_cast<size_t>(j)), expected[key]) << key.first << " " << key.second;
            ++cells;
        }
    }
    EXPECT_EQ(cells, expected.size());

    // Only number columns: nothing to pivot by.
    ASSERT_TRUE(designer->NewQuery(false));
    Main("InvoiceLine");
    Show("InvoiceLine", "UnitPrice");
    Show("InvoiceLine", "Quantity");
    Run();
    const PivotChoiceLists german =
        BuildPivotChoiceLists(designer->QueryTree(), &store, 6, UiLanguage::German);
    // With nothing to pivot by, only the "not possible" entry is left. It begins with "- ", so the
    // request assembled from it is empty.
    EXPECT_EQ(german.columns, "- Pivot nicht möglich -");
    EXPECT_EQ(german.numbers, "");
    EXPECT_TRUE(AssemblePivotRequest(german, german.columns, number, false, false, 0).Empty());
    EXPECT_TRUE(user.Messages().empty());
}

TEST_F(ChinookPivot, SalesByGenreAndYearWithPercentages) {
    // Genre is a lookup table the table tree leaves out; the rows come from a hand-written statement.
    constexpr const char* kSales =
        "FROM InvoiceLine il JOIN Invoice i ON i.InvoiceId = il.InvoiceId JOIN Track t ON t.TrackId = "
        "il.TrackId "
        "JOIN Genre g ON g.GenreId = t.GenreId";
    {
        auto rows =
            database->CreateRecordSet(FormatText("SELECT g.Name AS Genre, strftime('%%Y', i.InvoiceDate) AS "
                                                 "\"Year\", il.UnitPrice * il.Quantity AS "
                                                 "\"Sales €\" %s",
                                                 kSales));
        // The aliases "Year" and "Sales €" are matched below as the upper-case YEAR and SALES €.
        ASSERT_NE(rows, nullptr);
        ASSERT_TRUE(store.Load(*rows, 6));
    }
    PivotRequest request;
    request.column = "YEAR";
    request.number = "SALES €";
    request.row_keys = {"GENRE"};
    const auto years =
        Rows(FormatText("SELECT DISTINCT strftime('%%Y', i.InvoiceDate) %s ORDER BY 1", kSales));
    ASSERT_EQ(years.size(), 5u);

    for (const bool percent : {false, true}) {
        request.percent = percent;
        // A refused build yields 0 and so fails the row-count check below.
        const size_t genres = BuildPivotView(grid, store, request, UiLanguage::English).value_or(0);
        const auto totals = Rows(
            FormatText("SELECT g.Name, sum(il.UnitPrice * il.Quantity) %s GROUP BY 1 ORDER BY 1", kSales));
        ASSERT_EQ(genres, totals.size());
        // The grid has the key column, the total column and one column per year.
        ASSERT_EQ(grid.ColumnCount(), 2 + static_cast<int>(years.size()));
        std::map<std::pair<std::string, std::string>, std::string> expected;
        // The percent cell is the genre's sales in that year divided by all of the genre's sales.
        // It is written with two decimals and " %", the same row share the view computes.
        const char* cell =
            percent ? "printf('%.2f', 100.0 * sum(il.UnitPrice * il.Quantity) / "
                      "(SELECT sum(il2.UnitPrice * il2.Quantity) FROM InvoiceLine il2 JOIN Track t2 ON "
                      "t2.TrackId = il2.TrackId WHERE t2.GenreId = g.GenreId)) || ' %'"
                    : "round(sum(il.UnitPrice * il.Quantity), 2)";
        for (const auto& row : Rows(FormatText(
                 "SELECT g.Name, strftime('%%Y', i.InvoiceDate), %s %s GROUP BY 1, 2", cell, kSales))) {
            expected[{row[0], row[1]}] = row[2];
        }
        for (size_t r = 0; r < totals.size(); ++r) {
            const CQuickListItem& item = *grid.TopLevelItems()[r];
            EXPECT_EQ(item.Text(0), totals[r][0]);
            EXPECT_NEAR(ReadCellNumber(item.Text(1), "").value, std::stod(totals[r][1]), 1e-9);
            for (size_t y = 0; y < years.size(); ++y) {
                EXPECT_EQ(grid.Column(static_cast<int>(2 + y)).caption, years[y][0]);
                const auto found = expected.find({totals[r][0], years[y][0]});
                // A genre with no sales in a year must show an empty cell.
                const std::string want = found == expected.end() ? "" : found->second;
                EXPECT_EQ(item.Text(2 + y), want) << totals[r][0] << " " << years[y][0];
            }
        }
    }
    EXPECT_TRUE(user.Messages().empty());
}

// The German demonstration database: the greatest price per category and
// supplier country; the alias "Artikel_Preis_GrößterWert" is stored as
// ARTIKEL_PREIS_GROESSTERWERT, and that is the name the lists must offer.
class DemoPivot : public QueryFixture {
  protected:
    void SetUp() override {
        // The settings file is copied into the fixture's settings path before the database is
        // opened.
        std::filesystem::copy_file(ProgramFolder() / "Kavelo Settings.settings", settings.path);
        Open((ProgramFolder() / "DemoDB Deutsch.db3").string());
    }
};

TEST_F(DemoPivot, GreatestPriceByCategoryAndSupplierCountry) {
    Main("Artikel");
    Show("Kategorien", "Bezeichnung");
    Show("Lieferanten", "Land");
    Show("Artikel", "Preis", "Größter Wert");
    CResultStore store;
    {
        auto rows = database->CreateRecordSet(Sql());
        ASSERT_NE(rows, nullptr);
        ASSERT_TRUE(store.Load(*rows, 6));
    }
    const auto& names = store.ColumnNames();
    ASSERT_EQ(names.size(), 3u);
    // The stored column name differs from the alias shown in the designer.
    EXPECT_EQ(names[2], "ARTIKEL_PREIS_GROESSTERWERT");
    const PivotChoiceLists lists =
        BuildPivotChoiceLists(designer->QueryTree(), &store, 6, UiLanguage::German);
    EXPECT_EQ(lists.columns, "- keine Pivotansicht -;" + names[0] + ";" + names[1]);
    EXPECT_EQ(lists.numbers, " ;ARTIKEL_PREIS_GROESSTERWERT;* Anzahl");

    // An empty choice defaults to the second numbers entry, the stored price column.
    std::string number;
    const PivotRequest request = AssemblePivotRequest(lists, names[1], number, false, false, 0);
    EXPECT_EQ(number, "ARTIKEL_PREIS_GROESSTERWERT");
    CQuickList grid;
    BuildPivotView(grid, store, request, UiLanguage::German);
    EXPECT_EQ(grid.Column(1).caption, "Gesamt");

    std::map<std::pair<std::string, std::string>, std::string> expected;
    // The expected cell is the largest price per category and supplier country, rounded to two
    // decimals.
    for (const auto& row : Rows("SELECT k.Bezeichnung, l.Land, round(max(a.Preis), 2) FROM Artikel a "
                                "JOIN Kategorien k ON k.KategorieNr = a.KategorieNr "
                                "JOIN Lieferanten l ON l.LieferantNr = a.LieferantNr GROUP BY 1, 2")) {
        expected[{row[0], row[1]}] = row[2];
    }
    ASSERT_FALSE(grid.TopLevelItems().empty());
    size_t cells = 0;
    for (const auto& item : grid.TopLevelItems()) {
        for (int j = 2; j < grid.ColumnCount(); ++j) {
            if (item->Text(static_cast<size_t>(j)).empty()) continue;
            const std::pair<std::string, std::string> key{std::string(item->Text(0)), grid.Column(j).caption};
            EXPECT_EQ(item->Text(static_cast<size_t>(j)), expected[key])
                << item->Text(0) << " " << grid.Column(j).caption;
            ++cells;
        }
    }
    // The number of filled cells must equal the number of category and country pairs that have
    // articles.
    EXPECT_EQ(cells, expected.size());
    EXPECT_TRUE(user.Messages().empty());
}

}  // namespace
}  // namespace kavelo::test
