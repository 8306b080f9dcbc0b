// The whole chain on real data: designer operations, the built and translated
// statement, and its rows against a hand-written reference statement.

#include "query/query_fixture.h"

namespace kavelo::test {
namespace {

// Tests are skipped when the shared Chinook file is absent.
class ChinookQuery : public QueryFixture {
protected:
    void SetUp() override {
        KAVELO_SKIP_WITHOUT_SHARED_DATA("Chinook_Sqlite.sqlite");
        Open(SharedDataFile("Chinook_Sqlite.sqlite"));
    }
};

// The customer is two relations from the main table, so the joins run InvoiceLine → Invoice →
// Customer.
TEST_F(ChinookQuery, ThreeTableChainByShortestPath) {
    Main("InvoiceLine");
    Show("Customer", "Country");
    Show("InvoiceLine", "Quantity", "Summe");
    ExpectSameRows(
        "SELECT c.Country, SUM(il.Quantity) FROM InvoiceLine il JOIN Invoice i ON i.InvoiceId = il.InvoiceId "
        "JOIN Customer c ON c.CustomerId = i.CustomerId GROUP BY c.Country ORDER BY c.Country",
        20);
    // The exact text: CRLF between clauses, aliases table_column and table_column_aggregate, and
    // INNER JOIN with ON(...) and no spaces. The column that is not aggregated is both grouped and
    // sorted.
    EXPECT_EQ(Sql(),
              "SELECT Customer.Country AS Customer_Country, SUM(InvoiceLine.Quantity) AS InvoiceLine_Quantity_Summe\r\n"
              "FROM InvoiceLine\r\n"
              "INNER JOIN Invoice ON(Invoice.InvoiceId=InvoiceLine.InvoiceId)\r\n"
              "INNER JOIN Customer ON(Customer.CustomerId=Invoice.CustomerId)\r\n"
              "GROUP BY Customer.Country\r\n"
              "ORDER BY Customer.Country");
    // Artist has one relation and two columns: a lookup table, left out of the tree.
    EXPECT_EQ(designer->TableTreeRow(Table("Artist")), -1);
    // Album stays in the tree, unlike Artist.
    EXPECT_NE(designer->TableTreeRow(Table("Album")), -1);
}

// The row-count column becomes COUNT(DISTINCT InvoiceId), and a condition on it goes into HAVING
// because it tests an aggregate.
TEST_F(ChinookQuery, GroupingWithCountAndARowCountCondition) {
    Main("Customer");
    Show("Customer", "Country");
    Show("Invoice", designer->RowCountCaption());
    Filter("Invoice", designer->RowCountCaption(), "> 20", "~fieldname~ > 20");
    ExpectSameRows(
        "SELECT c.Country, COUNT(DISTINCT i.InvoiceId) FROM Customer c JOIN Invoice i ON i.CustomerId = c.CustomerId "
        "GROUP BY c.Country HAVING COUNT(DISTINCT i.InvoiceId) > 20 ORDER BY c.Country",
        3);
}

}  // namespace
}  // namespace kavelo::test

