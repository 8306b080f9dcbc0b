#include "cli/batch_runner.h"

#include <filesystem>
#include <iostream>
#include <optional>

#include "cli/grid_printer.h"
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

constexpr const char* kCaption = "kavelo-run";

// The pivot list entry the user named: a store column (any case) or the count entry.
std::optional<std::string> PivotEntry(const std::string& list, const std::string& name, bool count_entry) {
    for (const std::string& entry : ChoiceEntries(list)) {
        if (count_entry ? entry.starts_with("* ") : EqualsFolded(entry, name) ||
                                                        EqualsFolded(entry, CleanAlias(name, kDialectSQLite))) {
            return entry;
        }
    }
    return std::nullopt;
}

// Runs the query into a result grid in the requested view and prints what it shows.
bool RunIntoGrid(const RunOptions& options, CQueryDesigner& designer, CWorkContainer& container,
                 CDBBasisclass::CDatabase& database, std::ostream& out) {
    CQuickList grid;
    CResultStore store;
    CQueryExecution execution(designer, container, database, grid, store);
    if (!execution.RunQuery(-1, kViewList)) return false;
    if (options.view == RunOptions::View::Pivot) {
        const PivotChoiceLists& lists = execution.PivotLists();
        const auto column = PivotEntry(lists.columns, options.pivot_column, false);
        const bool count = options.pivot_number == "count";
        const auto number = options.pivot_number.empty() ? std::optional<std::string>("")
                                                         : PivotEntry(lists.numbers, options.pivot_number, count);
        if (!column || !number) {
            Prompt().Error("The pivot view offers the columns \"" + lists.columns + "\" and the numbers \"" +
                               lists.numbers + "\".",
                           kCaption);
            return false;
        }
        execution.ChoosePivot(*column, *number, options.percent);
        if (!execution.RunQuery(-1, kViewList)) return false;
    } else if (options.view == RunOptions::View::Grouped && !execution.RunQuery(-1, kViewGrouped)) {
        return false;
    }
    PrintGrid(grid, options.format, out);
    std::cerr << execution.Caption() << '\n';
    if (!execution.FanOutNote().empty()) std::cerr << execution.FanOutNote() << '\n';
    return true;
}

}  // namespace

int RunBatch(const RunOptions& options, std::ostream& out) {
    const SettingsLocation settings{options.settings.empty() ? "~Kavelo Settings.settings" : options.settings,
                                    options.connection_id};
    if (!std::filesystem::exists(options.database)) {
        Prompt().Error("The database file " + options.database + " does not exist.", kCaption);
        return 1;
    }
    CDBSQLite::CDatabase database(options.database, false);
    if (!database.IsOpen()) return 1;
    CWorkContainer container;
    container.LoadFromSQLite(database, settings);

    CQueryDesigner designer(container, options.language);
    designer.SetFormulaFields(CSettingsDatabase(settings).FormulaFields());
    designer.SetLeftJoin(options.left_join);
    const QueryFileLoadResult loaded = LoadQueryFile(options.query_file, designer.QueryTree(), designer.FilterTree());
    if (!loaded.success) {
        Prompt().Error("The query file " + options.query_file + " could not be read.", kCaption);
        return 1;
    }
    designer.EnsureNodes();
    designer.SetModified(true);  // a loaded query has not run yet
    if (!designer.RestoreMainTable(loaded.main_table, loaded.IsAdHoc())) {
        Prompt().Error("The query's main table \"" + loaded.main_table + "\" is not a table of this database.",
                       kCaption);
        return 1;
    }

    if (options.print_portable) out << BuildPortableStatement(designer, container) << '\n';
    const std::string sql = BuildAndTranslate(designer, container);
    if (options.print_sql) out << sql << '\n';
    if (options.run) {
        if (sql.empty()) {
            Prompt().Error("The query selects nothing.", kCaption);
            return 1;
        }
        if (!RunIntoGrid(options, designer, container, database, out)) return 1;
    }
    return 0;
}

}  // namespace kavelo::cli
