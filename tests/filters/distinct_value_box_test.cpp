// The distinct-value box on a real SQLite database: which columns it serves,
// the two lists, the row-count cache, the texts it writes per column
// category and reading its descriptions back.

#include "filters/distinct_value_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filters/expression_table.h"
#include "query/query_fixture.h"

namespace kavelo::test {
namespace {

std::vector<std::string> Values(const std::vector<DistinctItem>& list) {
    std::vector<std::string> values;
    for (const DistinctItem& item : list) values.push_back(item.value);
    return values;
}

// The order follows the box's lists, left then right, not the order of ticking. In
// SetFromDescriptionTicksInBothLists the description names K17 before K04, yet the result is K03,
// K04, K17.
std::vector<std::string> Ticked(const CDistinctValueBox& box) {
    std::vector<std::string> values;
    for (const auto* list : {&box.LeftList(), &box.RightList()}) {
        for (const DistinctItem& item : *list) {
            if (item.ticked) values.push_back(item.value);
        }
    }
    return values;
}

// Orte: 500 rows; Ort has 40 values, Kurz and Gruppe 20, Datum 3, Preis 4,
// Notiz NULL, '', O'Hara and x. Gross: 10,000 rows, Form indexed, Farbe not.
class DistinctValueBox : public QueryFixture {
  protected:
    // Orte's i runs from 0 to 499, so each Kurz and Gruppe value fills 25 rows, each Preis value
    // (0, 1.5, 3, 4.5) fills 125 rows, and each Notiz case fills 100 rows. 'x' takes two of the
    // five cases, so it fills 200 rows.
    void SetUp() override {
        const std::string source = folder.File("source.db3");
        {
            CDBSQLite::CDatabase db(source, false, true);
            for (const char* sql :
                 {"CREATE TABLE Orte (Nr INTEGER PRIMARY KEY, Ort TEXT, Kurz TEXT, Gruppe INTEGER, Datum "
                  "DATE, "
                  "Preis REAL, Notiz TEXT, Land TEXT)",
                  "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 499) "
                  "INSERT INTO Orte SELECT i + 1, 'Ort ' || (i % 40), printf('K%02d', i % 20), i % 20, "
                  "date('2020-01-01', '+' || (i % 3) || ' days'), (i % 4) * 1.5, "
                  "CASE i % 5 WHEN 0 THEN NULL WHEN 1 THEN '' WHEN 2 THEN 'O''Hara' ELSE 'x' END, 'DE' FROM "
                  "n",
                  "CREATE TABLE Gross (Nr INTEGER PRIMARY KEY, Farbe TEXT, Form TEXT)",
                  "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 9999) "
                  "INSERT INTO Gross SELECT i + 1, 'Farbe ' || (i % 5), 'Form ' || (i % 3) FROM n",
                  "CREATE INDEX Gross_NrForm ON Gross (Nr, Form)"}) {
                // ASSERT_EQ inside SetUp ends set-up at the first failing statement and prints
                // that statement.
                ASSERT_EQ(db.ExecSQL(sql), 0) << sql;
            }
        }
        // Land gets a stored value list. 'Teure Orte' filters Orte through its own alias, so it
        // keeps only Preis 4.5, which is 125 rows. 'Kaputte Orte' names a column Orte lacks, so
        // any query through it fails.
        Open(source,
             {"INSERT INTO Connection_Tablefields (connectionID, tablename, columnname, ColumnValueList) "
              "VALUES "
              "(-1, 'Orte', 'Land', 'Köln;;Bonn;rest')",
              "INSERT INTO Connection_Tables (connectionID, tablename, tablesource, tablefilter) VALUES "
              "(-1, 'Teure Orte', 'Orte', '\"Teure Orte\".Preis > 3'), "
              "(-1, 'Kaputte Orte', 'Orte', 'KeineSpalte > 3')"});
        // The box is built after Open, so it sees the metadata just inserted; a new box per test
        // means no cached row count is shared between tests.
        box = std::make_unique<CDistinctValueBox>(container, *database, false);
    }

    bool Load(const std::string& table, const std::string& column) {
        const uint16_t index = Table(table);
        // FindTableColumn turns the column name into the position the box expects. The result is
        // whether the box serves that column.
        return box->Load(index, container.FindTableColumn(index, column, false));
    }

    // Rows of Orte the filter of the box selects.
    int Count(const std::string& column) {
        // The condition holds the ~fieldname~ placeholder; qualifying it with Orte lets the test
        // check the condition against the real rows. For example, K00 and K19 cover 25 rows each,
        // giving 50.
        const std::string condition = ReplaceFieldPlaceholder(box->GetFilter().condition, "Orte." + column);
        return database->ScalarQuery("SELECT count(*) FROM Orte WHERE %s", condition.c_str());
    }

