#pragma once
// The command line of kavelo-run, the batch runner.

#include <optional>
#include <string>
#include <vector>

#include "cli/command_line_filter.h"
#include "common/ui_language.h"

namespace kavelo::cli {

struct RunOptions {
    std::string database;
    std::string settings;  // empty: the program folder's settings file
    // Nothing: the database's own ID (app/connection_identity.h).
    std::optional<int> connection_id;
    UiLanguage language = UiLanguage::German;
    bool left_join = false;
    bool print_portable = false;
    bool print_sql = false;
    bool run = false;
    bool help = false;
    enum class View { List, Grouped, Pivot } view = View::List;
    std::string pivot_column;
    std::string pivot_number;  // a column name, or "count"
    bool percent = false;
    enum class Format { Tsv, Table } format = Format::Tsv;
    // --export: the result grid written as a file instead of printed.
    enum class Export { None, Csv, Xml, Html, Json, Xlsx } export_format = Export::None;
    std::string output;  // --output FILE
    std::string query_file;
    std::vector<FilterOption> filters;  // --filter, in the order given
};

// The options, or nothing with `error` saying what is wrong.
std::optional<RunOptions> ParseRunOptions(const std::vector<std::string>& arguments, std::string& error);

// The text of --help.
const char* RunUsage();

}  // namespace kavelo::cli
