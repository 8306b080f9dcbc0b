// Exports of the 1,000,000-row, 8-column result grid. The CSV export against
// the sqlite3 shell writing the same statement's rows as CSV (target: at most
// 1.5), the workbook against the CSV export (target: at most 4), and the
// memory the workbook needs above the filled grid (target: at most 64 MB).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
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
#include "results/grid_export.h"
#include "results/workbook_export.h"

namespace {

// The sqlite3 baseline and the grid run both use this statement, so both exports cover identical
// rows in id order.
constexpr const char* kQuery =
    "SELECT id, customer, city, ordered, quantity, price, discount, note FROM lines ORDER BY id";

const std::filesystem::path kFolder = std::filesystem::temp_directory_path() / "kavelo_bench_export";

// Process-wide state filled once by Prepare. The grid and store hold the run's result, and every
// export benchmark reads them. The database and designer are pointers because they can only be
// built after the files exist.
struct Session {
    std::unique_ptr<CDBSQLite::CDatabase> database;
    kavelo::CWorkContainer container;
    std::unique_ptr<kavelo::CQueryDesigner> designer;
    kavelo::CQuickList grid;
    kavelo::CResultStore store;
};

// A function-local static, constructed on the first call and shared by Prepare, the benchmarks and
// main.
Session& TheSession() {
    static Session session;
    return session;
}

std::string File(const char* name) { return (kFolder / name).string(); }

// The result grid as the window has it after the run.
void Prepare() {
    std::filesystem::remove_all(kFolder);
    std::filesystem::create_directories(kFolder);
    kavelo::bench::CreateLinesDatabase(File("lines.db3"));
    Session& s = TheSession();
    kavelo::CSettingsDatabase::CreateIfMissing(File("bench.settings"));
    s.database = std::make_unique<CDBSQLite::CDatabase>(File("lines.db3"), true);
    s.container.LoadFromSQLite(*s.database, {File("bench.settings"), -1});
    s.designer = std::make_unique<kavelo::CQueryDesigner>(s.container, kavelo::UiLanguage::German);
    // `execution` is local and ends with Prepare. The result stays in the Session's grid and store
    // that it was given.
    kavelo::CQueryExecution execution(*s.designer, s.container, *s.database, s.grid, s.store);
    execution.TypedSql() = std::string("*") + kQuery;
    execution.RunQuery(-1, kavelo::kViewList);
}

// Finds the line that starts with `field` and parses the number after it. std::stol skips the
// leading spaces and stops at " kB", so "VmRSS:   81234 kB" gives 81234. It returns 0 when no line
// matches.
long StatusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
    }
    return 0;
}

// Starts a new peak of the process's memory at what it holds now.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void BM_Baseline_sqlite3_csv(benchmark::State& state) {
    // The shell runs this, finding sqlite3 through PATH. The paths and query are wrapped in single
    // quotes, which holds because kQuery contains none.
    const std::string command = "sqlite3 -csv '" + File("lines.db3") + "' '" + kQuery + "' > '" +
                                File("sqlite3.csv") + "'";
    for (auto _ : state) {
        // Shell start-up is inside the timed loop; a non-zero exit marks the repetition as an
        // error.
        if (std::system(command.c_str()) != 0) state.SkipWithError("sqlite3 failed");
    }
}

void BM_Kavelo_CsvExport(benchmark::State& state) {
    for (auto _ : state) {
        std::string error;
        // Each repetition overwrites the same file.
        if (!kavelo::WriteGridExport(TheSession().grid, kavelo::GridExportFormat::Csv, File("kavelo.csv"), error)) {
            state.SkipWithError(error.c_str());
        }
    }
}

void BM_Kavelo_Workbook(benchmark::State& state) {
    for (auto _ : state) {
        std::string error;
        if (!kavelo::WriteWorkbook(TheSession().grid, File("kavelo.xlsx"), {}, error)) {
            state.SkipWithError(error.c_str());
        }
    }
}

// Each repetition runs its body exactly once, and three repetitions are made for each benchmark.
BENCHMARK(BM_Baseline_sqlite3_csv)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_Kavelo_CsvExport)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_Kavelo_Workbook)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Prepare();
    // Printing the row count makes a short or empty grid visible next to the timings.
    std::printf("rows in the grid: %zu\n", TheSession().grid.TopLevelItems().size());

    // Memory first: the workbook's peak above what the filled grid holds.
    constexpr double kMemoryTargetMB = 64;
    // Resetting the peak makes VmHWM start again at the current resident size, so the VmHWM read
    // afterwards covers only the workbook write. For example, VmRSS 900,000 kB then VmHWM 950,000
    // kB gives 50,000 / 1024 ≈ 48.8 MB.
    ResetPeak();
    const long grid_kb = StatusKilobytes("VmRSS:");
    {
        std::string error;
        kavelo::WriteWorkbook(TheSession().grid, File("memory.xlsx"), {}, error);
    }
    const double extra_mb = static_cast<double>(StatusKilobytes("VmHWM:") - grid_kb) / 1024.0;
    std::printf("memory above the grid while the workbook is written: %.1f MB (grid process %.1f MB; target <= %.0f)\n",
                extra_mb, static_cast<double>(grid_kb) / 1024.0, kMemoryTargetMB);

    kavelo::bench::CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The times come from the reporter by benchmark name. For example, 1200 ms over 1000 ms gives
    // 1.2, within 1.5.
    const double csv_ratio = reporter.Time("BM_Kavelo_CsvExport") / reporter.Time("BM_Baseline_sqlite3_csv");
    const double workbook_ratio = reporter.Time("BM_Kavelo_Workbook") / reporter.Time("BM_Kavelo_CsvExport");
    std::printf("ratio CSV export / sqlite3 -csv: %.3f (target <= 1.5)\n", csv_ratio);
    std::printf("ratio workbook / CSV export: %.3f (target <= 4.0)\n", workbook_ratio);

    // The database is released before its folder is removed.
    TheSession().database.reset();
    std::filesystem::remove_all(kFolder);
    // The exit code is 0 only when all three targets hold.
    return csv_ratio <= 1.5 && workbook_ratio <= 4.0 && extra_mb <= kMemoryTargetMB ? 0 : 1;
}
