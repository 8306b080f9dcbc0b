// The chart data script, and the chart page drawing it in a real browser.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "common/program_folder.h"
#include "results/chart_export.h"
#include "support/temp_folder.h"

namespace kavelo {
namespace {

// Each test fills the grid through AddRow and reads back the script WriteChartScript writes for
// it.
class ChartScript : public ::testing::Test {
protected:
    // Texts fill columns from the first on, so a row with fewer texts leaves later cells unset;
    // with a parent the row becomes that row's child.
    CQuickListItem* AddRow(std::initializer_list<std::string_view> texts, CQuickListItem* parent = nullptr) {
        auto item = grid.NewItem(0);
        size_t column = 0;
        for (const std::string_view text : texts) item->SetText(column++, text);
        return grid.AppendItem(parent, std::move(item));
    }
    std::string Script(const ChartTexts& texts) {
        std::ostringstream out;
        WriteChartScript(out, grid, texts);
        return out.str();
    }

    CQuickList grid;
};

// The script defines setData(chart, seriesID): it passes the three chart texts to setChartInfos,
// adds one column series per number column and fills the set asked for; 'x' is the top level,
// whose categories c come from the first column and whose points pair c[i] with that row's number.
TEST_F(ChartScript, ListGivesOneSeriesPerNumberColumnAndTheTopLevelSet) {
    grid.AddColumn(-1, "Region", "", 80);
    grid.AddColumn(-1, "Amount", "number", 80);
    AddRow({"North", "10"});
    AddRow({"South", "20"});
    EXPECT_EQ(Script({"Sales", "Region", "EUR"}),
              "var colors = [ '#2f7ed8', '#0d233a', '#8bbc21', '#910000', '#1aadce', '#492970','#f28f43', "
              "'#77a1e5', '#c42525', '#a6c96a' ];\r\n"
              "\r\nfunction setData(chart, seriesID)\r\n{\r\n"
              "\tsetChartInfos(\"Sales\",\"Region\",\"EUR\");\r\n\r\n"
              "\tchart.addSeries( {type:'column',name:'Amount',color:colors[0]} );\r\n\r\n"
              "\tif (seriesID=='x') {\r\n\t\tvar c=['North','South'];\r\n"
              "\t\tchart.xAxis[0].setCategories(c);\r\n"
              "\t\tchart.series[0].setData([[c[0],10],[c[1],20]]);\r\n\t}\r\n}\r\n");
}

// Quote, double quote and backslash get a backslash, </ becomes <\/ so a text cannot end an HTML
// script element, and a line break is written as \x0a. A value that is empty or not a number is
// written as null.
TEST_F(ChartScript, TextsCannotBreakTheScriptAndEmptyValuesAreNull) {
    grid.AddColumn(-1, "Kunde", "", 80);
    grid.AddColumn(-1, "Betrag's", "double2", 80);
    AddRow({"O'Neil \"\\ </script>", ""});
    AddRow({"Zoë", "1); alert(1"});
    const std::string script = Script({"O'Neil", "x\"y", "line\nbreak"});
    EXPECT_NE(script.find("setChartInfos(\"O\\'Neil\",\"x\\\"y\",\"line\\x0abreak\");"), std::string::npos) << script;
    EXPECT_NE(script.find("name:'Betrag\\'s'"), std::string::npos);
    EXPECT_NE(script.find("var c=['O\\'Neil \\\"\\\\ <\\/script>','Zoë'];"), std::string::npos) << script;
    EXPECT_NE(script.find("setData([[c[0],null],[c[1],null]]);"), std::string::npos) << script;
}

// The first column gives the categories even though it is a number column; of the 22 after it only
// n0 to n19 become series.
TEST_F(ChartScript, ChartsAtMostTwentyNumberColumnsFromTheSecondOn) {
    grid.AddColumn(-1, "first", "number", 40);  // the category column is never a series
    for (int i = 0; i < 22; ++i) grid.AddColumn(-1, "n" + std::to_string(i), "number", 40);
    AddRow({"a"});
    const std::string script = Script({});
    EXPECT_NE(script.find("name:'n19'"), std::string::npos);
    EXPECT_EQ(script.find("name:'n20'"), std::string::npos);
    EXPECT_EQ(script.find("name:'first'"), std::string::npos);
}

// Each group row with children gets its own set keyed by its path: DE, the second top row, is
// '0_1' and Köln, its first child, '0_1_0'. Deeper sets come before their parents and the top
// level 'x' last, and a group's set ends with return 1.
TEST_F(ChartScript, GroupRowsGetDrillDownSetsChildrenFirst) {
    grid.InitList(ListStyle::Tree, kResultGroupColour);
    grid.AddColumn(-1, "Land", "", 80);
    grid.AddColumn(-1, "Ort", "", 80);
    grid.AddColumn(-1, "Umsatz", "number", 80);
    AddRow({"A", "", "1"});
    CQuickListItem* de = AddRow({"DE", "", "30"});
    CQuickListItem* koeln = AddRow({"", "Köln", "10"}, de);
    AddRow({"", "", "4"}, koeln);
    AddRow({"", "Bonn", "20"}, de);
    const std::string script = Script({});
    const size_t inner = script.find("if (seriesID=='0_1_0') {");
    const size_t outer = script.find("if (seriesID=='0_1') {\r\n\t\tvar c=['Köln','Bonn'];");
    const size_t top = script.find("if (seriesID=='x') {\r\n\t\tvar c=['A','DE'];");
    ASSERT_NE(inner, std::string::npos) << script;
    ASSERT_NE(outer, std::string::npos) << script;
    ASSERT_NE(top, std::string::npos) << script;
    EXPECT_LT(inner, outer);
    EXPECT_LT(outer, top);
    EXPECT_NE(script.find("chart.series[0].setData([[c[0],10],[c[1],20]]);\r\n\t\treturn 1;"), std::string::npos);
}

// The page in headless Chromium: it draws the top level, and a click on the
// second column drills into that group's set.
TEST_F(ChartScript, PageDrawsAndDrillsDownInChromium) {
    const char* browser = "/usr/bin/chromium";
    // Without the browser the test is skipped, not failed.
    if (!std::filesystem::exists(browser)) GTEST_SKIP() << "Chromium is not installed (scripts/setup installs it)";
    grid.InitList(ListStyle::Tree, kResultGroupColour);
    grid.AddColumn(-1, "Land", "", 80);
    grid.AddColumn(-1, "Ort", "", 80);
    grid.AddColumn(-1, "Umsatz", "number", 80);
    AddRow({"FR", "", "5"});
    CQuickListItem* de = AddRow({"DE", "", "30"});
    AddRow({"", "Köln", "10"}, de);
    AddRow({"", "Bonn", "20"}, de);

    test::CTempFolder folder;
    // The page and its chart library come from the program's charts folder; the template loads the
    // data script named in its dataFile parameter.
    for (const char* name : {"chartTemplate.html", "chart.min.js"}) {
        std::filesystem::copy_file(ProgramFolder() / "charts" / name, folder.Path() / name);
    }
    std::ofstream(folder.File("chartData.js")) << Script({"Umsatz", "Land", "EUR"});
    // A wrapper page clicks the second column inside the chart page and reports what it then shows.
    std::ofstream(folder.File("drill.html"))
        << "<html><body><div id=result>waiting</div>"
           "<iframe id=f style='width:800px;height:500px' src='chartTemplate.html?dataFile=chartData.js'></iframe>"
           "<script>\n"
           "function poll(){var w=document.getElementById('f').contentWindow;\n"
           " if(!w||!w.kaveloReady){setTimeout(poll,50);return;}\n"
           " var top=w.kaveloChart.data.labels.join(',');\n"
           " var bar=w.kaveloChart.getDatasetMeta(0).data[1];\n"
           " var canvas=w.document.getElementById('chart');var r=canvas.getBoundingClientRect();\n"
           " var e=new w.MouseEvent('click',{clientX:r.left+bar.x,clientY:r.top+bar.y+2,bubbles:true});\n"
           " canvas.dispatchEvent(e);\n"
           " setTimeout(function(){document.getElementById('result').textContent='top='+top+' drill='+\n"
           "  w.kaveloChart.data.labels.join(',')+' values='+w.kaveloChart.data.datasets[0].data.join(',');},200);}\n"
           "poll();\n</script></body></html>";
    // --allow-file-access-from-files lets the file pages reach each other and the data script,
    // --virtual-time-budget lets the 50 ms polls and the 200 ms wait run before --dump-dom prints
    // the page, and the profile lives in the temporary folder.
    const std::string flags =
        " --headless --no-sandbox --disable-gpu --no-first-run --disable-background-networking"
        " --disable-component-update --disable-sync --allow-file-access-from-files --virtual-time-budget=10000"
        " --user-data-dir='" + folder.File("profile") + "'";
    const std::string dump = folder.File("dom.txt");
    ASSERT_EQ(std::system((std::string(browser) + flags + " --dump-dom 'file://" + folder.File("drill.html") +
                           "' >'" + dump + "' 2>/dev/null").c_str()),
              0);
    std::ifstream in(dump);
    std::ostringstream dom;
    dom << in.rdbuf();
    // Before the click the labels are the top rows FR and DE; after a click on DE's bar they are
    // its children with their amounts.
    EXPECT_NE(dom.str().find("top=FR,DE drill=Köln,Bonn values=10,20"), std::string::npos) << dom.str();

    // A picture of the page for people to look at.
    const std::filesystem::path shots = std::filesystem::path(KAVELO_BUILD_DIR) / "screenshots";
    std::filesystem::create_directories(shots);
    // The exit status is not checked, so a failed screenshot does not fail the test.
    std::system((std::string(browser) + flags + " --window-size=900,600 --screenshot='" +
                 (shots / "chart_page.png").string() + "' 'file://" + folder.File("chartTemplate.html") +
                 "?dataFile=chartData.js' >/dev/null 2>&1").c_str());
}

}  // namespace
}  // namespace kavelo
