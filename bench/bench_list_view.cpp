// Running a 1,000,000-row, 8-column query until the result grid holds every
// row (RunQuery: statement on a worker's connection, result store and grid
// from one pass, the swap), against plain sqlite3 stepping over the same query
// reading every column as text. Prints the ratio (target: at most 2.5) and the
// peak memory of the process holding the filled grid against the size of the
// same result written as CSV (target: at most 2.5).

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "db/sqlite_database.h"
#include "lines_database.h"
#include "model/settings_database.h"
#include "model/work_container.h"
#include "query/query_designer.h"
#include "query/query_execution.h"
#include "ratio_reporter.h"

namespace {

constexpr const char* kQuery =
    "SELECT id, customer, city, ordered, quantity, price, discount, note FROM lines ORDER BY id";

const std::filesystem::path kFolder = std::filesystem::temp_directory_path() / "kavelo_bench_list";

struct Session {
    std::unique_ptr<CDBSQLite::CDatabase> database;
    kavelo::CWorkContainer container;
    std::unique_ptr<kavelo::CQueryDesigner> designer;
};

Session& TheSession() {
    static Session session;
    return session;
}

void Prepare() {
    std::filesystem::remove_all(kFolder);
    std::filesystem::create_directories(kFolder);
    const std::string file = (kFolder / "lines.db3").string();
    kavelo::bench::CreateLinesDatabase(file);
    Session& s = TheSession();
    const std::string settings = (kFolder / "bench.settings").string();
    kavelo::CSettingsDatabase::CreateIfMissing(settings);
    s.database = std::make_unique<CDBSQLite::CDatabase>(file, true);
    s.container.LoadFromSQLite(*s.database, {settings, -1});
    s.designer = std::make_unique<kavelo::CQueryDesigner>(s.container, kavelo::UiLanguage::German);
}

// The result as CSV: every value as text, comma-separated, one line per row.
size_t CsvSize() {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(TheSession().database->Handle(), kQuery, -1, &statement, nullptr);
    size_t bytes = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int i = 0; i < 8; ++i) bytes += static_cast<size_t>(sqlite3_column_bytes(statement, i)) + 1;
    }
    sqlite3_finalize(statement);
    return bytes;
}

long PeakResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    return 0;
}

// A result grid with its store, filled by running the query.
struct FilledGrid {
    FilledGrid() {
        Session& s = TheSession();
        kavelo::CQueryExecution execution(*s.designer, s.container, *s.database, grid, store);
        execution.TypedSql() = std::string("*") + kQuery;
        execution.RunQuery(-1, kavelo::kViewList);
    }
    kavelo::CQuickList grid;
    kavelo::CResultStore store;
};

void BM_Baseline_sqlite3_step(benchmark::State& state) {
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(TheSession().database->Handle(), kQuery, -1, &statement, nullptr);
        size_t bytes = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int i = 0; i < 8; ++i) {
                benchmark::DoNotOptimize(sqlite3_column_text(statement, i));
                bytes += static_cast<size_t>(sqlite3_column_bytes(statement, i));
            }
        }
        sqlite3_finalize(statement);
        benchmark::DoNotOptimize(bytes);
    }
}

void BM_Kavelo_RunQuery(benchmark::State& state) {
    for (auto _ : state) {
        FilledGrid filled;
        benchmark::DoNotOptimize(filled.grid.TopLevelItems().size());
    }
}

BENCHMARK(BM_Baseline_sqlite3_step)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(BM_Kavelo_RunQuery)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Prepare();

    // Memory first, before the timing loops raise the peak for other reasons.
    constexpr double kMemoryTarget = 2.5;
    double memory_ratio = 0;
    const size_t csv = CsvSize();
    {
        const FilledGrid filled;
        const double peak = static_cast<double>(PeakResidentKilobytes()) * 1024.0;
        memory_ratio = peak / static_cast<double>(csv);
        std::printf("rows in the grid: %zu; CSV size %.1f MB; process peak %.1f MB; ratio %.2f (target <= %.1f)\n",
                    filled.grid.TopLevelItems().size(), static_cast<double>(csv) / 1e6, peak / 1e6, memory_ratio,
                    kMemoryTarget);
    }
    const int result = kavelo::bench::RunAndReportRatio("BM_Kavelo_RunQuery", "BM_Baseline_sqlite3_step",
                                                        "RunQuery into the grid / sqlite3_step", 2.5);
    TheSession().database.reset();
    std::filesystem::remove_all(kFolder);
    return result != 0 || memory_ratio > kMemoryTarget ? 1 : 0;
}
