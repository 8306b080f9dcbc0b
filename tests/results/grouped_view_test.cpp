// The grouped view: the rows of a real result store as a tree with counts and totals.

#include "results/grouped_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <tuple>

#include "common/format.h"
#include "common/program_folder.h"
#include "db/number_format.h"
#include "query/query_fixture.h"
#include "results/cell_number.h"
#include "support/scripted_prompt.h"

namespace kavelo::test {
namespace {

// Depth-first, one line per item: two blanks per depth, then the cells joined by "|".
void AppendLines(const CQuickListItem& item, int columns, int depth, std::vector<std::string>& lines) {
    std::string line(static_cast<size_t>(depth) * 2, ' ');
    for (int j = 0; j < columns; ++j) {
        if (j > 0) line += '|';
        line += item.Text(static_cast<size_t>(j));
    }
    lines.push_back(line);
    for (const auto& child : item.Children()) AppendLines(*child, columns, depth + 1, lines);
}

std::vector<std::string> TreeLines(const CQuickList& grid) {
    std::vector<std::string> lines;
    for (const auto& item : grid.TopLevelItems()) AppendLines(*item, grid.ColumnCount(), 0, lines);
    return lines;
}

class GroupedView : public ::testing::Test {
  protected:
    // Loads the rows of `sql`, run on the source database, into the store.
    void Load(const std::string& sql) {
        auto rows = source.CreateRecordSet(sql);
        ASSERT_NE(rows, nullptr) << sql;
        ASSERT_TRUE(store.Load(*rows, 6) || store.RowCount() == 0) << sql;
    }
    // Grid columns as the list view would set them: one per result column.
    void Columns(const std::vector<std::pair<std::string, std::string>>& columns) {
        for (const auto& [caption, type] : columns) grid.AddColumn(-1, caption, type, 80);
    }
    size_t Build(UiLanguage language = UiLanguage::English, const std::vector<std::string>& formats = {}) {
        return BuildGroupedView(grid, store, language, formats);
    }

