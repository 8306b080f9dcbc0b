// Loading the metadata of a large SQLite database through LoadFromSQLite
// against a baseline that issues the same catalog statements through plain
// sqlite3 calls and only reads the rows. Prints the ratio (target: at most 2.0).

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "common/format.h"
#include "db/sqlite_database.h"
#include "model/settings_database.h"
#include "model/work_container.h"
#include "ratio_reporter.h"
#include "wide_schema.h"

namespace {

constexpr int kTables = 1000;
constexpr int kColumnsPerTable = 15;
// Each caption row names table i × 5, so 200 of the 1000 tables get one. The largest, 995, stays
// below kTables.
constexpr int kCaptions = 200;

const std::filesystem::path kFolder = std::filesystem::temp_directory_path() / "kavelo_bench_metadata";

std::string DatabaseFile() { return (kFolder / "wide.db3").string(); }
std::string SettingsFile() { return (kFolder / "bench.settings").string(); }

using kavelo::bench::WideTableName;

void CreateDatabase() {
    std::filesystem::remove_all(kFolder);
    std::filesystem::create_directories(kFolder);
    kavelo::bench::CreateWideSchema(DatabaseFile(), kTables, kColumnsPerTable);

    kavelo::CSettingsDatabase::CreateIfMissing(SettingsFile());
    CDBSQLite::CDatabase settings(SettingsFile(), false);
    for (int i = 0; i < kCaptions; ++i) {
        // Connection id −1 is the same id that BM_Kavelo_LoadFromSQLite passes with the settings
        // file.
        settings.ExecSQL(kavelo::FormatText(
            "INSERT INTO connection_tablefields (connectionID, tablename, columnname, sqlfieldname) "
            "VALUES (-1, '%s', 'Beschriftung %d', 'spalte_05')", WideTableName(i * 5).c_str(), i));
    }
}

// Steps the statement to its end, reading every column as text and adding up its byte lengths. The
// column count is re-read for each column of each row.
void ReadAll(sqlite3* db, const std::string& sql, size_t& bytes) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            benchmark::DoNotOptimize(sqlite3_column_text(statement, i));
            bytes += static_cast<size_t>(sqlite3_column_bytes(statement, i));
        }
    }
    sqlite3_finalize(statement);
}

void BM_Baseline_CatalogStatements(benchmark::State& state) {
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(DatabaseFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        size_t bytes = 0;
        ReadAll(db, "SELECT tbl_name FROM sqlite_master WHERE type='table' ORDER BY 1", bytes);
        for (int i = 0; i < kTables; ++i) {
            ReadAll(db, "SELECT name, type, pk FROM pragma_table_info('" + WideTableName(i) + "')", bytes);
            ReadAll(db,
                    "SELECT id, seq, \"table\", \"from\", \"to\" FROM pragma_foreign_key_list('" +
                        WideTableName(i) + "') ORDER BY id, seq",
                    bytes);
        }
        sqlite3_close(db);
        benchmark::DoNotOptimize(bytes);
    }
}

void BM_Kavelo_LoadFromSQLite(benchmark::State& state) {
    for (auto _ : state) {
        // The database is opened on every iteration, so the open cost is measured on both sides.
        CDBSQLite::CDatabase db(DatabaseFile(), true);
        CWorkContainer container;
        container.LoadFromSQLite(db, {SettingsFile(), -1});
        benchmark::DoNotOptimize(container.TableCount());
    }
}

BENCHMARK(BM_Baseline_CatalogStatements)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Kavelo_LoadFromSQLite)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    CreateDatabase();
    const int result =
        kavelo::bench::RunAndReportRatio("BM_Kavelo_LoadFromSQLite", "BM_Baseline_CatalogStatements",
                                         "LoadFromSQLite / plain catalog statements", 2.0);
    // The folder goes only after the benchmarks, which all read the files in it.
    std::filesystem::remove_all(kFolder);
    return result;
}
