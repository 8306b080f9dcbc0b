#pragma once
// The chart export: a data script for the chart page (charts/chartTemplate.html)
// with one column series per number column and, for the grouped view, a
// drill-down data set per group row.
//
//   WriteChartScript(out, grid, {"Umsatz", "Region", "EUR"});
//   CreateChart(grid, {"Umsatz", "Region", "EUR"}, UiLanguage::German);

#include <filesystem>
#include <ostream>
#include <string>

#include "common/ui_language.h"
#include "common/write_control.h"
#include "results/quick_list.h"

namespace kavelo {

struct ChartTexts {
    std::string title;
    std::string x_caption;
    std::string y_caption;
};

// The most number columns one chart shows.
inline constexpr int kMaxChartSeries = 20;

// The script "chartData.js": setData(chart, seriesID) sets up the series and
// fills the top level ("x") or the drill-down set of a group row ("0_2_1").
// Texts are written as script strings (any character is safe); a value that is
// no number is written null.
void WriteChartScript(std::ostream& out, const CQuickList& grid, const ChartTexts& texts);

// The folder of the chart page and its data where the user may write; the
// page and its drawing library are copied there from the program folder when
// the program folder is read-only. Empty when it cannot be set up.
std::filesystem::path ChartFolder();

// Writes the data script "chartData.js" into ChartFolder(), whole or not at
// all. False with the reason in `error` (empty when `control` was cancelled).
bool WriteChartData(const CQuickList& grid, const ChartTexts& texts, UiLanguage language, std::string& error,
                    CWriteControl* control = nullptr);

// Opens the chart page with the data script in the browser.
bool OpenChartPage();

// The ribbon command at once: writes the data script and opens the chart page
// in the browser. A script that cannot be written is reported. False then.
bool CreateChart(const CQuickList& grid, const ChartTexts& texts, UiLanguage language);

}  // namespace kavelo
