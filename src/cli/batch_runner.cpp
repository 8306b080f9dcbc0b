#include "cli/batch_runner.h"

#include <filesystem>

#include "common/user_prompt.h"
#include "db/sqlite_database.h"
#include "model/settings_database.h"
#include "model/work_container.h"
#include "query/build_and_translate.h"
#include "query/portable_statement.h"
#include "query/query_designer.h"
#include "saved/query_file.h"

namespace kavelo::cli {
namespace {

constexpr const char* kCaption = "kavelo-run";

// Header line and one tab-separated line per row; false when the statement failed.
bool PrintRows(CDBBasisclass::CDatabase& database, const std::string& sql, std::ostream& out) {
    auto rows = database.CreateRecordSet(sql);
    if (!rows) return false;
    for (int i = 0; i < rows->GetColumnCount(); ++i) out << (i ? "\t" : "") << rows->GetColumnLabel(i);
    out << '\n';
    std::string value;
    int result;
    while ((result = rows->MoveNext()) == CDBBasisclass::kOnRow) {
        for (int i = 0; i < rows->GetColumnCount(); ++i) {
            rows->GetFieldText(i, value);
            out << (i ? "\t" : "") << value;
        }
        out << '\n';
    }
    return result != CDBBasisclass::kCursorError;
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
        if (!PrintRows(database, sql, out)) return 1;
    }
    return 0;
}

}  // namespace kavelo::cli
