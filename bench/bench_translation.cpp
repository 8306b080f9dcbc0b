// Building and translating a query (12 columns over 6 tables, 4 filters, a
// criterion group and a field macro) on a schema of 1,000 tables, against
// SQLite preparing and finalizing the resulting statement on the same database.
// Prints the ratio (target: at most 3).

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "common/program_folder.h"
#include "db/sqlite_database.h"
#include "model/settings_database.h"
#include "model/work_container.h"
#include "query/portable_statement.h"
#include "query/query_designer.h"
#include "query/statement_translation.h"
#include "ratio_reporter.h"
#include "wide_schema.h"

namespace {

using kavelo::bench::WideTableName;

const std::filesystem::path kFolder = std::filesystem::temp_directory_path() / "kavelo_bench_translation";

struct Session {
    std::unique_ptr<CDBSQLite::CDatabase> database;
    kavelo::CWorkContainer container;
    std::unique_ptr<kavelo::CQueryDesigner> designer;
    std::string sql;
};

Session& TheSession() {
    static Session session;
    return session;
}

void Pick(Session& s, int table, const char* column) {
    s.designer->SelectTreeTable(s.container.FindTable("", WideTableName(table)));
    s.designer->SelectColumn(column);
}

// Rebuilds the scratch folder from nothing on each run. The folder holds a 1,000-table schema of
// 15 columns per table, one connection-field definition under ConnectionFields, and a settings
// database with the formula field "Nachfolger". It then loads the container and designer and
// builds the query that Translate turns into SQL.
void Prepare() {
    std::filesystem::remove_all(kFolder);
    std::filesystem::create_directories(kFolder / "ConnectionFields");
    kavelo::bench::CreateWideSchema(kFolder / "wide.db3", 1000, 15);
    std::ofstream(kFolder / "ConnectionFields" / "bench.txt")
        << "FIELDNAME: NACHFOLGER\nPARAM: SCHLUESSEL\nRETURN: COUNT(*) FROM TABELLE_0106\n"
           "KRIT: TABELLE_0106.PREV_ID SCHLUESSEL\n";
    const std::string settings = (kFolder / "bench.settings").string();
    kavelo::CSettingsDatabase::CreateIfMissing(settings);
    kavelo::CSettingsDatabase({settings, -1}).SaveFormulaField({"Nachfolger", " NACHFOLGER(Tabelle_0105.id)", 3});

    Session& s = TheSession();
    // The program folder is redirected only while the container loads, so the load reads the
    // ConnectionFields file written above. It is reset straight afterwards.
    kavelo::OverrideProgramFolder(kFolder);
    s.database = std::make_unique<CDBSQLite::CDatabase>((kFolder / "wide.db3").string(), true);
    s.container.LoadFromSQLite(*s.database, {settings, -1});
    kavelo::OverrideProgramFolder({});
    s.designer = std::make_unique<kavelo::CQueryDesigner>(s.container, kavelo::UiLanguage::German);
    s.designer->SetFormulaFields(kavelo::CSettingsDatabase({settings, -1}).FormulaFields());
    s.designer->SelectMainTable(s.container.FindTable("", WideTableName(105)));

    // Tables 105 down to 102, three columns each, minus spalte_05 of table 102, give 4 × 3 − 1 =
    // 11 columns. Table 103's spalte_04 gets the "Summe" argument.
    for (int table = 105; table >= 102; --table) {
        for (const char* column : {"spalte_03", "spalte_04", "spalte_05"}) {
            // The column is compared through std::string so that the text is compared, not the
            // pointer.
            if (table == 102 && column == std::string("spalte_05")) continue;
            Pick(s, table, column);
            s.designer->AddQueryColumn(table == 103 && column == std::string("spalte_04") ? "Summe" : "", "");
        }
    }
    // The formula field on table 105 is the twelfth column. The filters below bring in tables 101
    // and 100, making six tables in all.
    Pick(s, 105, "Nachfolger");
    s.designer->AddQueryColumn("", "");
    Pick(s, 101, "spalte_03");
    // Each filter gets a shown text and an SQL template in which ~fieldname~ stands for the picked
    // column.
    s.designer->AddColumnFilter("= x", "~fieldname~ = 'x'");
    Pick(s, 101, "spalte_04");
    s.designer->AddColumnFilter("> 5", "~fieldname~ > 5");
    Pick(s, 100, "spalte_05");
    s.designer->AddColumnFilter("2024", "~fieldname~ BETWEEN '2024-01-01' AND '2024-12-31 23:59:59'");
    Pick(s, 100, "spalte_03");
    s.designer->AddColumnFilter("nicht leer", "~fieldname~ IS NOT NULL");
    Pick(s, 104, "spalte_06");
    s.designer->AddColumnFilter("< 3", "~fieldname~ < 3", 202);
}

// Goes all the way from the designer's state to finished SQL text: it builds the portable
// statement, copies the main table and every table-tree entry into the request, then translates
// and finishes. The measured benchmark repeats every step on each iteration.
std::string Translate(Session& s) {
    kavelo::TranslationRequest request;
    request.statement = kavelo::BuildPortableStatement(*s.designer, s.container);
    request.main_table = s.designer->MainTable();
    for (const auto& entry : s.designer->TableTree()) request.table_tree.push_back(entry);
    return kavelo::FinishStatement(kavelo::TranslateStatement(s.container, request));
}

void BM_Kavelo_BuildAndTranslate(benchmark::State& state) {
    Session& s = TheSession();
    for (auto _ : state) {
        s.sql = Translate(s);
        benchmark::DoNotOptimize(s.sql.data());
    }
}

void BM_Baseline_SQLitePrepare(benchmark::State& state) {
    Session& s = TheSession();
    // When only the baseline is selected, the SQL has not been produced yet. It is translated once
    // here, outside the timed loop.
    if (s.sql.empty()) s.sql = Translate(s);
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        // A length of −1 makes SQLite read up to the terminating NUL. Each iteration finalizes its
        // statement, so no prepared statements pile up; finalizing a null statement after a failed
        // prepare is harmless in SQLite.
        if (sqlite3_prepare_v2(s.database->Handle(), s.sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(s.database->Handle()));
        }
        sqlite3_finalize(statement);
    }
}

BENCHMARK(BM_Baseline_SQLitePrepare)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_Kavelo_BuildAndTranslate)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

// Benchmark flags are parsed before Prepare builds the data. The SQL is printed once. The exit
// code is RunAndReportRatio's result, 0 only when build-and-translate takes at most three times as
// long as the prepare.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Prepare();
    std::printf("%s\n", Translate(TheSession()).c_str());
    const int result = kavelo::bench::RunAndReportRatio("BM_Kavelo_BuildAndTranslate", "BM_Baseline_SQLitePrepare",
                                                        "build and translate / SQLite prepare", 3.0);
    std::filesystem::remove_all(kFolder);
    return result;
}
