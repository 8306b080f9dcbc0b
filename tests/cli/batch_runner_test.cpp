// kavelo-run: options, and a saved query printed and run on a real database.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "cli/batch_runner_fixture.h"
#include "cli/run_options.h"
#include "common/program_folder.h"

namespace kavelo::test {
namespace {

// Each bad command line must give no options and exactly the listed message. This covers missing
// pieces, options without a value, invalid values, an unknown option and a second query file.
TEST(RunOptions, WrongUsageIsNamed) {
    struct Case {
        std::vector<std::string> arguments;
        const char* error;
    };
    const Case cases[] = {
        {{"q.kavelo", "--run"}, "--db FILE is missing"},
        {{"--db", "x.db3", "--run"}, "the query file is missing"},
        {{"--db", "x.db3", "q.kavelo"}, "nothing to do: give --print, --run or --export"},
        {{"--db"}, "--db needs a value"},
        {{"--db", "x", "--lang", "fr", "q", "--run"}, "--lang is de or en, not \"fr\""},
        {{"--db", "x", "--connection-id", "-2x", "q", "--run"}, "--connection-id needs a whole number, not \"-2x\""},
        {{"--db", "x", "--print", "xml", "q"}, "--print is portable or sql, not \"xml\""},
        {{"--db", "x", "--frobnicate", "q"}, "unknown option --frobnicate"},
        {{"--db", "x", "a.kavelo", "b.kavelo", "--run"}, "only one query file, not also \"b.kavelo\""},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(cli::ParseRunOptions(c.arguments, error).has_value());
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    // A full valid line: options in any order, "--print" given twice to turn on both printers, and
    // "-2" accepted as a whole number even though it starts with a dash.
    const auto options = cli::ParseRunOptions(
        {"--db", "x.db3", "--settings", "s", "--connection-id", "-2", "--lang", "en", "--left-join", "--print", "sql",
         "--print", "portable", "--run", "q.kavelo"},
        error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_EQ(options->connection_id, -2);
    EXPECT_EQ(options->language, UiLanguage::English);
    EXPECT_TRUE(options->left_join && options->print_sql && options->print_portable && options->run);
    // "--help" alone must parse, without "--db", a query file or an action.
    EXPECT_TRUE(cli::ParseRunOptions({"--help"}, error)->help);
}

class BatchRunner : public BatchRunnerFixture {
protected:
    // Skips when the shared Chinook database is absent. The saved query shows each country with
    // its summed invoice totals, formatted as "#.###,00", filtered to Brazil and Canada.
    void SetUp() override {
        KAVELO_SKIP_WITHOUT_SHARED_DATA("Chinook_Sqlite.sqlite");
        Open(SharedDataFile("Chinook_Sqlite.sqlite"));
        Main("Customer");
        Show("Customer", "Country");
        Show("Invoice", "Total", "Summe", "#.###,00");
        Filter("Customer", "Country", "= Brazil / Canada", "~fieldname~ IN ('Brazil', 'Canada')");
        SaveQuery("Customer");
    }
};

// The statement is printed first, then the rows as tab-separated text under a header of column
// aliases. The totals keep the query's German number format.
TEST_F(BatchRunner, PrintsAndRunsTheSavedQuery) {
    options.print_sql = true;
    options.run = true;
    std::string output;
    ASSERT_EQ(Run(output), 0);
    const std::string sql = Sql();
    EXPECT_EQ(output, sql + "\n" +
                          "Customer_Country\tInvoice_Total_Summe\n"
                          "Brazil\t190,10\n"
                          "Canada\t303,96\n");
    EXPECT_TRUE(user.Messages().empty());

    options.print_sql = false;
    options.run = false;
    options.print_portable = true;
    ASSERT_EQ(Run(output), 0);
    // The portable form must start with this select clause; rfind from position 0 checks only a
    // prefix.
    EXPECT_EQ(output.rfind("CSELECT Customer.Country AS Customer_Country", 0), 0u) << output;
}

TEST_F(BatchRunner, GroupedAndPivotViews) {
    // Countries and their cities, the invoice totals by year as a cross table.
    ASSERT_TRUE(designer->NewQuery(false));
    Main("Customer");
    Show("Customer", "Country");
    Show("Customer", "City");
    // The invoice date is shown by year, which gives the year columns for the pivot below.
    Show("Invoice", "InvoiceDate", "", "yyyy");
    Show("Invoice", "Total", "Summe");
    SaveQuery("Customer");
    options.run = true;
    options.view = cli::RunOptions::View::Grouped;
    std::string output;
    ASSERT_EQ(Run(output), 0);
    // The grouped view adds a row-count column named in German, since the query was saved with the
    // German UI language.
    EXPECT_NE(output.find("\tZeilenanzahl\n"), std::string::npos) << output;
    EXPECT_NE(output.find("\nBrazil\t"), std::string::npos) << output;
    // Each deeper group level is indented by two spaces.
    EXPECT_NE(output.find("\n  Brazil\tSão Paulo\t"), std::string::npos) << output;  // a level deeper

    options.view = cli::RunOptions::View::Pivot;
    // The column is given in lower case, so the lookup must not depend on letter case.
    options.pivot_column = "invoice_invoicedate_yyyy";
    options.pivot_number = "count";
    options.format = cli::RunOptions::Format::Table;
    ASSERT_EQ(Run(output), 0) << user.Messages().back().text;
    const std::string header = output.substr(0, output.find('\n'));
    EXPECT_NE(header.find("Gesamt"), std::string::npos) << output;
    EXPECT_NE(header.find("2021"), std::string::npos) << output;

    // An unknown pivot column ends with status 1, and the message mentions CUSTOMER_COUNTRY, one
    // of the query's columns.
    options.pivot_column = "Nothing";
    EXPECT_EQ(Run(output), 1);
    EXPECT_NE(user.Messages().back().text.find("CUSTOMER_COUNTRY"), std::string::npos);
}

// Each kind of failure ends with status 1: a database file that does not exist, a query file that
// is not XML, and a query whose main table the database lacks. None of them may print partial
// output.
TEST_F(BatchRunner, FailuresExitWithOne) {
    options.run = true;
    std::string output;
    options.database = folder.File("missing.db3");
    EXPECT_EQ(Run(output), 1);
    // Messages from the batch program carry its own name as caption.
    EXPECT_EQ(user.Captions().back(), "kavelo-run");

    options.database = folder.File("target.db3");
    std::ofstream(folder.File("broken.kavelo")) << "no xml at all";
    options.query_file = folder.File("broken.kavelo");
    EXPECT_EQ(Run(output), 1);

    std::ofstream(folder.File("other.kavelo")) << "<ROOT><maintableSub>Nowhere</maintableSub></ROOT>";
    options.query_file = folder.File("other.kavelo");
    EXPECT_EQ(Run(output), 1);
    EXPECT_NE(user.Messages().back().text.find("Nowhere"), std::string::npos);
    EXPECT_TRUE(output.empty());
}

// Runs the built program itself. "--help" exits with 0, while a usage error exits with 2, which
// keeps it apart from the status 1 of a failed run.
TEST(KaveloRunProgram, ExitStatusForHelpAndWrongUsage) {
    const std::string program = (ProgramFolder() / "kavelo-run").string();
    EXPECT_EQ(std::system(("'" + program + "' --help > /dev/null").c_str()), 0);
    // std::system returns a wait status, so WEXITSTATUS is needed to get the exit code.
    EXPECT_EQ(WEXITSTATUS(std::system(("'" + program + "' --run 2> /dev/null").c_str())), 2);
}

}  // namespace
}  // namespace kavelo::test
