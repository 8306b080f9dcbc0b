/*
 * Describes and parses kavelo-run's command line. RunUsage returns the whole help text as one
 * literal. ParseRunOptions walks the arguments once, filling RunOptions field by field, then
 * checks the combinations that depend on more than one option. Any parse error stops at once with
 * a message in `error` and no options, which main turns into exit status 2 followed by the usage
 * text.
 */
#include "cli/run_options.h"

#include <charconv>

namespace kavelo::cli {

// One static literal, so the pointer stays valid for the whole program; the text is English
// whatever --lang says.
const char* RunUsage() {
    return "Usage: kavelo-run --db FILE [--settings FILE] [--connection-id N] [--lang de|en] [--left-join]\n"
           "                  [--filter TABLE.COLUMN=DESCRIPTION]... [--print portable|sql] [--run]\n"
           "                  [--view list|grouped|pivot] [--pivot-column NAME]\n"
           "                  [--pivot-number NAME|count] [--percent] [--format tsv|table]\n"
           "                  [--export csv|xml|html|json|xlsx --output FILE] QUERY.kavelo\n"
           "\n"
           "Opens the SQLite database FILE with its metadata, loads the saved query and\n"
           "prints its statement or runs it.\n"
           "\n"
           "  --db FILE            the SQLite database to query\n"
           "  --settings FILE      the settings database (default: Kavelo Settings.settings\n"
           "                       in the program folder, or, installed, the user's copy in\n"
           "                       $XDG_DATA_HOME/kavelo); created as the window creates it\n"
           "                       when missing\n"
           "  --connection-id N    the key of the connection's rows in the settings (default:\n"
           "                       the database's own: -1 and -2 for the demonstration\n"
           "                       databases, else the ID of its row in the connections used\n"
           "                       before, created on first use)\n"
           "  --lang de|en         interface language of the query and the messages\n"
           "                       (default de)\n"
           "  --filter TABLE.COLUMN=DESCRIPTION\n"
           "                       adds a filter row as the filter panel would: the box the\n"
           "                       column gets reads DESCRIPTION as it reads its own, e.g.\n"
           "                       \"Orders.OrderDate=between 01.01.18 and 31.03.18\",\n"
           "                       \"Artikel.Preis=>= 20\", \"Customer.Country='Brazil' ; 'Canada'\";\n"
           "                       repeatable; a description the box cannot read fails\n"
           "  --left-join          join with LEFT JOIN instead of INNER JOIN\n"
           "  --print portable     print the statement in Kavelo's portable notation\n"
           "  --print sql          print the statement that runs\n"
           "  --run                run the query and print what the result grid shows: a\n"
           "                       header line of column names, then one line per row\n"
           "  --view list          the rows as a list (default)\n"
           "  --view grouped       the rows as a grouped tree, indented two blanks a level,\n"
           "                       with the row count of each group\n"
           "  --view pivot         a cross table; needs --pivot-column\n"
           "  --pivot-column NAME  the column whose values become columns\n"
           "  --pivot-number NAME  the number summed in each cell; count counts rows\n"
           "                       (default: the query's first number column)\n"
           "  --percent            pivot cells as percentages of the row total\n"
           "  --format tsv|table   tab-separated lines (default) or aligned columns\n"
           "  --export FORMAT      run the query and write what the result grid shows in the\n"
           "                       chosen view to --output instead of printing it, as the\n"
           "                       window's export does: csv (the list view only), xml,\n"
           "                       html, json or xlsx; written whole or not at all\n"
           "  --output FILE        the file --export writes (replaced when it exists)\n"
           "  --help               show this text\n"
           "\n"
           "The result caption (rows and seconds) and messages go to standard error,\n"
           "the messages as \"caption: text\". Exit status: 0 success,\n"
           "1 the query file, a --filter, the query, the database or the export failed\n"
           "(the reason on standard error), 2 wrong usage.\n";
}

// Options may come in any order, and all but the query file may repeat. A later value replaces an
// earlier one, while --filter appends and --print sets one flag per use, so "--print sql --print
// portable" asks for both.
std::optional<RunOptions> ParseRunOptions(const std::vector<std::string>& arguments, std::string& error) {
    RunOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Takes the next argument as this option's value and advances i past it, so the loop does
        // not read it again as an option. At the end of the list it sets `error` and gives null. A
        // value is taken as it stands even when it starts with "--": "--db --run" makes "--run"
        // the database path.
        const auto value = [&]() -> const std::string* {
            if (i + 1 >= arguments.size()) {
                error = argument + " needs a value";
                return nullptr;
            }
            return &arguments[++i];
        };
        // --help only sets a flag and parsing goes on, so a later unknown option still fails.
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
            int id = 0;
            // from_chars accepts a leading minus, as the demonstration IDs -1 and -2 need, but no
            // plus sign or leading blanks. The end check refuses trailing text, so "12x" fails
            // while "-2" gives -2. Values out of int range fail as well.
            const auto [end, result] = std::from_chars(text->data(), text->data() + text->size(), id);
            if (result != std::errc() || end != text->data() + text->size()) {
                error = "--connection-id needs a whole number, not \"" + *text + "\"";
                return std::nullopt;
            }
            options.connection_id = id;
        } else if (argument == "--filter") {
            const std::string* text = value();
            if (!text) return std::nullopt;
            // ParseFilterOption writes its own message into `error`.
            std::optional<FilterOption> filter = ParseFilterOption(*text, error);
            if (!filter) return std::nullopt;
            options.filters.push_back(std::move(*filter));
        } else if (argument == "--lang") {
            const std::string* text = value();
            if (!text) return std::nullopt;
            if (*text != "de" && *text != "en") {
                error = "--lang is de or en, not \"" + *text + "\"";
                return std::nullopt;
            }
            // German stays the default; only "en" switches the language.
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
        } else if (argument == "--view") {
            const std::string* text = value();
            if (!text) return std::nullopt;
            if (*text == "list") {
                options.view = RunOptions::View::List;
            } else if (*text == "grouped") {
                options.view = RunOptions::View::Grouped;
            } else if (*text == "pivot") {
                options.view = RunOptions::View::Pivot;
            } else {
                error = "--view is list, grouped or pivot, not \"" + *text + "\"";
                return std::nullopt;
            }
        } else if (argument == "--pivot-column") {
            const std::string* text = value();
            if (!text) return std::nullopt;
            options.pivot_column = *text;
        } else if (argument == "--pivot-number") {
            const std::string* text = value();
            if (!text) return std::nullopt;
            options.pivot_number = *text;
        } else if (argument == "--percent") {
            options.percent = true;
        } else if (argument == "--format") {
            const std::string* text = value();
            if (!text) return std::nullopt;
            if (*text == "tsv") {
                options.format = RunOptions::Format::Tsv;
            } else if (*text == "table") {
                options.format = RunOptions::Format::Table;
            } else {
                error = "--format is tsv or table, not \"" + *text + "\"";
                return std::nullopt;
            }
        } else if (argument == "--export") {
            const std::string* text = value();
            if (!text) return std::nullopt;
            using enum RunOptions::Export;
            // Names are matched exactly and case-sensitively, so "CSV" is refused.
            const std::pair<const char*, RunOptions::Export> formats[] = {
                {"csv", Csv}, {"xml", Xml}, {"html", Html}, {"json", Json}, {"xlsx", Xlsx}};
            // Reset before matching, so an unmatched later --export is caught even after an
            // earlier valid one; the last --export given wins.
            options.export_format = None;
            for (const auto& [name, format] : formats) {
                if (*text == name) options.export_format = format;
            }
            if (options.export_format == None) {
                error = "--export is csv, xml, html, json or xlsx, not \"" + *text + "\"";
                return std::nullopt;
            }
        } else if (argument == "--output") {
            const std::string* text = value();
            if (!text) return std::nullopt;
            options.output = *text;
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
    // With --help no other requirement applies, so "kavelo-run --help" alone succeeds.
    if (options.help) return options;
    // The checks run in order and only the first failure is reported: with neither --db nor a
    // query file, the message names --db.
    if (options.database.empty()) error = "--db FILE is missing";
    else if (options.query_file.empty()) error = "the query file is missing";
    else if (options.export_format != RunOptions::Export::None && options.output.empty()) error = "--export needs --output FILE";
    else if (options.export_format == RunOptions::Export::None && !options.output.empty()) error = "--output needs --export";
    else if (!options.print_portable && !options.print_sql && !options.run && options.export_format == RunOptions::Export::None) {
        error = "nothing to do: give --print, --run or --export";
    }
    else if (options.view == RunOptions::View::Pivot && options.pivot_column.empty()) error = "--view pivot needs --pivot-column";
    // Testing `error` here covers every check above. It is still empty on reaching this line,
    // because each earlier error returned at once.
    if (!error.empty()) return std::nullopt;
    return options;
}

}  // namespace kavelo::cli
