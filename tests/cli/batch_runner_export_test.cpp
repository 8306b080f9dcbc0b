// kavelo-run --export: the result grid of a run written with the window's
// writers, read back with real tools; failures end with status 1 and the reason.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "cli/batch_runner_fixture.h"
#include "cli/run_options.h"

namespace kavelo::test {
namespace {

// Reads the whole file in binary, so line endings and every other byte come back unchanged.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The first line a command prints, "failed" when it fails.
std::string FirstLine(const std::string& command, const std::string& scratch) {
    // A command that fails returns "failed: " followed by its output, so the mismatch message
    // shows the tool's reason.
    if (std::system((command + " > '" + scratch + "' 2>&1").c_str()) != 0) return "failed: " + ReadFile(scratch);
    const std::string text = ReadFile(scratch);
    // Without a newline, find returns npos and the whole text is returned.
    return text.substr(0, text.find('\n'));
}

TEST(RunOptions, ExportNeedsAFormatAndAFile) {
    // Each argument list must be refused with exactly this message.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--db", "x", "q", "--export", "csv"}, "--export needs --output FILE"},
        {{"--db", "x", "q", "--run", "--output", "a.csv"}, "--output needs --export"},
        {{"--db", "x", "q", "--export", "pdf", "--output", "a.pdf"}, "--export is csv, xml, html, json or xlsx, not \"pdf\""},
    };
    for (const auto& [arguments, expected] : cases) {
        std::string error;
        // Parsing returns an empty optional on failure and leaves the reason in error.
        EXPECT_FALSE(cli::ParseRunOptions(arguments, error).has_value());
        EXPECT_EQ(error, expected);
    }
    std::string error;
    const auto options = cli::ParseRunOptions({"--db", "x", "q", "--export", "xlsx", "--output", "b.xlsx"}, error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_EQ(options->export_format, cli::RunOptions::Export::Xlsx);
    EXPECT_EQ(options->output, "b.xlsx");
}

TEST_F(ShopBatchRunner, EachFormatWritesTheListOfTheRun) {
    const std::string scratch = folder.File("check.txt");
    struct Case {
        cli::RunOptions::Export format;
        const char* file;
        std::string check;     // a command run on the file
        std::string expected;  // its first line
    };
    const std::string python = "/usr/bin/python3 -c ";
    // The expected lines follow from 120 rows. CSV and HTML count one more line or tr each for the
    // header, giving 121. The workbook has 121 rows with the header frozen above A2, and 1.75 is
    // the first total in both JSON and C2.
    const Case cases[] = {
        {cli::RunOptions::Export::Csv, "list.csv", "wc -l <", "121"},
        {cli::RunOptions::Export::Xml, "list.xml", "xmllint --xpath 'count(/ROOT/row)'", "120"},
        {cli::RunOptions::Export::Html, "list.html", "xmllint --html --xpath 'count(//tr)'", "121"},
        {cli::RunOptions::Export::Json, "list.json",
         python + "'import json,sys; rows=json.load(open(sys.argv[1])); print(len(rows), rows[0][\"Invoice_Total\"])'",
         "120 1.75"},
        {cli::RunOptions::Export::Xlsx, "list.xlsx",
         python + "'import openpyxl,sys; ws=openpyxl.load_workbook(sys.argv[1])[\"Tabelle1\"]; "
                  "print(ws.max_row, ws[\"C2\"].value, ws.freeze_panes)'",
         "121 1.75 A2"},
    };
    // With run off, the export alone produces the file.
    options.run = false;
    for (const Case& c : cases) {
        options.export_format = c.format;
        options.output = folder.File(c.file);
        std::string output;
        // The last message is streamed only to explain a failure.
        ASSERT_EQ(Run(output), 0) << c.file << ": " << user.Messages().back().text;
        EXPECT_EQ(output, "") << "the rows go into the file, not to standard output";
        // The file is quoted for the shell and appended to each check command.
        EXPECT_EQ(FirstLine(c.check + " '" + options.output + "'", scratch), c.expected) << c.file;
    }
    EXPECT_TRUE(user.Messages().empty());
}

TEST_F(ShopBatchRunner, TheGroupedViewRefusesCsvButNotJson) {
    // Totals by country: the grouped view has group rows.
    designer->NewQuery(false);
    Main("Invoice");
    Show("Customer", "Country");
    Show("Invoice", "Total");
    SaveQuery("Invoice");
    options.view = cli::RunOptions::View::Grouped;
    options.export_format = cli::RunOptions::Export::Csv;
    options.output = folder.File("grouped.csv");
    std::string output;
    EXPECT_EQ(Run(output), 1);
    // A refused export creates no file at all.
    EXPECT_FALSE(std::filesystem::exists(options.output));
    ASSERT_FALSE(user.Messages().empty());
    EXPECT_EQ(user.Messages().back().text, "CSV-Export steht nur in der Listenansicht zur Verfügung !");
    EXPECT_EQ(user.Messages().back().caption, "kavelo-run");

    user.Clear();
    options.export_format = cli::RunOptions::Export::Json;
    options.output = folder.File("grouped.json");
    ASSERT_EQ(Run(output), 0);
    // JSON nests each group's rows under "children", so the grouped view can be exported.
    EXPECT_NE(ReadFile(options.output).find("\"children\""), std::string::npos);
}

TEST_F(ShopBatchRunner, AFileThatCannotBeWrittenFailsWithTheReason) {
    options.export_format = cli::RunOptions::Export::Html;
    options.output = folder.File("missing folder/list.html");
    std::string output;
    // A missing folder makes writing fail with status 1, and the one message carries the system's
    // reason text.
    EXPECT_EQ(Run(output), 1);
    ASSERT_FALSE(user.Messages().empty());
    EXPECT_NE(user.Messages().back().text.find("No such file or directory"), std::string::npos)
        << user.Messages().back().text;

}

}  // namespace
}  // namespace kavelo::test
