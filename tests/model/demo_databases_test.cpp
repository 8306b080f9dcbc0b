// The delivered demonstration databases load with their delivered settings.

#include <gtest/gtest.h>

#include <filesystem>

#include "common/program_folder.h"
#include "db/sqlite_database.h"
#include "model/settings_database.h"
#include "model/work_container.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"

namespace kavelo::test {
namespace {

// Parameterized test that checks each delivered demonstration database against the delivered
// settings file after both are copied into a temporary folder. Each DemoCase holds one language's
// table names, captions, connection id and expected status value list. SetUp loads the copies into
// the container, and the single test then checks, through the Table helper, the virtual table and
// its filter, a hidden table, captions, stored relations, a self relation and a value list.
// INSTANTIATE_TEST_SUITE_P runs the same checks for the German and the English database.
struct DemoCase {
    const char* file;
    int connection_id;
    const char* orders;
    const char* open_orders;
    const char* order_date_caption;
    const char* hidden;
    const char* customers;
    const char* customer_caption;
    const char* product;
    const char* counts;
    const char* employees;
    const char* status_list;
};

class DemoDatabase : public ::testing::TestWithParam<DemoCase> {
protected:
    // The ASSERT here ends SetUp on a failed load, and gtest then skips the test body, so the
    // checks never run against a half-loaded container.
    void SetUp() override {
        // Work on copies: the program folder's files stay as delivered.
        std::filesystem::copy_file(ProgramFolder() / GetParam().file, folder.Path() / "demo.db3");
        std::filesystem::copy_file(ProgramFolder() / "Kavelo Settings.settings", folder.Path() / "s.settings");
        CDBSQLite::CDatabase database(folder.File("demo.db3"), true);
        ASSERT_EQ(container.LoadFromSQLite(database, {folder.File("s.settings"), GetParam().connection_id}), 1);
    }

    // EXPECT rather than ASSERT lets the test go on with kNoTable after reporting the missing
    // name, so one wrong name does not hide the remaining checks.
    uint16_t Table(const char* name) {
        const uint16_t index = container.FindTable("", name);
        EXPECT_NE(index, kNoTable) << name;
        return index;
    }

    CTempFolder folder;
    CScriptedPrompt user;
    CWorkContainer container;
};

TEST_P(DemoDatabase, LoadsWithItsSettings) {
    const DemoCase& demo = GetParam();
    EXPECT_TRUE(user.Messages().empty());
    EXPECT_EQ(container.TableCount(), 15);  // placeholder, virtual table, 13 tables

    // The open-orders entry is a virtual table: its source is the real orders table and it must
    // carry a non-empty filter.
    const uint16_t open_orders = Table(demo.open_orders);
    EXPECT_EQ(container.Table(open_orders).tablesource, demo.orders);
    EXPECT_FALSE(container.Table(open_orders).tablefilter.empty());
    // The date column is looked up by its caption from the settings, not by its SQL name, and must
    // still be typed as a date.
    const uint16_t date = container.FindTableColumn(open_orders, demo.order_date_caption, false);
    ASSERT_NE(date, kNoColumn);
    EXPECT_EQ(container.ColumnType(open_orders, date), kCategoryDate);

    EXPECT_FALSE(container.Table(Table(demo.hidden)).visible);
    const uint16_t customers = Table(demo.customers);
    EXPECT_NE(container.FindTableColumn(customers, demo.customer_caption, false), kNoColumn);

    // The two-column key of the stock counts, and the stored direct relation from the article.
    const uint16_t counts = Table(demo.counts);
    // A path of exactly two tables means one direct relation; its pair_count of 2 is the
    // two-column key.
    const JoinPath from_stock = container.Graph().ShortestPath(container, Table(demo.hidden), counts);
    ASSERT_EQ(from_stock.tables.size(), 2u);
    EXPECT_EQ(container.Relation(from_stock.relations[0]).pair_count, 2);
    // The product table must also reach the counts directly, through the relation stored in the
    // settings.
    EXPECT_EQ(container.Graph().ShortestPath(container, Table(demo.product), counts).tables.size(), 2u);

    const uint16_t employees = Table(demo.employees);
    int self_relations = 0;
    // Adding the bool adds 1 only for relations whose both ends are the employees table.
    for (const uint16_t relation : container.Graph().Edges(employees)) {
        self_relations += container.Relation(relation).from_table == container.Relation(relation).to_table;
    }
    EXPECT_EQ(self_relations, 2);  // listed once for each end

    const uint16_t orders = Table(demo.orders);
    // The value list is kept as one semicolon-separated string that ends in a semicolon.
    EXPECT_EQ(container.Column(orders, container.FindTableColumn(orders, "Status", false)).value_list,
              demo.status_list);
}

// The two cases share one settings file and are told apart by their connection ids, -1 and -2.
INSTANTIATE_TEST_SUITE_P(
    BothLanguages, DemoDatabase,
    ::testing::Values(DemoCase{"DemoDB Deutsch.db3", -1, "Bestellungen", "Offene Bestellungen", "Bestellt am",
                               "Lagerbestand", "Kunden", "Kunde", "Artikel", "Inventurzaehlungen", "Mitarbeiter",
                               "offen;geliefert;storniert;"},
                      DemoCase{"DemoDB English.db3", -2, "Orders", "Open Orders", "Ordered on", "Stock", "Customers",
                               "Customer", "Products", "StockCounts", "Employees", "open;shipped;cancelled;"}));

}  // namespace
}  // namespace kavelo::test
