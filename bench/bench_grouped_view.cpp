// BuildGroupedView over a stored result of 1,000,000 rows x 8 columns with
// three grouping levels, against the same statements (index, varying-column
// tests, level queries read to the end) run by plain sqlite3 calls.
// Prints the ratio Kavelo / baseline (target: at most 2).

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "common/format.h"
#include "db/sql_text.h"
#include "db/sqlite_database.h"
#include "ratio_reporter.h"
#include "results/grouped_view.h"
#include "results/result_store.h"

namespace {

// The recursive CTE counts i from 0 to kRows − 1, so it yields exactly kRows rows.
// BM_Kavelo_BuildGroupedView checks this count.
constexpr int kRows = 1'000'000;

// 8 regions > 10 cities each > 25 products > 50 amounts: 100,000 distinct
// rows of 10 result rows; every second column depends on the one before it.
constexpr const char* kRowsQuery =
    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %d) "
    "SELECT 'Region ' || (i %% 8) AS Region, 'R' || (i %% 8) AS Code, "
    "'City ' || (i %% 80) AS City, 50000 + (i %% 80) AS Zip, "
    "'Product ' || ((i / 80) %% 25) AS Product, 'Group ' || ((i / 80) %% 5) AS \"Product group\", "
    "(i / 2000) %% 50 AS Amount, round(((i / 2000) %% 50) * 1.19, 2) AS Gross FROM n";

// A function-local static, filled once by CreateStore. Both benchmarks read it through its
// database.
kavelo::CResultStore& Store() {
    static kavelo::CResultStore store;
    return store;
}

// The store's column names in store order, each quoted for use in SQL.
std::vector<std::string> QuotedColumns() {
    std::vector<std::string> quoted;
    for (const std::string& name : Store().ColumnNames()) quoted.push_back(kavelo::QuoteSqlIdentifier(name));
    return quoted;
}

// Joins the first `end` names with commas and no spaces. With a, b, c and end 2 the result is
// "a,b"; end 0 gives an empty string.
std::string NameList(const std::vector<std::string>& quoted, size_t end) {
    std::string list;
    for (size_t i = 0; i < end; ++i) list += (i ? "," : "") + quoted[i];
    return list;
}

// The statements the grouped view runs, in its order.
struct Statements {
    // Builds one index over all columns. IF NOT EXISTS lets it run again after DropIndex.
    std::string index;
    // One test per column after the first. The test for column i groups by columns 0..i−1 and
    // looks for a group in which column i varies. Eight columns give seven tests.
    std::vector<std::string> tests;
    // The level statements come from PlanGroupLevels, captured once so the baseline replays
    // exactly what the view runs.
    std::vector<std::string> levels;
};

Statements& Sql() {
    static Statements statements;
    return statements;
}

void CreateStore() {
    CDBSQLite::CDatabase source(":memory:");
    // kRows − 1 is the CTE's upper bound: with 999,999 the counter runs 0..999,999.
    auto rows = source.CreateRecordSet(kavelo::FormatText(kRowsQuery, kRows - 1));
    Store().Load(*rows, 6);
    const std::vector<std::string> quoted = QuotedColumns();
    Statements& sql = Sql();
    sql.index = "CREATE INDEX IF NOT EXISTS allColumns ON tmp (" + NameList(quoted, quoted.size()) + ")";
    for (size_t i = 1; i < quoted.size(); ++i) {
        sql.tests.push_back(
            kavelo::FormatText("SELECT 1 FROM tmp GROUP BY %s HAVING min(%s) <> max(%s) LIMIT 1",
                               NameList(quoted, i).c_str(), quoted[i].c_str(), quoted[i].c_str()));
    }
    // PlanGroupLevels runs once at setup, against the store's own database and its table "tmp".
    for (const kavelo::GroupLevel& level :
         kavelo::PlanGroupLevels(*Store().Database(), "tmp", Store().ColumnNames())) {
        sql.levels.push_back(level.sql);
    }
}

// Timing pauses around the drop, so both benchmarks start without the index and both pay for
// building it inside the measured time.
void DropIndex(benchmark::State& state) {
    state.PauseTiming();
    sqlite3_exec(Store().Database()->Handle(), "DROP INDEX IF EXISTS allColumns", nullptr, nullptr, nullptr);
    state.ResumeTiming();
}

void BM_Baseline_sqlite3_group_by(benchmark::State& state) {
    sqlite3* connection = Store().Database()->Handle();
    for (auto _ : state) {
        DropIndex(state);
        sqlite3_exec(connection, Sql().index.c_str(), nullptr, nullptr, nullptr);
        size_t bytes = 0;
        for (const std::string& test : Sql().tests) {
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(connection, test.c_str(), -1, &statement, nullptr);
            // Adds 1 when a test finds a varying group. `bytes` only keeps the work from being
            // optimized away.
            bytes += sqlite3_step(statement) == SQLITE_ROW;
            sqlite3_finalize(statement);
        }
        for (const std::string& level : Sql().levels) {
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(connection, level.c_str(), -1, &statement, nullptr);
            // The column count is read once per statement, not once per row.
            const int columns = sqlite3_column_count(statement);
            while (sqlite3_step(statement) == SQLITE_ROW) {
                for (int c = 0; c < columns; ++c) {
                    benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
                    bytes += static_cast<size_t>(sqlite3_column_bytes(statement, c));
                }
            }
            sqlite3_finalize(statement);
        }
        benchmark::DoNotOptimize(bytes);
    }
}

void BM_Kavelo_BuildGroupedView(benchmark::State& state) {
    kavelo::CQuickList grid;
    for (const std::string& name : Store().ColumnNames()) {
        // AMOUNT gets the format "number", GROSS gets "double2", and the others get none. These
        // comparisons expect the store's column names in upper case.
        grid.AddColumn(-1, name, name == "AMOUNT" ? "number" : name == "GROSS" ? "double2" : "", 80);
    }
    for (auto _ : state) {
        DropIndex(state);
        const size_t rows = kavelo::BuildGroupedView(grid, Store(), kavelo::UiLanguage::English);
        // The view must report one row per stored row; any other count marks the run as an error.
        if (rows != static_cast<size_t>(kRows)) state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(grid.TopLevelItems().data());
    }
}

// Each benchmark repeats until at least five seconds of measured time are reached.
BENCHMARK(BM_Baseline_sqlite3_group_by)->Unit(benchmark::kMillisecond)->MinTime(5.0);
BENCHMARK(BM_Kavelo_BuildGroupedView)->Unit(benchmark::kMillisecond)->MinTime(5.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // The store and statements must exist before any benchmark runs.
    CreateStore();
    return kavelo::bench::RunAndReportRatio("BM_Kavelo_BuildGroupedView", "BM_Baseline_sqlite3_group_by",
                                            "BuildGroupedView / sqlite3 GROUP BY statements", 2.0);
}
