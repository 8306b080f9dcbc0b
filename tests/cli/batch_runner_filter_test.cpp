// kavelo-run --filter: a filter row from a description, through the box the
// filter panel chooses for the column.

#include <gtest/gtest.h>

#include "cli/run_options.h"
#include "window_logic/filter_box_choice.h"
#include "cli/batch_runner_fixture.h"

namespace kavelo::test {
namespace {

// A parse failure fails the calling test, but an empty option is returned so the test can go on.
cli::FilterOption FilterArgument(const std::string& text) {
    std::string error;
    const auto filter = cli::ParseFilterOption(text, error);
    EXPECT_TRUE(filter.has_value()) << error;
    return filter.value_or(cli::FilterOption{});
}

TEST(FilterOption, TableColumnAndDescription) {
    // The table is split off at the last dot before the first "=". For example,
    // "sales.Orders.OrderDate" gives table "sales.Orders" and column "OrderDate".
    const cli::FilterOption filter = FilterArgument("sales.Orders.OrderDate=between 01.01.18 and 31.03.18");
    EXPECT_EQ(filter.table, "sales.Orders");
    EXPECT_EQ(filter.column, "OrderDate");
    EXPECT_EQ(filter.description, "between 01.01.18 and 31.03.18");
    // Only the first "=" separates, so the description keeps its own ">=".
    EXPECT_EQ(FilterArgument("Artikel.Preis=>= 20").description, ">= 20");
    // Covered here are no "=", no dot, an empty table, an empty column and a blank description.
    for (const char* wrong : {"Artikel.Preis", "Preis=5", ".Preis=5", "Artikel.=5", "Artikel.Preis=  "}) {
        std::string error;
        EXPECT_FALSE(cli::ParseRunOptions({"--db", "x", "--run", "q", "--filter", wrong}, error).has_value());
        EXPECT_EQ(error, "--filter needs TABLE.COLUMN=DESCRIPTION, not \"" + std::string(wrong) + "\"");
    }
    std::string error;
    const auto options =
        cli::ParseRunOptions({"--db", "x", "--filter", "A.b=1", "--run", "--filter", "C.d=x", "q"}, error);
    ASSERT_TRUE(options.has_value()) << error;
    ASSERT_EQ(options->filters.size(), 2u);
    // as_typed keeps the argument exactly as it was given.
    EXPECT_EQ(options->filters[1].as_typed, "C.d=x");
}

TEST_F(ShopBatchRunner, EachBoxReadsItsDescriptions) {
    struct Case {
        std::vector<std::string> filters;
        const char* reference;  // the rows the filters leave, counted by hand-written SQL
    };
    // Alternatives separated by ";" combine with OR. A date range ending 31.03.18 is checked with
    // a bound below 2018-04-01, so the whole last day is included.
    const Case cases[] = {
        // The date box, in either language.
        {{"Invoice.InvoiceDate=between 01.01.18 and 31.03.18"},
         "InvoiceDate >= '2018-01-01' AND InvoiceDate < '2018-04-01'"},
        {{"Invoice.InvoiceDate=zwischen 01.01.18 und 31.03.18 ; >= 01.12.18"},
         "(InvoiceDate >= '2018-01-01' AND InvoiceDate < '2018-04-01') OR InvoiceDate >= '2018-12-01'"},
        // The number box.
        {{"Invoice.Total=>= 20"}, "Total >= 20"},
        {{"Invoice.Total=10 ; between 30 and 40"}, "Total = 10 OR Total BETWEEN 30 AND 40"},
        // The distinct-value box: four countries.
        {{"Customer.Country='Brazil' ; 'Canada'"},
         "CustomerId IN (SELECT CustomerId FROM Customer WHERE Country IN ('Brazil', 'Canada'))"},
        // The text box: forty companies.
        {{"Customer.Company='Firma 1*'"},
         "CustomerId IN (SELECT CustomerId FROM Customer WHERE Company LIKE 'Firma 1%')"},
        // Several filters together.
        {{"Invoice.Total=>= 20", "Customer.Country='Germany'"},
         "Total >= 20 AND CustomerId IN (SELECT CustomerId FROM Customer WHERE Country = 'Germany')"},
    };
    // Every invoice, 120 rows, is the baseline the filtered counts are checked against.
    const int all = PrintedRows();
    EXPECT_EQ(all, 120);
    for (const auto& c : cases) {
        options.filters.clear();
        for (const auto& text : c.filters) options.filters.push_back(FilterArgument(text));
        const int expected = Count(std::string("SELECT COUNT(*) FROM Invoice WHERE ") + c.reference);
        EXPECT_GT(expected, 0) << c.reference;
        // A reference count must lie strictly between zero and all rows, so a filter that keeps
        // nothing or everything cannot pass.
        EXPECT_LT(expected, all) << c.reference;
        EXPECT_EQ(PrintedRows(), expected) << c.filters.front();
        // After each filtered run, no message may have been shown.
        EXPECT_TRUE(user.Messages().empty()) << user.Messages().front().text;
    }
}

TEST_F(ShopBatchRunner, ADescriptionTheBoxCannotReadIsRefused) {
    struct Case {
        std::string filter;
        std::string message;  // the start of the one message, the box named first
    };
    // Each bad description must give exactly one message, naming the box and column first.
    const Case cases[] = {
        // The number box writes ">= 20", never "> 20": it reads no such entry.
        {"Invoice.Total=> 20", "Filterbox for number: Total\r\n\"> 20\" is no filter description"},
        {"Invoice.Total=10 ; zehn", "Filterbox for number: Total\r\n\"zehn\" is no filter description"},
        // The date box would take the first date and pass over the rest.
        {"Invoice.InvoiceDate=between 01.01.18 and spring",
         "Filterbox for date: InvoiceDate\r\n\"between 01.01.18 and spring\" is no filter description this box "
         "can read: it would read \"01.01.18\"."},
        {"Invoice.InvoiceDate=01.01.18 ; 02.01.18 ; 03.01.18 ; 04.01.18 ; 05.01.18 ; 06.01.18 ; 07.01.18 ; "
         "08.01.18 ; 09.01.18 ; 10.01.18 ; 11.01.18 ; 12.01.18 ; 13.01.18 ; 14.01.18 ; 15.01.18 ; 16.01.18 ; "
         "17.01.18 ; 18.01.18 ; 19.01.18 ; 20.01.18 ; 21.01.18 ; 22.01.18 ; 23.01.18 ; 24.01.18 ; 25.01.18",
         "Filterbox for date: InvoiceDate\r\nThe box cannot hold every entry of"},
        {"Invoice.Total=ja", "Filterbox for number: Total\r\n\"ja\" is no filter description"},
        // Not one of the countries the box lists.
        {"Customer.Country='Brazil' ; 'Atlantis'",
         "Filterbox for selection: Country\r\n\"'Atlantis'\" is no filter description"},
        {"Nowhere.Total=5", "--filter Nowhere.Total=5: the database has no table \"Nowhere\"."},
        {"Invoice.Nothing=5", "--filter Invoice.Nothing=5: \"Nothing\" is no column"},
    };
    // English is chosen so the messages can be compared as English text.
    options.language = UiLanguage::English;
    for (const auto& c : cases) {
        user.Clear();
        options.filters = {FilterArgument(c.filter)};
        std::string output;
        EXPECT_EQ(Run(output), 1) << c.filter;
        EXPECT_TRUE(output.empty()) << output;
        ASSERT_EQ(user.Messages().size(), 1u) << c.filter;
        // Only the start of the message is compared, up to the length of the expected text.
        EXPECT_EQ(user.Messages().front().text.substr(0, c.message.size()), c.message) << c.filter;
    }
}

TEST_F(ShopBatchRunner, TheFilterIsTheOneThePanelWouldAdd) {
    // The filter is run through the command line first, printing its SQL without running the
    // query.
    options.filters = {FilterArgument("Invoice.InvoiceDate=between 01.01.18 and 31.03.18")};
    options.run = false;
    options.print_sql = true;
    std::string printed;
    ASSERT_EQ(Run(printed), 0);

    // The window: a double-click on the column, the range typed into the date box, apply.
    CFilterPanels panels(container, *database, false, UiLanguage::German, settings.path);
    // The same column opened in the panel must get the date box, the box the command line used.
    ASSERT_EQ(panels.OpenColumn(*designer, Table("Invoice"), "InvoiceDate"), FilterBoxKind::Date);
    ASSERT_TRUE(panels.DateBox().SetRangeMinimum(0, "01.01.18"));
    // The range goes into the first row of the date box.
    ASSERT_TRUE(panels.DateBox().SetRangeMaximum(0, "31.03.18"));
    ASSERT_TRUE(panels.Apply(*designer));
    const std::string sql = Sql();
    ASSERT_NE(sql.find("WHERE"), std::string::npos) << sql;
    // The printed SQL ends with a newline; from WHERE on, it must equal the panel's SQL.
    EXPECT_EQ(printed.substr(printed.find("WHERE")), sql.substr(sql.find("WHERE")) + "\n");

    // The panel shows the column as well; the command line only filters.
    options.print_sql = false;
    options.run = true;
    ASSERT_EQ(Run(printed), 0);
    // The header lists only the query's three columns, so the filtered InvoiceDate is not added to
    // the output.
    EXPECT_EQ(printed.substr(0, printed.find('\n')), "Invoice_InvoiceId\tCustomer_Country\tInvoice_Total");
}

}  // namespace
}  // namespace kavelo::test
