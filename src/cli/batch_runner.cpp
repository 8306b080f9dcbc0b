/*
 * Runs one saved query from the command line. RunBatch checks the database and settings files,
 * opens the database and loads its metadata into a work container. It then loads the query file
 * into a designer on top of that container, adds each --filter row and builds the statement. It
 * prints the portable form or the SQL when asked. With --run or --export it either streams a plain
 * list row by row or runs the query into a result grid for the other views, the aligned table or
 * an export. Each failure is reported through the prompt and ends the run with exit status 1.
 */
#include "cli/batch_runner.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>

#include "app/connection_identity.h"
#include "cli/command_line_filter.h"
#include "cli/grid_file_export.h"
#include "cli/grid_printer.h"
#include "common/format.h"
#include "common/program_folder.h"
#include "common/text.h"
#include "common/user_prompt.h"
#include "db/sqlite_database.h"
#include "model/settings_database.h"
#include "model/sql_dialect.h"
#include "model/work_container.h"
#include "query/build_and_translate.h"
#include "query/portable_statement.h"
#include "query/query_designer.h"
#include "query/query_execution.h"
#include "saved/query_file.h"

namespace kavelo::cli {
namespace {

// The caption every message of this file carries; the usage text says messages reach standard
// error as caption and text.
constexpr const char* kCaption = "kavelo-run";

namespace fs = std::filesystem;

// One message of kavelo-run's own, in the language of --lang, filled with `arguments`.
template <typename... Arguments>
void Say(UiLanguage language, const char* english, const char* german, const Arguments&... arguments) {
    // Each argument must have c_str(): the std::string values are handed over as C strings, one
    // for each %s of the chosen text, in order.
    Prompt().Error(FormatText(ByLanguage(language, english, german), arguments.c_str()...), kCaption);
}

// The settings file as the window has it: created with its tables when
// missing. Checked once here, so that a file that cannot serve says so once,
// not at every read of the metadata.
bool PrepareSettings(const std::string& path, UiLanguage language) {
    // The existence checks and the messages below use the resolved path.
    const fs::path file = ResolveProgramPath(path);
    std::error_code error;
    // A bare file name has no parent path, so the current folder is checked in its place rather
    // than an empty path.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    // Only a missing file in a missing folder is refused here; an existing file skips the folder
    // check. The error codes keep both checks from throwing, and a check that fails counts as
    // false.
    if (!fs::exists(file, error) && !fs::is_directory(folder, error)) {
        Say(language, "The settings file %s cannot be created: the folder %s does not exist.",
            "Die Einstellungsdatei %s kann nicht angelegt werden: Das Verzeichnis %s existiert nicht.",
            file.string(), folder.string());
        return false;
    }
    // No message is added here when creation fails.
    if (!CSettingsDatabase::CreateIfMissing(path)) return false;
    CDBSQLite::CDatabase settings(path, true);
    if (!settings.IsOpen()) return false;  // the database layer has said why
    // A file with the tables passes, whether just created or kept from earlier runs.
    if (CSettingsDatabase::HasSettingsTables(settings)) return true;
    // Another kind of database: not a file to add settings tables to.
    Say(language, "The file %s is no Kavelo settings file: it lacks the settings tables.",
        "Die Datei %s ist keine Kavelo-Einstellungsdatei: Ihr fehlen die Einstellungstabellen.", file.string());
    return false;
}

// The pivot list entry the user named: a store column (any case) or the count entry.
std::optional<std::string> PivotEntry(const std::string& list, const std::string& name, bool count_entry) {
    // The first matching entry of the split choice list wins.
    for (const std::string& entry : ChoiceEntries(list)) {
        // For the count entry the name is not compared: the first entry starting with "* " is
        // taken. Otherwise the name matches case-insensitively, either as typed or after
        // CleanAlias for the SQLite dialect.
        if (count_entry ? entry.starts_with("* ") : EqualsFolded(entry, name) ||
                                                        EqualsFolded(entry, CleanAlias(name, kDialectSQLite))) {
            return entry;
        }
    }
    return std::nullopt;
}

// A list as tab-separated lines: each row printed as it is read.
bool StreamListRun(const RunOptions& options, const std::string& sql, CQueryDesigner& designer,
                   CWorkContainer& container, CDBBasisclass::CDatabase& database, std::ostream& out) {
    if (sql.find("VALUES (1)") != std::string::npos) return false;  // a query that never runs
    // Timing starts before the statement runs, so the seconds in the caption include printing
    // every row.
    const auto started = std::chrono::steady_clock::now();
    // The designer's column plan decides the shown columns and their texts; rows reach `out` while
    // they are read.
    const auto rows = StreamList(database, sql, container.SqlDialect(), PlanResultColumns(designer, false, true), out);
    if (!rows) return false;
    // The rows are flushed before the caption goes to standard error, so the caption follows the
    // last row when both streams share one terminal.
    out.flush();
    std::cerr << ResultCaption(options.language, *rows,
                               std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count())
              << '\n';
    return true;
}

// Runs the query into a result grid in the requested view and prints what it shows.
bool RunIntoGrid(const RunOptions& options, CQueryDesigner& designer, CWorkContainer& container,
                 CDBBasisclass::CDatabase& database, std::ostream& out) {
    // The grid and store live only for this call; the execution fills them, and the grid is
    // printed or exported before they go.
    CQuickList grid;
    CResultStore store;
    CQueryExecution execution(designer, container, database, grid, store);
    // The first run is always in the list view: the pivot choice lists are read after it, and the
    // pivot and grouped views run the query a second time.
    if (!execution.RunQuery(-1, kViewList)) return false;
    if (options.view == RunOptions::View::Pivot) {
        const PivotChoiceLists& lists = execution.PivotLists();
        const auto column = PivotEntry(lists.columns, options.pivot_column, false);
        const bool count = options.pivot_number == "count";
        // An empty --pivot-number becomes an empty entry, which ChoosePivot receives as given.
        // "count" takes the first "* " entry instead of matching a name: `--pivot-number count`
        // calls PivotEntry(lists.numbers, "count", true).
        const auto number = options.pivot_number.empty() ? std::optional<std::string>("")
                                                         : PivotEntry(lists.numbers, options.pivot_number, count);
        // When either name is not found, the message lists both choice lists, so the user sees the
        // names that would match.
        if (!column || !number) {
            Say(options.language, "The pivot view offers the columns \"%s\" and the numbers \"%s\".",
                "Die Kreuztabelle bietet die Spalten \"%s\" und die Zahlen \"%s\".", lists.columns, lists.numbers);
            return false;
        }
        execution.ChoosePivot(*column, *number, options.percent);
        // The second run applies the chosen pivot, so the grid then holds the cross table.
        if (!execution.RunQuery(-1, kViewList)) return false;
    } else if (options.view == RunOptions::View::Grouped && !execution.RunQuery(-1, kViewGrouped)) {
        return false;
    }
    // Export replaces printing: with --export nothing of the result goes to `out`.
    if (options.export_format != RunOptions::Export::None) {
        if (!ExportRunGrid(grid, options.export_format, options.output, options.language)) return false;
    } else {
        PrintGrid(grid, options.format, out);
    }
    // The caption and the fan-out note go to standard error, so standard output holds only the
    // result.
    std::cerr << execution.Caption() << '\n';
    if (!execution.FanOutNote().empty()) std::cerr << execution.FanOutNote() << '\n';
    return true;
}

}  // namespace

// The steps keep this order. The database must exist before a settings file is made, and the
// container loads from the open database and settings before the designer is built on it. Filters
// are added only after the query file and its main table are restored, since they go into the
// loaded query.
int RunBatch(const RunOptions& options, std::ostream& out) {
    const UiLanguage language = options.language;
    // Checked before anything is created: a missing database stops the run before a settings file
    // is made.
    if (!fs::exists(options.database)) {
        Say(language, "The database file %s does not exist.", "Die Datenbankdatei %s existiert nicht.",
            options.database);
        return 1;
    }
    // Without --settings, the seeded data path of the settings file name is used.
    const std::string settings_path =
        options.settings.empty() ? SeededDataPath(kSettingsFileName).string() : options.settings;
    if (!PrepareSettings(settings_path, language)) return 1;
    CDBSQLite::CDatabase database(options.database, false);
    if (!database.IsOpen()) return 1;
    // --connection-id wins. Otherwise the ID is resolved in the settings file from the database
    // file's identity.
    const SettingsLocation settings{settings_path, options.connection_id
                                                       ? *options.connection_id
                                                       : ResolveConnectionID(settings_path,
                                                                             SQLiteFileIdentity(options.database))};
    CWorkContainer container;
    container.LoadFromSQLite(database, settings);

    CQueryDesigner designer(container, language);
    designer.SetFormulaFields(CSettingsDatabase(settings).FormulaFields());
    designer.SetLeftJoin(options.left_join);
    // A file that did not load whole is refused: what remains of it is another query.
    const QueryFileLoadResult loaded = LoadQueryFile(options.query_file, designer.QueryTree(), designer.FilterTree());
    // The message comes from the load status, in the chosen language.
    if (!loaded.Loaded()) {
        Prompt().Error(QueryFileLoadMessage(loaded.status, options.query_file, language).text, kCaption);
        return 1;
    }
    designer.EnsureNodes();
    designer.SetModified(true);  // a loaded query has not run yet
    // The query file names its main table by text; it must be a table of this database or the run
    // stops.
    if (!designer.RestoreMainTable(loaded.main_table, loaded.IsAdHoc())) {
        Say(language, "The query's main table \"%s\" is not a table of this database.",
            "Die Haupttabelle \"%s\" der Anfrage ist keine Tabelle dieser Datenbank.", loaded.main_table);
        return 1;
    }
    // Filters are added in command-line order, and the first refused one stops the run.
    for (const FilterOption& filter : options.filters) {
        if (!AddCommandLineFilter(designer, container, database, settings_path, filter, language)) return 1;
    }

    // The portable form and the SQL both go to `out` before any run, so they precede the result
    // when printed together.
    if (options.print_portable) out << BuildPortableStatement(designer, container) << '\n';
    const std::string sql = BuildAndTranslate(designer, container);
    if (options.print_sql) out << sql << '\n';
    // Export implies a run, even without --run.
    if (options.run || options.export_format != RunOptions::Export::None) {
        // An empty statement is reported, not run.
        if (sql.empty()) {
            Prompt().Error(ByLanguage(language, "The query selects nothing.", "Die Anfrage wählt nichts aus."),
                           kCaption);
            return 1;
        }
        // Only a plain list in TSV without export is streamed, holding no grid. The table format
        // needs every row to know the column widths, and the other views and exports need the full
        // grid.
        const bool streamed = options.view == RunOptions::View::List && options.format == RunOptions::Format::Tsv &&
                              options.export_format == RunOptions::Export::None;
        if (streamed ? !StreamListRun(options, sql, designer, container, database, out)
                     : !RunIntoGrid(options, designer, container, database, out)) {
            return 1;
        }
    }
    return 0;
}

}  // namespace kavelo::cli