    CScriptedPrompt user;
    CDBSQLite::CDatabase source{":memory:"};
    CResultStore store;
    CQuickList grid;
};

constexpr const char* kSales =
    "SELECT * FROM (VALUES ('Nord','Hamburg','Bier',10), ('Nord','Hamburg','Bier',20), "
    "('Nord','Hamburg','Wein',5),"
    " ('Nord','Kiel','Bier',7), ('Süd','München','Bier',3), ('Süd','München','Bier',3), "
    "('Süd','Stuttgart','Wein',8))";

TEST_F(GroupedView, LevelsOpenAtEveryVaryingColumnAndSortByTheirGroups) {
    Load(FormatText(
        "SELECT column1 AS Region, column2 AS City, column3 AS Product, column4 AS Amount FROM (%s)",
        kSales));
    const auto levels = PlanGroupLevels(*store.Database(), "tmp", store.ColumnNames());
    ASSERT_EQ(levels.size(), 4u);
    EXPECT_EQ(levels[0].sql,
              "SELECT count(DISTINCT \"CITY\") childrenCount, count(*) allChildrenCount ,\"REGION\" FROM tmp "
              "GROUP BY \"REGION\" ORDER BY \"REGION\"");
    EXPECT_EQ(
        levels[1].sql,
        "SELECT count(DISTINCT \"PRODUCT\") childrenCount, count(*) allChildrenCount ,\"CITY\" FROM tmp "
        "GROUP BY \"REGION\",\"CITY\" ORDER BY \"REGION\",\"CITY\"");
    EXPECT_EQ(levels[3].sql,
              "SELECT 1 childrenCount, count(*) allChildrenCount ,\"AMOUNT\" FROM tmp "
              "GROUP BY \"REGION\",\"CITY\",\"PRODUCT\",\"AMOUNT\" ORDER BY "
              "\"REGION\",\"CITY\",\"PRODUCT\",\"AMOUNT\"");
    EXPECT_EQ(store.Database()->QueryText("SELECT sql FROM sqlite_master WHERE name = 'allColumns'"),
              "CREATE INDEX allColumns ON tmp (\"REGION\",\"CITY\",\"PRODUCT\",\"AMOUNT\")");

    // Every region with a single city: the city is shown beside the region.
    Load(
        "SELECT 'Nord' AS Region, 'Kiel' AS City, 'Bier' AS Product UNION ALL SELECT 'Nord', 'Kiel', 'Wein' "
        "UNION ALL SELECT 'Süd', 'Ulm', 'Bier'");
    const auto merged = PlanGroupLevels(*store.Database(), "tmp", store.ColumnNames());
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_EQ(std::tie(merged[0].first, merged[0].end, merged[1].first, merged[1].end),
              std::make_tuple(size_t{0}, size_t{2}, size_t{2}, size_t{3}));
    EXPECT_TRUE(user.Messages().empty());
}

TEST_F(GroupedView, TreeRepeatsParentsMergesSingleChildrenAndTotalsGroups) {
    Load(FormatText(
        "SELECT column1 AS Region, column2 AS City, column3 AS Product, column4 AS Amount FROM (%s)",
        kSales));
    Columns({{"Region", ""}, {"City", ""}, {"Product", ""}, {"Amount", "number"}});
    EXPECT_EQ(Build(), 7u);
    EXPECT_EQ(TreeLines(grid), (std::vector<std::string>{
                                   "Nord|||42|4",
                                   "  Nord|Hamburg||35|3",
                                   "    Nord|  Hamburg|Bier|30|2",
                                   "      Nord|    Hamburg|  Bier|10|1",
                                   "      Nord|    Hamburg|  Bier|20|1",
                                   "    Nord|  Hamburg|Wein|5|1",
                                   "  Nord|Kiel|Bier|7|1",
                                   "Süd|||14|3",
                                   "  Süd|München|Bier|3|2",
                                   "  Süd|Stuttgart|Wein|8|1",
                               }));
    // Totals add every result row: München's two rows of 3 are one leaf with the count 2, and count twice.
    const CQuickListItem& nord = *grid.TopLevelItems()[0];

    EXPECT_EQ(nord.BackColour(), kTopGroupBackColour);
    EXPECT_EQ(nord.Children()[0]->BackColour(), kNoColour);
    EXPECT_FALSE(nord.Expanded());
    // Totals carry the total image and grey text; group and leaf values are bold, counts are not.
    for (const int column : {3, 4}) {
        EXPECT_EQ(nord.Attributes(column).first_image, kTotalImage);
        EXPECT_EQ(nord.Attributes(column).text_colour, kGroupTotalTextColour);
    }
    EXPECT_EQ(nord.Attributes(0).font, kBoldFont);
    const CQuickListItem& leaf = *nord.Children()[0]->Children()[0]->Children()[0];
    EXPECT_EQ(leaf.Attributes(3).font, kBoldFont);
    EXPECT_EQ(leaf.Attributes(4).font, 0);
    EXPECT_EQ(leaf.Attributes(3).first_image, kNoImage);
    EXPECT_EQ(grid.CellFont(nord, 0), kBoldFont);
    EXPECT_TRUE(user.Messages().empty());
}

TEST_F(GroupedView, SmallResultsAndRepeatedBuilds) {
    // One column: one row per distinct value with its count.
    Load("SELECT 'b' AS Letter UNION ALL SELECT 'a' UNION ALL SELECT 'b' UNION ALL SELECT 'b'");
    EXPECT_EQ(Build(), 4u);
    EXPECT_EQ(TreeLines(grid), (std::vector<std::string>{"a|1", "b|3"}));
    EXPECT_EQ(grid.Column(1).caption, "Count");
    EXPECT_EQ(grid.Column(1).Kind(), ColumnKind::Integer);

    // Nothing varies inside the first column's groups: top-level rows only; the
    // German build renames the count column instead of adding a second one.
    Load(
        "SELECT 1 AS Nr, 'eins' AS Wort, 'x' AS Note UNION ALL SELECT 2, 'zwei', 'y' UNION ALL SELECT 2, "
        "'zwei', 'y'");
    grid.ClearColumns();
    Columns({{"Nr", "number"}, {"Wort", ""}, {"Note", ""}});
    Build();
    Build(UiLanguage::German);
    EXPECT_EQ(grid.ColumnCount(), 4);
    EXPECT_EQ(grid.Column(3).caption, "Zeilenanzahl");
    EXPECT_EQ(TreeLines(grid), (std::vector<std::string>{"1|eins|x|1", "2|zwei|y|2"}));

    // A result column that is itself called "Count" is no count column.
    Load("SELECT 'a' AS Count, 1 AS n UNION ALL SELECT 'a', 2");
    grid.ClearColumns();
    Columns({{"COUNT", ""}, {"N", "number"}});
    Build();
    EXPECT_EQ(grid.ColumnCount(), 3);
    EXPECT_EQ(TreeLines(grid), (std::vector<std::string>{"a|3|2", "  a|1|1", "  a|2|1"}));
    EXPECT_TRUE(user.Messages().empty());
}

TEST_F(GroupedView, TotalsByColumnKind) {
    // Sums beyond 32 bits stay exact; decimals are written with "%f"; a ratio
    // whose divisor sums to zero shows "-"; an AVG text column averages shares.
    Load(
        "SELECT column1 AS k, column2 AS big, column3 AS price, column4 AS a, column5 AS b, column6 AS share "
        "FROM "
        "(VALUES ('x', 3000000000, 1.25, 4, 0, '10.00 %'), ('x', 4000000000, 2.5, 6, 0, '20.00 %'),"
        " ('y', 9007199254740993, 0.1, 3, 2, ''), ('y', 1, 0.2, 1, 2, '50.00 %'))");
    Columns({{"K", ""},
             {"BIG", "number"},
             {"PRICE", "double2"},
             {"A", "number"},
             {"B", "number"},
             {"SHARE", ""}});
    grid.AddColumn(-1, "ratio", ": 3 %% 4", 60);
    grid.Column(5).type.summary = SummaryMode::Average;
    grid.Column(6).type.summary = SummaryMode::Sum;
    Build();
    ASSERT_EQ(grid.TopLevelItems().size(), 2u);
    const CQuickListItem& x = *grid.TopLevelItems()[0];
    EXPECT_EQ(x.Text(1), "7000000000");
    EXPECT_EQ(x.Text(2), "3.750000");
    EXPECT_EQ(x.Text(5), "15.00 %");
    EXPECT_EQ(x.Text(6), "-");
    const CQuickListItem& y = *grid.TopLevelItems()[1];
    EXPECT_EQ(y.Text(1), "9007199254740994");
    EXPECT_EQ(y.Text(2), "0.300000");
    EXPECT_EQ(y.Text(5), "25.00 %");
    EXPECT_EQ(y.Text(6), "100.000000");  // (3 + 1) x 100 / (2 + 2)
    EXPECT_EQ(y.Attributes(6).first_image, kTotalImage);

    // Number columns summarised by AVG, MIN or MAX show their children's average, smallest or largest value.
    Load(
        "SELECT 'g' AS k, 2 AS avg_n, 5 AS min_n, 5 AS max_n UNION ALL SELECT 'g', 4, 1, 9 UNION ALL "
        "SELECT 'g', 9, 3, 0");
    grid.ClearColumns();
    Columns({{"K", ""}, {"AVG_N", "double2"}, {"MIN_N", "number"}, {"MAX_N", "number"}});
    grid.Column(1).type.summary = SummaryMode::Average;
    grid.Column(2).type.summary = SummaryMode::Minimum;
    grid.Column(3).type.summary = SummaryMode::Maximum;
    Build();
    const CQuickListItem& g = *grid.TopLevelItems()[0];
    EXPECT_EQ(std::tuple(g.Text(1), g.Text(2), g.Text(3)), std::tuple("5.000000", "1", "9"));
    EXPECT_TRUE(user.Messages().empty());
}

TEST_F(GroupedView, FormattedNumberColumnsAreTotalledByTheirValues) {
    const std::string format = "#.###,00 EUR";
    source.EnableExtensionLoading();
    Load(
        "SELECT column1 AS Kunde, numberFormated(column2, '#.###,00 EUR') AS Umsatz FROM (VALUES ('A', "
        "1234.5), "
        "('A', 2000.25), ('B', -0.75), ('B', 1000000))");
    ASSERT_EQ(store.Database()->QueryText("SELECT group_concat(UMSATZ, '|') FROM tmp"),
              "1.234,50 EUR|2.000,25 EUR|-0,75 EUR|1.000.000,00 EUR");
    Columns({{"Kunde", ""}, {"Umsatz", "double2"}});
    Build(UiLanguage::German, {"", format});
    EXPECT_EQ(grid.TopLevelItems()[0]->Text(1), "3.234,75 EUR");
    EXPECT_EQ(grid.TopLevelItems()[1]->Text(1), "999.999,25 EUR");
    // Read back without the format, the text would have summed to 1.234 + 2.000.
    EXPECT_DOUBLE_EQ(
        ReadCellNumber("1.234,50 EUR", format).value + ReadCellNumber("2.000,25 EUR", format).value, 3234.75);
}

TEST_F(GroupedView, AwkwardColumnNamesAreQuotedEverywhere) {
    Load(
        "SELECT column1 AS \"Größter Wert\", column2 AS \"order\", column3 AS \"1. Quartal\", column4 AS "
        "\"a\"\"b\", "
        "column5 AS \"x,y\" FROM (VALUES ('g1', 'o1', 1, 'p', 5), ('g1', 'o2', 2, 'q', 6), ('g2', 'o1', 3, "
        "'r', 7))");
    Columns({{"Größter Wert", ""}, {"order", ""}, {"1. Quartal", "number"}, {"a\"b", ""}, {"x,y", "number"}});
    EXPECT_EQ(Build(), 3u);
    EXPECT_EQ(TreeLines(grid), (std::vector<std::string>{"g1||3||11|2", "  g1|o1|1|p|5|1", "  g1|o2|2|q|6|1",
                                                         "g2|o1|3|r|7|1"}));
    EXPECT_TRUE(user.Messages().empty());
}

TEST_F(GroupedView, AuxiliaryColumnsNeverOpenALevelButAreCounted) {
    // "~NOTE" varies inside the city groups: it opens no level, and the rows it
    // splits are still read under the right parent.
    Load(
        "SELECT column1 AS Region, column2 AS City, column3 AS \"~note\", column4 AS n FROM (VALUES "
        "('Nord','Kiel','a',1), ('Nord','Kiel','b',1), ('Nord','Lübeck','c',1), ('Süd','Ulm','d',1))");
    const auto levels = PlanGroupLevels(*store.Database(), "tmp", store.ColumnNames());
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[1].counted, (std::vector<size_t>{1, 2}));
    EXPECT_TRUE(levels[0].sql.starts_with(
        "SELECT count(DISTINCT (quote(\"CITY\")||','||quote(\"~NOTE\"))) childrenCount"))
        << levels[0].sql;
    Build();
    EXPECT_EQ(TreeLines(grid),
              (std::vector<std::string>{"Nord||||3", "  Nord|Kiel|a|1|1", "  Nord|Kiel|b|1|1",
                                        "  Nord|Lübeck|c|1|1", "Süd|Ulm|d|1|1"}));
}

TEST_F(GroupedView, BeyondNineteenLevelsTheDeepestAreMergedIntoTheLeaf) {
    // 25 columns; column j splits off the rows from 12 x j on, so each varies
    // inside the groups of the columns before it.
    std::string select =
        "WITH RECURSIVE s(value) AS (SELECT 0 UNION ALL SELECT value + 1 FROM s WHERE value < 299) "
        "SELECT 0 AS c00";
    for (int c = 1; c < 25; ++c) select += FormatText(", value >= %d AS c%02d", 12 * c, c);
    Load(select + " FROM s");
    ASSERT_EQ(store.RowCount(), 300u);
    const auto levels = PlanGroupLevels(*store.Database(), "tmp", store.ColumnNames());
    ASSERT_EQ(levels.size(), kMaxLevelQueries);
    EXPECT_EQ(levels.back().first, 19u);
    EXPECT_EQ(levels.back().counted, (std::vector<size_t>{19, 20, 21, 22, 23, 24}));

    EXPECT_EQ(Build(), 300u);
    ASSERT_EQ(grid.TopLevelItems().size(), 1u);
    EXPECT_EQ(grid.TopLevelItems()[0]->Text(25), "300");
    // 25 distinct rows of 12 result rows each, wherever the tree puts them.
    std::vector<const CQuickListItem*> leaves;
    std::function<void(const CQuickListItem&)> collect = [&](const CQuickListItem& item) {
        if (!item.HasChildren()) leaves.push_back(&item);
        for (const auto& child : item.Children()) collect(*child);
    };
    collect(*grid.TopLevelItems()[0]);
    ASSERT_EQ(leaves.size(), 25u);
    for (const CQuickListItem* leaf : leaves) EXPECT_EQ(leaf->Text(25), "12");
    EXPECT_TRUE(user.Messages().empty());
}

TEST_F(GroupedView, BadInputEndsInAClearTree) {
    // Zero rows: the count column, no items.
    Load("SELECT 1 AS a, 'x' AS b WHERE 0");
    EXPECT_EQ(Build(), 0u);
    EXPECT_TRUE(grid.TopLevelItems().empty());
    EXPECT_EQ(grid.Column(2).caption, "Count");

    // NULLs everywhere arrive as empty texts and group as one value.
    grid.ClearColumns();
    Load("SELECT NULL AS a, NULL AS b UNION ALL SELECT NULL, NULL UNION ALL SELECT 'x', NULL");
    EXPECT_EQ(Build(), 3u);
    EXPECT_EQ(TreeLines(grid), (std::vector<std::string>{"||2", "x||1"}));

    // 300 columns, the last varying.
    grid.ClearColumns();
    std::string wide = "SELECT 'k' AS c0";
    for (int i = 1; i < 300; ++i) wide += FormatText(", %d AS c%d", i, i);
    Load(wide + " UNION ALL SELECT 'k'" + [] {
        std::string rest;
        for (int i = 1; i < 300; ++i) rest += FormatText(", %d", i == 299 ? 0 : i);
        return rest;
    }());
    EXPECT_EQ(Build(), 2u);
    ASSERT_EQ(grid.TopLevelItems().size(), 1u);
    EXPECT_EQ(grid.TopLevelItems()[0]->Children().size(), 2u);
    EXPECT_EQ(grid.TopLevelItems()[0]->Text(300), "2");

    // Texts of 100,000 characters, twice the same complete row.
    grid.ClearColumns();
    const std::string long_text(100'000, 'w');
    Load("SELECT '" + long_text + "' AS t, 1 AS n UNION ALL SELECT '" + long_text + "', 1");
    EXPECT_EQ(Build(), 2u);
    ASSERT_EQ(grid.TopLevelItems().size(), 1u);
    EXPECT_EQ(grid.TopLevelItems()[0]->Text(0), long_text);
    EXPECT_EQ(grid.TopLevelItems()[0]->Text(2), "2");

    // Without a store nothing is built.
    CResultStore empty;
    EXPECT_EQ(BuildGroupedView(grid, empty, UiLanguage::English), 0u);
    EXPECT_TRUE(grid.TopLevelItems().empty());
    EXPECT_TRUE(user.Messages().empty());
}

// Invoices of Chinook by country and city: every group's count and total against a GROUP BY.
class ChinookGroupedView : public QueryFixture {
  protected:
    void SetUp() override {
        KAVELO_SKIP_WITHOUT_SHARED_DATA("Chinook_Sqlite.sqlite");
        Open(SharedDataFile("Chinook_Sqlite.sqlite"), {}, UiLanguage::English);
    }
};

TEST_F(ChinookGroupedView, InvoiceTotalsByCountryAndCity) {
    Main("Invoice");
    Show("Invoice", "BillingCountry");
    Show("Invoice", "BillingCity");
    Show("Invoice", "Total");
    CResultStore store;
    auto rows = database->CreateRecordSet(Sql());
    ASSERT_NE(rows, nullptr);
    ASSERT_TRUE(store.Load(*rows, 6));
    CQuickList grid;
    grid.AddColumn(-1, "Country", "", 100);
    grid.AddColumn(-1, "City", "", 100);
    grid.AddColumn(-1, "Total", "double2", 80);

    EXPECT_EQ(BuildGroupedView(grid, store, UiLanguage::English), 412u);

    // Counts and totals are those of a GROUP BY over the invoices: an
    // invoice that equals another in country, city and total counts twice.
    std::map<std::string, std::pair<int, double>> countries;
    for (const auto& row : Rows("SELECT BillingCountry, count(*), sum(Total) FROM Invoice GROUP BY 1")) {
        countries[row[0]] = {std::stoi(row[1]), std::stod(row[2])};
    }
    std::map<std::pair<std::string, std::string>, std::pair<int, double>> cities;
    for (const auto& row :
         Rows("SELECT BillingCountry, BillingCity, count(*), sum(Total) FROM Invoice GROUP BY 1, 2")) {
        cities[{row[0], row[1]}] = {std::stoi(row[2]), std::stod(row[3])};
    }
    std::map<std::tuple<std::string, std::string, std::string>, int> leaves;
    for (const auto& row :
         Rows("SELECT BillingCountry, BillingCity, Total, count(*) FROM Invoice GROUP BY 1, 2, 3")) {
        leaves[{row[0], row[1], row[2]}] = std::stoi(row[3]);
    }

    ASSERT_EQ(grid.TopLevelItems().size(), countries.size());
    size_t cities_seen = 0;
    size_t leaves_seen = 0;
    for (const auto& country : grid.TopLevelItems()) {
        const std::string name(country->Text(0));
        ASSERT_TRUE(countries.contains(name)) << name;
        EXPECT_EQ(country->Text(3), std::to_string(countries[name].first)) << name;
        EXPECT_NEAR(std::stod(std::string(country->Text(2))), countries[name].second, 1e-6) << name;
        // A country with one city shows it in its own row; otherwise each child is a city.
        std::vector<const CQuickListItem*> city_items;
        if (!country->Text(1).empty()) {
            city_items.push_back(country.get());
        } else {
            for (const auto& city : country->Children()) city_items.push_back(city.get());
        }
        for (const CQuickListItem* city : city_items) {
            const std::pair<std::string, std::string> key{name, std::string(city->Text(1))};
            ASSERT_TRUE(cities.contains(key)) << key.first << "/" << key.second;
            ++cities_seen;
            EXPECT_EQ(city->Text(3), std::to_string(cities[key].first)) << key.second;
            EXPECT_NEAR(ReadCellNumber(city->Text(2), "").value, cities[key].second, 1e-6) << key.second;
            // Leaves: the distinct totals with their counts (a single one sits in the city row).
            std::vector<const CQuickListItem*> leaf_items;
            if (!city->HasChildren()) {
                leaf_items.push_back(city);
            } else {
                for (const auto& leaf : city->Children()) leaf_items.push_back(leaf.get());
            }
            for (const CQuickListItem* leaf : leaf_items) {
                const auto leaf_key = std::make_tuple(key.first, key.second, std::string(leaf->Text(2)));
                ASSERT_TRUE(leaves.contains(leaf_key)) << key.second << " " << leaf->Text(2);
                EXPECT_EQ(leaf->Text(3), std::to_string(leaves[leaf_key]));
                ++leaves_seen;
            }
        }
    }
    EXPECT_EQ(cities_seen, cities.size());
    EXPECT_EQ(leaves_seen, leaves.size());
    EXPECT_TRUE(user.Messages().empty());
}

// The German demonstration database: order values by country and customer,
// formatted as "#.###,00 EUR" by the query, totalled as numbers.
class DemoGroupedView : public QueryFixture {
  protected:
    void SetUp() override {
        std::filesystem::copy_file(ProgramFolder() / "Kavelo Settings.settings", settings.path);
        Open((ProgramFolder() / "DemoDB Deutsch.db3").string());
    }
};

TEST_F(DemoGroupedView, FormattedOrderValuesByCountryAndCustomer) {
    Main("Bestellpositionen");
    Show("Kunden", "Land");
    Show("Kunden", "Kunde");
    Show("Bestellpositionen", "Positionswert", "Summe", "#.###,00 EUR");
    CResultStore store;
    auto rows = database->CreateRecordSet(Sql());
    ASSERT_NE(rows, nullptr);
    ASSERT_TRUE(store.Load(*rows, 6));
    CQuickList grid;
    grid.AddColumn(-1, "Land", "", 100);
    grid.AddColumn(-1, "Kunde", "", 100);
    grid.AddColumn(-1, "Positionswert", "double2", 100);
    const std::vector<std::string> formats = QueryNumberFormats(designer->QueryTree(), 6);
    ASSERT_EQ(formats, (std::vector<std::string>{"", "", "#.###,00 EUR"}));

    const size_t customers = BuildGroupedView(grid, store, UiLanguage::German, formats);
    EXPECT_EQ(customers, store.RowCount());

    // Each customer's sum is rounded to cents by its format; the country totals add those.
    const auto expected = Rows(
        "SELECT Land, count(*), sum(v) FROM (SELECT k.Land, k.Firma, round(sum(p.Menge * p.Einzelpreis), 2) "
        "v "
        "FROM Bestellpositionen p JOIN Bestellungen b ON b.BestellNr = p.BestellNr "
        "JOIN Kunden k ON k.KundenNr = b.KundenNr GROUP BY k.Land, k.Firma) GROUP BY Land ORDER BY Land");
    ASSERT_EQ(grid.TopLevelItems().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const CQuickListItem& country = *grid.TopLevelItems()[i];
        EXPECT_EQ(country.Text(0), expected[i][0]);
        EXPECT_EQ(country.Text(3), expected[i][1]) << expected[i][0];
        EXPECT_NEAR(ReadCellNumber(country.Text(2), "#.###,00 EUR").value, std::stod(expected[i][2]), 0.001)
            << expected[i][0] << " " << country.Text(2);
        EXPECT_TRUE(country.Text(2).ends_with(" EUR")) << country.Text(2);
    }
    EXPECT_TRUE(user.Messages().empty());
}

}  // namespace
}  // namespace kavelo::test
