// The CSV, XML, HTML and JSON exports of a grid, read back by real parsers.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "results/grid_export.h"
#include "results/grid_text_export.h"
#include "results/quick_list.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"

namespace kavelo {
namespace {

// Binary mode keeps CRLF line ends byte for byte for the exact comparisons.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A shell command's exit status; the tools are installed by scripts/setup.
int ExitStatus(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

class GridExport : public ::testing::Test {
protected:
    // The third column is hidden with width 0 and no caption; the others carry the formats double2
    // and dd.mm.yyyy.
    void SetUp() override {
        grid.AddColumn(-1, "Name", "", 100);
        grid.AddColumn(-1, "Betrag", "double2", 60);
        grid.AddColumn(-1, "", "", 0);  // hidden, no caption
        grid.AddColumn(-1, "Tag", "dd.mm.yyyy", 80);
    }

    // The appended row is kept in last so the next call can add a child to it.
    void AddRow(std::initializer_list<std::string_view> texts, CQuickListItem* parent = nullptr) {
        auto item = grid.NewItem(0);
        size_t column = 0;
        for (const std::string_view text : texts) item->SetText(column++, text);
        last = grid.AppendItem(parent, std::move(item));
    }

    // Every export goes to the same file, overwriting the one before; EXPECT rather than ASSERT
    // lets the test still read what was written.
    std::string Written(GridExportFormat format) {
        const std::string path = folder.File("export");
        std::string error;
        EXPECT_TRUE(WriteGridExport(grid, format, path, error)) << error;
        return ReadFile(path);
    }

    test::CScriptedPrompt user;
    test::CTempFolder folder;
    CQuickList grid;
    CQuickListItem* last = nullptr;
};

// Fields are separated by ; and rows end with CRLF; only a field holding ;, a quote or a line
// break is quoted, with quotes doubled. The hidden column is written too, its empty caption named
// by its 1-based position, and an empty last field leaves a trailing ;.
TEST_F(GridExport, CsvQuotesOnlyFieldsThatNeedItAndNamesEmptyCaptions) {
    AddRow({"Müller", "1234.5", "7", "25.01.2018"});
    AddRow({"a;b", "say \"hi\"", "line\r\nbreak", ""});
    EXPECT_EQ(Written(GridExportFormat::Csv),
              "Name;Betrag;Spalte 3;Tag\r\n"
              "Müller;1234.5;7;25.01.2018\r\n"
              "\"a;b\";\"say \"\"hi\"\"\";\"line\r\nbreak\";\r\n");
}

TEST_F(GridExport, XmlAndHtmlParseWithXmllintAndKeepMarkupCharactersAsText) {
    AddRow({"x<y & z", "2", "", "01.02.2018"});
    AddRow({"</td><script>", "3", "", ""});
    const std::string xml = Written(GridExportFormat::Xml);
    EXPECT_NE(xml.find("<field name=\"Name\">x&lt;y &amp; z</field>"), std::string::npos);
    EXPECT_EQ(ExitStatus("xmllint --noout '" + folder.File("export") + "'"), 0) << xml;

    const std::string html = Written(GridExportFormat::Html);
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(html.find("x&lt;y &amp; z"), std::string::npos);
    EXPECT_EQ(html.find("<script>"), std::string::npos);
    EXPECT_EQ(ExitStatus("xmllint --html --noout '" + folder.File("export") + "'"), 0) << html;
}

// Widths are shares of the visible total 240: 100/240 is 41.7, rounded to 42; 60/240 is 25; 80/240
// is 33.3, rounded to 33. Cells show the display text, so 1 under double2 appears as 1,00.
TEST_F(GridExport, HtmlShowsVisibleColumnsWithSharesAndOneStylePerColourAndAlignment) {
    for (int i = 0; i < 4; ++i) AddRow({"n", "1", "hidden", ""});
    const std::string html = Written(GridExportFormat::Html);
    // Visible widths 100, 60, 80 of 240: 42 %, 25 %, 33 %; the hidden column is left out.
    EXPECT_NE(html.find("<td class=h width=\"42%\">Name</td>"), std::string::npos);
    EXPECT_NE(html.find("<td class=h width=\"25%\">Betrag</td>"), std::string::npos);
    EXPECT_EQ(html.find("hidden"), std::string::npos);
    // Even rows white (lightened), odd rows the tint; left and right alignment: four styles.
    EXPECT_NE(html.find("td.c0 {background-color:#FFFFFF; text-align:left}"), std::string::npos);
    EXPECT_NE(html.find("td.c1 {background-color:#FFFFFF; text-align:right}"), std::string::npos);
    EXPECT_NE(html.find("td.c3 {background-color:#F4F4F4; text-align:right}"), std::string::npos);
    EXPECT_EQ(html.find("td.c4 "), std::string::npos);
    EXPECT_NE(html.find("<td class=c1>1,00</td>"), std::string::npos);  // display text
}

// JSON keeps numbers as numbers, turns a dd.mm.yyyy date into ISO form, keeps a text that is no
// date as text, leaves out the hidden column and nests child rows under children; the Python
// script exits nonzero on the first assert that fails.
TEST_F(GridExport, JsonReadsBackWithNumbersDatesNullsAndChildren) {
    grid.InitList(ListStyle::Tree, kResultGroupColour);
    AddRow({"Köln \"Mitte\"\\", "1234.5", "", "25.01.2018"});
    CQuickListItem* parent = last;
    AddRow({"tab\there\x01", "-2", "", "kein Datum"}, parent);
    const std::string json = Written(GridExportFormat::Json);
    const std::string script = folder.File("check.py");
    std::ofstream(script) << "import json,sys\n"
                             "d=json.load(open(sys.argv[1],encoding='utf-8'))\n"
                             "r=d[0]\n"
                             "assert r['Name']=='Köln \"Mitte\"\\\\', r\n"
                             "assert r['Betrag']==1234.5 and r['Tag']=='2018-01-25', r\n"
                             "c=r['children'][0]\n"
                             "assert c['Name']=='tab\\there\\x01' and c['Betrag']==-2 and c['Tag']=='kein Datum', c\n"
                             "assert 'Spalte 3' not in r\n";
    EXPECT_EQ(ExitStatus("/usr/bin/python3 '" + script + "' '" + folder.File("export") + "'"), 0) << json;
}

// Without rows the command returns false before any dialog. A grid whose rows have children is
// refused for CSV with a single error message.
TEST_F(GridExport, CommandRefusesCsvOfTheGroupedViewAndWritesNothingWithoutRows) {
    EXPECT_FALSE(ExportGridCommand(grid, GridExportFormat::Csv, UiLanguage::English));
    EXPECT_FALSE(ExportGridCommand(grid, GridExportFormat::Xml, UiLanguage::English));
    EXPECT_TRUE(user.Messages().empty());  // no rows: no dialog, no message

    AddRow({"Land"});
    AddRow({"Stadt"}, last);
    EXPECT_FALSE(ExportGridCommand(grid, GridExportFormat::Csv, UiLanguage::English));
    ASSERT_EQ(user.Messages().size(), 1u);
    EXPECT_EQ(user.Messages()[0].text, "CSV-export is only available in the list-view !");
    EXPECT_EQ(user.Messages()[0].caption, "Error");
}

// The queued file name answers the save dialog, whose caption follows the UI language. Writing
// into a folder that does not exist fails, and the message carries the system's error text for
// that case.
TEST_F(GridExport, CommandAsksWithTheProposedNameAndReportsAFailedWrite) {
    AddRow({"a", "1", "", ""});
    user.QueueFileChoice(folder.File("out.csv"));
    ASSERT_TRUE(ExportGridCommand(grid, GridExportFormat::Csv, UiLanguage::German));
    ASSERT_FALSE(user.Messages().empty());
    EXPECT_EQ(user.Messages()[0].kind, "save");
    EXPECT_EQ(user.Messages()[0].caption, "Dateinamen auswählen");
    EXPECT_NE(ReadFile(folder.File("out.csv")).find("a;1;;"), std::string::npos);

    user.Clear();
    user.QueueFileChoice(folder.File("no such folder/out.csv"));
    EXPECT_FALSE(ExportGridCommand(grid, GridExportFormat::Csv, UiLanguage::English));
    ASSERT_EQ(user.Captions().size(), 1u);
    EXPECT_EQ(user.Captions()[0], "Export failed");
    EXPECT_NE(user.Messages().back().text.find("No such file or directory"), std::string::npos);
}

TEST(ProposedExportName, CarriesTheDateWithTwoBlanksBeforeTheTime) {
    const std::string name = ProposedExportName(GridExportFormat::Csv);
    // "CSV 20180125  1430.CSV"
    ASSERT_EQ(name.size(), 22u) << name;
    EXPECT_EQ(name.substr(0, 4), "CSV ");
    EXPECT_EQ(name.substr(12, 2), "  ");
    EXPECT_EQ(name.substr(18), ".CSV");
}

}  // namespace
}  // namespace kavelo
