#include "cli/run_options.h"

#include <charconv>

namespace kavelo::cli {

const char* RunUsage() {
    return "Usage: kavelo-run --db FILE [--settings FILE] [--connection-id N] [--lang de|en] [--left-join]\n"
           "                  [--print portable|sql] [--run] QUERY.kavelo\n"
           "\n"
           "Opens the SQLite database FILE with its metadata, loads the saved query and\n"
           "prints its statement or runs it.\n"
           "\n"
           "  --db FILE            the SQLite database to query\n"
           "  --settings FILE      the settings database (default: Kavelo Settings.settings\n"
           "                       in the program folder)\n"
           "  --connection-id N    the connection's key in the settings (default -1)\n"
           "  --lang de|en         interface language of the query (default de)\n"
           "  --left-join          join with LEFT JOIN instead of INNER JOIN\n"
           "  --print portable     print the statement in Kavelo's portable notation\n"
           "  --print sql          print the statement that runs\n"
           "  --run                run the statement: a header line of column names, then\n"
           "                       one tab-separated line per row\n"
           "  --help               show this text\n"
           "\n"
           "Messages go to standard error as \"caption: text\". Exit status: 0 success,\n"
           "1 the query or the database failed, 2 wrong usage.\n";
}

std::optional<RunOptions> ParseRunOptions(const std::vector<std::string>& arguments, std::string& error) {
    RunOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const auto value = [&]() -> const std::string* {
            if (i + 1 >= arguments.size()) {
                error = argument + " needs a value";
                return nullptr;
            }
            return &arguments[++i];
        };
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--db") {
            const std::string* text = value();
            if (!text) return std::nullopt;
            options.database = *text;
        } else if (argument == "--settings") {
            const std::string* text = value();
            if (!text) return std::nullopt;
            options.settings = *text;
        } else if (argument == "--connection-id") {
            const std::string* text = value();
            if (!text) return std::nullopt;
            const auto [end, result] = std::from_chars(text->data(), text->data() + text->size(), options.connection_id);
            if (result != std::errc() || end != text->data() + text->size()) {
                error = "--connection-id needs a whole number, not \"" + *text + "\"";
                return std::nullopt;
            }
        } else if (argument == "--lang") {
            const std::string* text = value();
            if (!text) return std::nullopt;
            if (*text != "de" && *text != "en") {
                error = "--lang is de or en, not \"" + *text + "\"";
                return std::nullopt;
            }
            options.language = *text == "en" ? UiLanguage::English : UiLanguage::German;
        } else if (argument == "--left-join") {
            options.left_join = true;
        } else if (argument == "--print") {
            const std::string* text = value();
            if (!text) return std::nullopt;
            if (*text == "portable") {
                options.print_portable = true;
            } else if (*text == "sql") {
                options.print_sql = true;
            } else {
                error = "--print is portable or sql, not \"" + *text + "\"";
                return std::nullopt;
            }
        } else if (argument == "--run") {
            options.run = true;
        } else if (argument.starts_with("--")) {
            error = "unknown option " + argument;
            return std::nullopt;
        } else if (options.query_file.empty()) {
            options.query_file = argument;
        } else {
            error = "only one query file, not also \"" + argument + "\"";
            return std::nullopt;
        }
    }
    if (options.help) return options;
    if (options.database.empty()) error = "--db FILE is missing";
    else if (options.query_file.empty()) error = "the query file is missing";
    else if (!options.print_portable && !options.print_sql && !options.run) error = "nothing to do: give --print or --run";
    if (!error.empty()) return std::nullopt;
    return options;
}

}  // namespace kavelo::cli