namespace kavelo::test {
namespace {

// Set after picking; employees without customers stay in the result with a count of 0, since COUNT
// ignores the NULL rowid.
TEST_F(ChinookQuery, LeftJoinKeepsRowsWithoutPartner) {
    Main("Employee");
    Show("Employee", "LastName");
    Show("Customer", designer->RowCountCaption());
    designer->SetLeftJoin(true);
    ExpectSameRows(
        "SELECT e.LastName, COUNT(DISTINCT c.rowid) FROM Employee e LEFT JOIN Customer c ON c.SupportRepId = "
        "e.EmployeeId GROUP BY e.LastName ORDER BY e.LastName",
        8);
    EXPECT_NE(Sql().find("LEFT JOIN Customer"), std::string::npos);
}

// Going by the reference, the two conditions given groups 202 and 203 are ORed with each other,
// and the ungrouped condition is ANDed with that group.
TEST_F(ChinookQuery, CriterionGroupsAreOredAndAndedWithRowConditions) {
    Main("Track");
    Show("Track", "Name");
    Filter("Track", "Milliseconds", "> 300000", "~fieldname~ > 300000");
    Filter("Track", "GenreId", "= 1", "~fieldname~ = 1", 202);
    Filter("Track", "MediaTypeId", "= 3", "~fieldname~ = 3", 203);
    ExpectSameRows(
        "SELECT Name FROM Track WHERE Milliseconds > 300000 AND (GenreId = 1 OR MediaTypeId = 3) ORDER BY Name", 50);
}

// The year range ends at 23:59:59, so times on the last day of the year still count.
TEST_F(ChinookQuery, DateRangeAndRelativePeriod) {
    Main("Invoice");
    Show("Invoice", "InvoiceDate", "", "yyyy-mm-dd");
    Show("Invoice", "Total", "Summe");
    Filter("Invoice", "InvoiceDate", "2022", "~fieldname~ BETWEEN '2022-01-01' AND '2022-12-31 23:59:59'");
    ExpectSameRows(
        "SELECT dateFormated(InvoiceDate, 'yyyy-mm-dd'), SUM(Total) FROM Invoice WHERE InvoiceDate BETWEEN "
        "'2022-01-01' AND '2022-12-31 23:59:59' GROUP BY InvoiceDate ORDER BY InvoiceDate",
        50);

    // Before the first day of the year four years ago: relative to today, as the reference.
    Filter("Invoice", "InvoiceDate", "vor 4 Jahren", "~fieldname~ < &~firstdayofyear000000(-4)~&");
    // The reference holds only the relative condition. Both sides move with the day the test runs,
    // so the expected count of 1 row holds only for some run dates.
    ExpectSameRows(
        "SELECT dateFormated(InvoiceDate, 'yyyy-mm-dd'), SUM(Total) FROM Invoice WHERE InvoiceDate < "
        "date('now', 'localtime', 'start of year', '-4 year') GROUP BY InvoiceDate ORDER BY InvoiceDate",
        1);
}

// Only the expression reaches the SQL, with its apostrophe doubled inside the literal; the shown
// criterion text plays no part.
TEST_F(ChinookQuery, TextFilterWithAnApostrophe) {
    Main("Album");
    Show("Album", "Title");
    Filter("Album", "Title", "= Let There Be Rock", "~fieldname~ LIKE '%''%'");
    ExpectSameRows("SELECT Title FROM Album WHERE Title LIKE '%''%' ORDER BY Title", 5);
}

// The asterisk is replaced by a space and the rest passes unchanged, lower-case keywords included.
TEST_F(ChinookQuery, HandWrittenStatementRunsAsTyped) {
    Main("Album");
    Show("Album", "Title");
    EXPECT_EQ(Sql("*select count(*) from Album where Title like '%rock%'"),
              " select count(*) from Album where Title like '%rock%'");
    EXPECT_EQ(Rows(Sql("*select count(*) from Album where Title like '%rock%'")).size(), 1u);
}

// Invoice has no shown column, so the filter turns into a correlated SUM per customer. That keeps
// one row for each of the 59 customers, with NULL where no invoice is over 10.
TEST_F(ChinookQuery, FilterOnADetailTableBecomesACorrelatedColumn) {
    Main("Customer");
    Show("Customer", "LastName");
    // Invoices hang below the customer: the filter yields each customer's sum of large invoices.
    Filter("Invoice", "Total", "> 10", "~fieldname~ > 10");
    const ResultRows rows = Rows(Sql());
    EXPECT_EQ(rows, Rows("SELECT c.LastName, (SELECT SUM(i.Total) FROM Invoice i WHERE i.CustomerId = c.CustomerId "
                         "AND i.Total > 10) FROM Customer c ORDER BY c.LastName"))
        << Sql();
    EXPECT_EQ(rows.size(), 59u);
}

// Connection settings under ID -1 add a virtual table over Track with its own filter, German
// captions for LastName and Name, and a formula field of line value.
class ChinookWithSettings : public QueryFixture {
protected:
    void SetUp() override {
        KAVELO_SKIP_WITHOUT_SHARED_DATA("Chinook_Sqlite.sqlite");
        Open(SharedDataFile("Chinook_Sqlite.sqlite"),
             {"INSERT INTO Connection_Tables (connectionID, tablename, tablesource, tablefilter) VALUES (-1, "
              "'Lange Titel', 'Track', '\"Lange Titel\".Milliseconds > 600000 OR \"Lange Titel\".Bytes > 20000000')",
              "INSERT INTO connection_tablefields (connectionID, tablename, columnname, sqlfieldname) VALUES "
              "(-1, 'Customer', 'Nachname', 'LastName'), (-1, 'Lange Titel', 'Titel', 'Name')",
              "INSERT INTO Connection_Formulafields (ConnectionID, FormulaName, Formula, FieldType) VALUES "
              "(-1, 'Zeilenwert', ' InvoiceLine.UnitPrice * InvoiceLine.Quantity', 3)"});
    }
};

// The virtual table's filter names the virtual table; it is rewritten to Track, put in parentheses
// and ANDed with the user's filter.
TEST_F(ChinookWithSettings, VirtualTableWithItsFilterAndACaption) {
    Main("Lange Titel");
    Show("Lange Titel", "Titel");
    Filter("Lange Titel", "Titel", "A…", "~fieldname~ LIKE 'A%'");
    ExpectSameRows(
        "SELECT Name FROM Track WHERE (Milliseconds > 600000 OR Bytes > 20000000) AND Name LIKE 'A%' ORDER BY Name", 2);
}

// The caption Nachname is shown to the user, but the SQL uses LastName.
TEST_F(ChinookWithSettings, CaptionColumnIsSentByItsSqlName) {
    Main("Customer");
    Show("Customer", "Nachname");
    ExpectSameRows("SELECT LastName FROM Customer ORDER BY LastName", 59);
}

// The formula replaces the column both in the SUM and in WHERE, where it is put in parentheses
// before the comparison.
TEST_F(ChinookWithSettings, FormulaFieldInTheSelectListAndAsFilter) {
    Main("InvoiceLine");
    Show("Invoice", "BillingCountry");
    Show("InvoiceLine", "Zeilenwert", "Summe");
    Filter("InvoiceLine", "Zeilenwert", "> 1", "~fieldname~ > 1");
    ExpectSameRows(
        "SELECT i.BillingCountry, SUM(il.UnitPrice * il.Quantity) FROM InvoiceLine il JOIN Invoice i ON i.InvoiceId = "
        "il.InvoiceId WHERE (il.UnitPrice * il.Quantity) > 1 GROUP BY i.BillingCountry ORDER BY i.BillingCountry",
        5);
}

}  // namespace
}  // namespace kavelo::test