    std::unique_ptr<CDistinctValueBox> box;
};

// With 20 distinct values the left list takes the first 16 and the right list takes the remaining
// 4. Ticking the first left item and the last right item shows that GetFilter reads both lists.
TEST_F(DistinctValueBox, TwentyValuesFillBothLists) {
    ASSERT_TRUE(Load("Orte", "Kurz"));
    EXPECT_EQ(box->LeftList().size(), 16u);
    EXPECT_EQ(Values(box->RightList()), (std::vector<std::string>{"K16", "K17", "K18", "K19"}));
    EXPECT_TRUE(box->LeftListShown());
    EXPECT_TRUE(box->RightListShown());
    EXPECT_EQ(box->Category(), kCategoryText);

    box->LeftList()[0].ticked = true;
    box->RightList()[3].ticked = true;
    const ColumnFilter filter = box->GetFilter();
    EXPECT_EQ(filter.description, "'K00' ; 'K19'");
    EXPECT_EQ(filter.condition, "~fieldname~ IN ('K00', 'K19')");
    EXPECT_EQ(Count("Kurz"), 50);
}

// Three dates fit the left list, so the right list stays empty and hidden.
TEST_F(DistinctValueBox, SixteenValuesOrFewerHideTheRightList) {
    ASSERT_TRUE(Load("Orte", "Datum"));
    EXPECT_EQ(Values(box->LeftList()), (std::vector<std::string>{"2020-01-01", "2020-01-02", "2020-01-03"}));
    EXPECT_TRUE(box->RightList().empty());
    EXPECT_FALSE(box->RightListShown());
}

TEST_F(DistinctValueBox, FortyValuesAreNotServed) {
    // A stale ticked item goes in first, so the test shows that a refused load clears the lists
    // and does not merely leave them alone.
    box->LeftList().push_back({"stale", true});
    EXPECT_FALSE(Load("Orte", "Ort"));
    EXPECT_TRUE(box->LeftList().empty());
    EXPECT_TRUE(box->RightList().empty());
    EXPECT_FALSE(box->LeftListShown());
    EXPECT_FALSE(box->GetFilter().HasCondition());
}

// kHideLists, passed as the column, hides both lists even after a served load. Column 99 and
// kNoTable are refused as well.
TEST_F(DistinctValueBox, HiddenOrUnknownColumnsAreNotServed) {
    ASSERT_TRUE(Load("Orte", "Kurz"));
    EXPECT_FALSE(box->Load(Table("Orte"), CDistinctValueBox::kHideLists));
    EXPECT_FALSE(box->LeftListShown());
    EXPECT_FALSE(box->RightListShown());
    EXPECT_FALSE(box->Load(Table("Orte"), 99));
    EXPECT_FALSE(box->Load(kNoTable, 0));
}

TEST_F(DistinctValueBox, StoredValueListComesFirst) {
    ASSERT_TRUE(Load("Orte", "Land"));
    // The empty entry is skipped, the text after the last ";" is no entry.
    EXPECT_EQ(Values(box->LeftList()), (std::vector<std::string>{"Köln", "Bonn"}));
    // A stored list runs no distinct query; the right list stays empty but is still shown.
    EXPECT_TRUE(box->RightList().empty());
    EXPECT_TRUE(box->RightListShown());
    EXPECT_FALSE(box->CachedRowCount(Table("Orte")));  // nothing needed counting
    // Index 1 is Bonn, so only Bonn enters the condition.
    box->LeftList()[1].ticked = true;
    EXPECT_EQ(box->GetFilter().condition, "~fieldname~ IN ('Bonn')");
}

// Each case names a column of Orte, the left-list positions to tick, and the expected description,
// condition and matching row count.
struct QuotingCase {
    const char* column;
    std::vector<size_t> ticked;  // positions in the left list
    const char* description;
    const char* condition;
    int rows;
};

// The shared SetUp builds the database, and the parameter supplies each case.
class DistinctQuoting : public DistinctValueBox, public ::testing::WithParamInterface<QuotingCase> {};

TEST_P(DistinctQuoting, ByColumnCategory) {
    const QuotingCase& c = GetParam();
    ASSERT_TRUE(Load("Orte", c.column));
    for (const size_t position : c.ticked) box->LeftList().at(position).ticked = true;
    const ColumnFilter filter = box->GetFilter();
    EXPECT_EQ(filter.description, c.description);
    EXPECT_EQ(filter.condition, c.condition);
    EXPECT_EQ(Count(c.column), c.rows);

    // Reading the description back ticks the same items.
    CDistinctValueBox reread(container, *database, false);
    ASSERT_TRUE(reread.Load(Table("Orte"), container.FindTableColumn(Table("Orte"), c.column, false)));
    reread.SetFromDescription(filter.description);
    EXPECT_EQ(Ticked(reread), Ticked(*box));
    EXPECT_EQ(reread.GetFilter().condition, filter.condition);
    // The round trip must not send the user any message.
    EXPECT_TRUE(user.Messages().empty());
}

// Gruppe 0 and 15 give 25 + 25 = 50 rows. Datum 2020-01-02 is every i with i % 3 == 1, which is
// 167 rows. Preis 0.0 and 4.5 give 125 + 125 = 250. For Notiz, NULL and '' merge into one empty
// entry at position 0, so ticking it yields 200 rows; adding O'Hara brings that to 300. The test
// name joins the column and the case index.
INSTANTIATE_TEST_SUITE_P(
    Categories, DistinctQuoting,
    ::testing::Values(
        // Whole numbers neither in the condition nor in the description.
        QuotingCase{"Gruppe", {0, 15}, "0 ; 15", "~fieldname~ IN (0, 15)", 50},
        // Dates in the condition only.
        QuotingCase{"Datum", {1}, "2020-01-02", "~fieldname~ IN ('2020-01-02')", 167},
        // Numbers with decimals and texts in both.
        QuotingCase{"Preis", {0, 3}, "'0.0' ; '4.5'", "~fieldname~ IN ('0.0', '4.5')", 250},
        // Apostrophes doubled; the empty value is the rows without a value and the empty texts.
        QuotingCase{
            "Notiz", {0, 1}, "'' ; 'O'Hara'", "(~fieldname~ IS NULL OR ~fieldname~ IN ('', 'O''Hara'))", 300},
        QuotingCase{"Notiz", {0}, "''", "(~fieldname~ IS NULL OR ~fieldname~ IN (''))", 200},
        QuotingCase{"Notiz", {2}, "'x'", "~fieldname~ IN ('x')", 200}),
    [](const auto& info) { return std::string(info.param.column) + std::to_string(info.index); });

TEST_F(DistinctValueBox, EmptyValueOfANumberColumnIsNull) {
    // 25 rows of Gruppe become NULL; the empty entry then sorts first in the list.
    ASSERT_EQ(database->ExecSQL("UPDATE Orte SET Gruppe = NULL WHERE Gruppe = 19"), 0);
    ASSERT_TRUE(Load("Orte", "Gruppe"));
    ASSERT_EQ(box->LeftList()[0].value, "");
    box->LeftList()[0].ticked = true;
    // In a number column the empty value is NULL alone, with no IN (''), so 25 rows match.
    EXPECT_EQ(box->GetFilter().condition, "~fieldname~ IS NULL");
    EXPECT_EQ(Count("Gruppe"), 25);
    box->LeftList()[1].ticked = true;
    const ColumnFilter filter = box->GetFilter();
    // The empty value is quoted even in a number column, while 0 stays bare; reading back depends
    // on that distinction.
    EXPECT_EQ(filter.description, "'' ; 0");
    EXPECT_EQ(filter.condition, "(~fieldname~ IS NULL OR ~fieldname~ IN (0))");
    EXPECT_EQ(Count("Gruppe"), 50);
    box->SetFromDescription(filter.description);
    EXPECT_EQ(Ticked(*box), (std::vector<std::string>{"", "0"}));
    box->SetFromDescription("");  // no value ticked is not the empty value
    EXPECT_TRUE(Ticked(*box).empty());
}

TEST_F(DistinctValueBox, SetFromDescriptionTicksInBothLists) {
    ASSERT_TRUE(Load("Orte", "Kurz"));
    // Index 5 is K05, which SetFromDescription must untick.
    box->LeftList()[5].ticked = true;  // not in the description: unticked
    // 'gone' matches no item and is ignored. Bare K04 still ticks its item, and K17 is found in
    // the right list.
    box->SetFromDescription("'K03' ; 'K17' ; 'gone' ; K04");
    EXPECT_EQ(Ticked(*box), (std::vector<std::string>{"K03", "K04", "K17"}));
    box->SetFromDescription("");
    EXPECT_TRUE(Ticked(*box).empty());
}

TEST_F(DistinctValueBox, ValuesHoldingTheSeparatorReadBack) {
    // The 200 'x' rows become 'a ; b', whose text contains the " ; " separator of descriptions.
    ASSERT_EQ(database->ExecSQL("UPDATE Orte SET Notiz = 'a ; b' WHERE Notiz = 'x'"), 0);
    ASSERT_TRUE(Load("Orte", "Notiz"));
    ASSERT_EQ(Values(box->LeftList()), (std::vector<std::string>{"", "O'Hara", "a ; b"}));
    box->LeftList()[2].ticked = true;
    const ColumnFilter filter = box->GetFilter();
    EXPECT_EQ(filter.description, "'a ; b'");
    box->SetFromDescription(filter.description);
    EXPECT_EQ(Ticked(*box), (std::vector<std::string>{"a ; b"}));
    // The description lists the values in a different order, with '' last; the ticks still come
    // back in list order.
    box->SetFromDescription("'O'Hara' ; 'a ; b' ; ''");
    EXPECT_EQ(Ticked(*box), (std::vector<std::string>{"", "O'Hara", "a ; b"}));
}

TEST_F(DistinctValueBox, LargeTableOnlyWithAnIndexOnTheColumn) {
    // Gross has 10,000 rows and Farbe has no index, so the box refuses it. The row count it took
    // on the way is kept in the cache.
    EXPECT_FALSE(Load("Gross", "Farbe"));
    EXPECT_EQ(box->CachedRowCount(Table("Gross")), 10000);
    ASSERT_TRUE(Load("Gross", "Form"));  // the second column of an index counts
    EXPECT_EQ(Values(box->LeftList()), (std::vector<std::string>{"Form 0", "Form 1", "Form 2"}));
    // Nr has an index as the row id, but its 10,000 distinct values are too many to serve.
    EXPECT_FALSE(Load("Gross", "Nr"));  // indexed as the row id, but 10,000 values

    // Once Farbe has its own index, the same box serves it with 5 values.
    ASSERT_EQ(database->ExecSQL("CREATE INDEX Gross_Farbe ON Gross (Farbe)"), 0);
    EXPECT_TRUE(Load("Gross", "Farbe"));
    EXPECT_EQ(box->LeftList().size(), 5u);
}

TEST_F(DistinctValueBox, RowCountsAreCountedOncePerTable) {
    EXPECT_FALSE(Load("Gross", "Farbe"));
    // Only 100 rows remain, but this box still uses the 10,000 it cached.
    ASSERT_EQ(database->ExecSQL("DELETE FROM Gross WHERE Nr > 100"), 0);
    EXPECT_FALSE(Load("Gross", "Farbe"));  // still counted as large

    // A new box has no cache, so it counts 100 rows and serves Farbe.
    CDistinctValueBox fresh(container, *database, false);
    EXPECT_TRUE(fresh.Load(Table("Gross"), container.FindTableColumn(Table("Gross"), "Farbe", false)));
    EXPECT_EQ(fresh.CachedRowCount(Table("Gross")), 100);
}

TEST_F(DistinctValueBox, VirtualTableReadsThroughItsFilter) {
    const uint16_t expensive = Table("Teure Orte");
    // A virtual table reads from its source, aliased with its quoted own name, and appends its
    // filter as the WHERE clause.
    EXPECT_EQ(box->FromText(expensive), "Orte \"Teure Orte\" WHERE \"Teure Orte\".Preis > 3");
    ASSERT_TRUE(Load("Teure Orte", "Preis"));
    EXPECT_EQ(Values(box->LeftList()), (std::vector<std::string>{"4.5"}));
    // The 125 rows are the ones left after the filter, not all 500 rows of Orte.
    EXPECT_EQ(box->CachedRowCount(expensive), 125);
    EXPECT_EQ(box->FromText(Table("Orte")), "Orte");
}

TEST_F(DistinctValueBox, FailingQueryLeavesAnEmptyList) {
    // Load still reports the column as served; the failure shows only as an empty list, an error
    // message, and no cached count.
    EXPECT_TRUE(Load("Kaputte Orte", "Kurz"));
    EXPECT_TRUE(box->LeftList().empty());
    EXPECT_FALSE(box->GetFilter().HasCondition());
    EXPECT_FALSE(user.Messages().empty());  // the database's error text
    EXPECT_FALSE(box->CachedRowCount(Table("Kaputte Orte")));
    // Clears the expected error so the messages are empty again.
    user.Clear();
}

// DistinctQuery gives an empty text for MySQL without ODBC, so no query runs and the list stays
// empty even though Load succeeds.
TEST_F(DistinctValueBox, OtherDialectsWithoutOdbcRunNoQuery) {
    container.SetSqlDialect(kDialectMySql);
    EXPECT_TRUE(Load("Orte", "Kurz"));
    EXPECT_TRUE(box->LeftList().empty());
}

TEST(DistinctValueBoxText, QueriesOfEachConnection) {
    struct Case {
        int dialect;
        bool odbc;
        const char* query;
    };
    // Without ODBC, SQLite groups the bare column; every ODBC form wraps it in a null replacement.
    // MySQL and SQL Server without ODBC get an empty query.
    const Case cases[] = {
        {kDialectSQLite, false, "SELECT 0, c columnValue FROM t WHERE x GROUP BY 2 LIMIT 33"},
        {kDialectOracle, true,
         "SELECT 0, columnValue FROM (SELECT NVL(c, '') columnValue FROM t WHERE x GROUP BY NVL(c, '') ) "
         "WHERE "
         "rownum <= 37"},
        {kDialectDb2, true,
         "SELECT 0, columnValue FROM (SELECT CAST(c AS varchar) columnValue FROM t WHERE x subOpt FETCH "
         "FIRST 1000 "
         "ROWS ONLY) sub GROUP BY columnValue FETCH FIRST 35 ROWS ONLY"},
        {kDialectSqlServer, true,
         "SELECT TOP 37 0, RTRIM(IsNull(c, '')) columnValue FROM t WHERE x GROUP BY IsNull(c, '') "},
        {kDialectOdbcFile, true, "SELECT TOP 37 0, c AS columnValue FROM t WHERE x GROUP BY c "},
        {kDialectMySql, true, "SELECT 0, IfNull(c, '') columnValue FROM t WHERE x GROUP BY 2 LIMIT 33"},
        {kDialectAccess, true, "SELECT 0, IfNull(c, '') columnValue FROM t WHERE x GROUP BY 2 LIMIT 33"},
        {kDialectSQLite, true, "SELECT 0, IfNull(c, '') columnValue FROM t WHERE x GROUP BY 2 LIMIT 33"},
        {kDialectMySql, false, ""},
        {kDialectSqlServer, false, ""},
    };
    for (const Case& c : cases) {
        // The dialect and the ODBC flag are streamed so that a failing case identifies itself.
        EXPECT_EQ(CDistinctValueBox::DistinctQuery(c.dialect, c.odbc, "c", "t WHERE x"), c.query)
            << c.dialect << " " << c.odbc;
    }
    // The source goes inside a subselect, so a source carrying its own WHERE clause is counted
    // correctly.
    EXPECT_EQ(CDistinctValueBox::RowCountQuery("t"),
              "SELECT count(*) AS counts FROM (SELECT 1 AS a FROM t) tableCounter  ");
}

// FROM texts of other connections: MS Access names the alias with AS, SQL
// Server qualifies it, a source without namespace text starts with a blank.
TEST(DistinctValueBoxText, FromTextOfEachConnection) {
    CWorkContainer container;
    // This entry is added before the tables under test.
    TableEntry placeholder;
    placeholder.tablename = "0000_temp";
    container.AddTable(placeholder);
    TableEntry orders;
    orders.tablename = "dbo.Orders";
    orders.tablesource = "dbo.OrderBase";
    orders.tablefilter = "Orders.Open = 1";
    const uint16_t table = container.AddTable(orders);
    // A default-built database opens no file; FromText needs no database.
    CDBSQLite::CDatabase none;
    const CDistinctValueBox box(container, none, true);
    // The dialect is set after the box is built, and the two results differ, so FromText reads the
    // dialect on each call.
    container.SetSqlDialect(kDialectSqlServer);
    EXPECT_EQ(box.FromText(table), "dbo.OrderBase dbo.Orders WHERE Orders.Open = 1");
    container.SetSqlDialect(kDialectAccess);
    EXPECT_EQ(box.FromText(table), "dbo.OrderBase AS dbo.Orders WHERE Orders.Open = 1");

    TableEntry customers;
    customers.tablename = "Kunden";
    const uint16_t plain = container.AddTable(customers);
    // A namespace with empty text is added; afterwards a table without a source starts with a
    // blank.
    const uint16_t space = container.AddNamespace({"", 1, 2});
    (void)space;
    EXPECT_EQ(box.FromText(plain), " Kunden");
    // A name that cannot stand bare is quoted beside a namespace too.
    TableEntry details;
    details.tablename = "Order Details";
    EXPECT_EQ(box.FromText(container.AddTable(details)), " [Order Details]");
}

}  // namespace
}  // namespace kavelo::test
