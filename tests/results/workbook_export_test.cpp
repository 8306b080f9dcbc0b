// The workbook export, read back with openpyxl.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "results/workbook_export.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"

namespace kavelo {
namespace {

// Runs a Python check on the workbook; the script's assertion message tells what differs.
int CheckWithOpenpyxl(const test::CTempFolder& folder, const std::string& workbook, const std::string& checks) {
    // The script goes into the test's temporary folder and is rewritten for every check.
    const std::string script = folder.File("check.py");
    // The temporary stream is flushed and closed at the end of this statement, before the script
    // runs.
    std::ofstream(script) << "import openpyxl,sys\nwb=openpyxl.load_workbook(sys.argv[1])\n" << checks;
    // The workbook path reaches the script as its first argument. std::system gives 0 when Python
    // exits normally, which happens when every assertion held, so a failing check shows its
    // message in the test output.
    return std::system(("/usr/bin/python3 '" + script + "' '" + workbook + "'").c_str());
}

class Workbook : public ::testing::Test {
protected:
    // Four columns: a plain text column, a column of width zero, a number column without a
    // caption, and a date column.
    void SetUp() override {
        grid.AddColumn(-1, "Name", "", 100);
        // A column of width zero is hidden and left out of the workbook, so the sheet gets three
        // columns.
        grid.AddColumn(-1, "versteckt", "", 0);
        // The empty caption comes out as a generated header, "Spalte 2" in the check below.
        grid.AddColumn(-1, "", "double2", 60);
        grid.AddColumn(-1, "Tag", "dd.mm.yyyy", 80);
    }
    // Fills cells from the left and puts the item under `parent`, or at the top level when
    // `parent` is null. The appended item is returned so that it can serve as a parent.
    CQuickListItem* AddRow(std::initializer_list<std::string_view> texts, CQuickListItem* parent = nullptr) {
        auto item = grid.NewItem(0);
        size_t column = 0;
        for (const std::string_view text : texts) item->SetText(column++, text);
        return grid.AppendItem(parent, std::move(item));
    }

    test::CScriptedPrompt user;
    test::CTempFolder folder;
    CQuickList grid;
};

TEST_F(Workbook, KeepsValuesTypesHeaderAndFrozenRow) {
    // The number text becomes a number cell and the date text a real date, while the hidden
    // column's "x" is dropped.
    AddRow({"O'Brien", "x", "1234.5", "25.01.2018"});
    // Empty cells stay empty in the workbook, and a text that the date format cannot read stays
    // text.
    AddRow({"leer", "", "", "kein Datum"});
    const std::string path = folder.File("report.xlsx");
    std::string error;
    ASSERT_TRUE(WriteWorkbook(grid, path, {}, error)) << error;
    // Besides the values, the check covers the frozen header row, the number format taken from
    // double2, the header's italic font and fill, the body font and a minimum column width.
    EXPECT_EQ(CheckWithOpenpyxl(folder, path,
                                "import datetime\n"
                                "ws=wb['Tabelle1']\n"
                                "rows=[[c.value for c in r] for r in ws.iter_rows()]\n"
                                "assert rows[0]==['Name','Spalte 2','Tag'], rows\n"
                                "assert rows[1]==[\"O'Brien\",1234.5,datetime.datetime(2018,1,25)], rows\n"
                                "assert rows[2]==['leer',None,'kein Datum'], rows\n"
                                "assert ws.freeze_panes=='A2', ws.freeze_panes\n"
                                "assert ws['B2'].number_format=='#,##0.00', ws['B2'].number_format\n"
                                "assert ws['A1'].font.i and ws['A1'].fill.fgColor.rgb.endswith('FCFAB6')\n"
                                "assert ws['A2'].font.name=='Calibri'\n"
                                "assert ws.column_dimensions['A'].width>=9\n"),
              0);
}

// Only rows shown in the tree are written, and each child row gets one outline level below its
// group.
TEST_F(Workbook, WritesShownRowsOfTheTreeAsOutlineLevels) {
    grid.InitList(ListStyle::Tree, kResultGroupColour);
    CQuickListItem* open_group = AddRow({"Deutschland", "", "30", ""});
    AddRow({"Köln", "", "10", ""}, open_group);
    AddRow({"Bonn", "", "20", ""}, open_group);
    CQuickListItem* closed_group = AddRow({"Frankreich", "", "5", ""});
    AddRow({"Paris", "", "5", ""}, closed_group);
    // Only Deutschland is expanded. Frankreich stays closed, so Paris is not exported.
    grid.Expand(open_group);
    const std::string path = folder.File("tree.xlsx");
    std::string error;
    ASSERT_TRUE(WriteWorkbook(grid, path, {}, error)) << error;
    EXPECT_EQ(CheckWithOpenpyxl(folder, path,
                                "ws=wb.active\n"
                                "names=[r[0].value for r in ws.iter_rows(min_row=2)]\n"
                                "assert names==['Deutschland','Köln','Bonn','Frankreich'], names\n"
                                "levels=[ws.row_dimensions[i].outline_level for i in range(2,6)]\n"
                                "assert levels==[0,1,1,0], levels\n"),
              0);
}

// The file is picked through the scripted prompt. A name ending in .xls is written as .xlsx, and
// progress texts go to the callback.
TEST_F(Workbook, CommandAsksForTheFileAndWritesXlsxForAnXlsName) {
    AddRow({"a", "", "1", ""});
    user.QueueFileChoice(folder.File("bericht.xls"));
    std::vector<std::string> shown;
    const auto written = ExportToExcel(grid, false, UiLanguage::German, [&](const std::string& text) { shown.push_back(text); });
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, folder.Path() / "bericht.xlsx");
    EXPECT_TRUE(std::filesystem::exists(*written));
    // The first entry the prompt records is the save dialog, with its caption in the chosen
    // language.
    EXPECT_EQ(user.Messages().at(0).caption, "Excel in Datei speichern");
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "Starte Excel");
    EXPECT_EQ(shown.back(), "XLS speichern");

    // A cancelled file choice returns no path and shows nothing. The prompt is cleared first, so
    // any caption counted here comes from this call.
    user.QueueFileChoice(std::nullopt);  // cancelled: nothing written, nothing said
    user.Clear();
    EXPECT_FALSE(ExportToExcel(grid, false, UiLanguage::English));
    EXPECT_EQ(user.Captions().size(), 0u);
}

TEST_F(Workbook, AFailedWriteLeavesTheOldFileAndSaysWhy) {
    AddRow({"a", "", "1", ""});
    std::string error;
    // A target folder that does not exist makes the write fail with an error text.
    EXPECT_FALSE(WriteWorkbook(grid, folder.Path() / "missing folder" / "x.xlsx", {}, error));
    EXPECT_FALSE(error.empty());
    const auto existing = folder.Path() / "keep.xlsx";
    std::ofstream(existing) << "old";
    for (int i = 0; i < 1500; ++i) AddRow({"row", "", "1", ""});
    // The callback returns false when called, which stops the export, and WriteWorkbook then
    // returns false.
    EXPECT_FALSE(WriteWorkbook(grid, existing, [](double) { return false; }, error));  // cancelled
    std::ifstream in(existing);
    std::string content;
    in >> content;
    EXPECT_EQ(content, "old");
    // The folder holds only keep.xlsx: the cancelled write leaves no other file, and the failed
    // write made no folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

}  // namespace
}  // namespace kavelo
