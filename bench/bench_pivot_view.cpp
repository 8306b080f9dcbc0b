// BuildPivotView over a stored result of 1,000,000 rows with 12 pivot values
// (months), against the pivot statement run by plain sqlite3 calls: the
// distinct-value query and the cross-table SELECT over the same rows, read to
// the end. Prints the ratio Kavelo / baseline (target: at most 2).

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "common/format.h"
#include "db/sql_text.h"
#include "db/sqlite_database.h"
#include "ratio_reporter.h"
#include "results/pivot_view.h"
#include "results/result_store.h"

namespace {

// The recursive CTE yields i from 0 to kRows − 1, giving kRows rows in the store.
constexpr int kRows = 1'000'000;

// Month is text "01" to "12", formatted by printf with two digits. Region (i % 8) and Product ((i
// / 80) % 25) give 8 × 25 = 200 combinations.
constexpr const char* kRowsQuery =
    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %d) "
    "SELECT 'Region ' || (i %% 8) AS Region, 'City ' || (i %% 80) AS City, "
    "'Product ' || ((i / 80) %% 25) AS Product, printf('%%02d', 1 + (i / 7) %% 12) AS Month, "
    "(i %% 1000) / 4.0 AS Amount, i %% 17 AS Quantity, 'Note ' || (i %% 3) AS Note, i AS Id FROM n";

kavelo::CResultStore& Store() {
    static kavelo::CResultStore store;
    return store;
}

// Built once by CreateStore and replayed by the baseline on each iteration.
std::string& PivotSelect() {
    static std::string statement;
    return statement;
}

// Months become the columns, Amount is summed, and each row is keyed by Region and Product. The
// names are the store's upper-case column names.
kavelo::PivotRequest Request() {
    kavelo::PivotRequest request;
    request.column = "MONTH";
    request.number = "AMOUNT";
    request.row_keys = {"REGION", "PRODUCT"};
    return request;
}

void CreateStore() {
    CDBSQLite::CDatabase source(":memory:");
    auto rows = source.CreateRecordSet(kavelo::FormatText(kRowsQuery, kRows - 1));
    Store().Load(*rows, 6);
    // The cross table as one plain SELECT, with the same sums per value.
    std::string& sql = PivotSelect();
    // A constant ID of 0 and sumComplete, the total over all months, come before the month
    // columns.
    sql = "SELECT 0 ID, \"REGION\",\"PRODUCT\",sum([~pv~]) sumComplete ";
    for (int month = 1; month <= 12; ++month) {
        // One column per month. The month is compared as a quoted text literal, so 1 becomes '01',
        // matching the text values. The alias number is month + 2, so January is '~!3'. NullIf
        // turns a zero sum into NULL.
        sql += kavelo::FormatText(
            ", NullIf(round(SUM(CASE WHEN [~pc~]=%s THEN [~pv~] ELSE 0 END),2),0) '~!%i'",
            kavelo::SqlStringLiteral(kavelo::FormatText("%02d", month)).c_str(), month + 2);
    }
    // The subquery exposes MONTH and AMOUNT under the names [~pc~] and [~pv~] that the CASE sums
    // refer to.
    sql +=
        " FROM (SELECT *, \"MONTH\" [~pc~], \"AMOUNT\" [~pv~] FROM tmp) sub GROUP BY \"REGION\",\"PRODUCT\" "
        "ORDER BY \"REGION\",\"PRODUCT\"";
}

void ReadAll(sqlite3* connection, const std::string& sql, size_t& bytes) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(connection, sql.c_str(), -1, &statement, nullptr);
    const int columns = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            benchmark::DoNotOptimize(sqlite3_column_text(statement, c));
            bytes += static_cast<size_t>(sqlite3_column_bytes(statement, c));
        }
    }
    sqlite3_finalize(statement);
}

void BM_Baseline_sqlite3_pivot(benchmark::State& state) {
    sqlite3* connection = Store().Database()->Handle();
    for (auto _ : state) {
        size_t bytes = 0;
        // The distinct-value query, cut off at 80 values. This data has 12.
        ReadAll(connection, "SELECT \"MONTH\" pivotColumn FROM tmp GROUP BY 1 LIMIT 80", bytes);
        ReadAll(connection, PivotSelect(), bytes);
        benchmark::DoNotOptimize(bytes);
    }
}

void BM_Kavelo_BuildPivotView(benchmark::State& state) {
    kavelo::CQuickList grid;
    const kavelo::PivotRequest request = Request();
    for (auto _ : state) {
        // An empty optional counts as 0 rows, which fails the check below.
        const size_t rows = kavelo::BuildPivotView(grid, Store(), request, kavelo::UiLanguage::English).value_or(0);
        // Expects 200 rows, one per Region and Product pair, and 15 columns.
        if (rows != 200 || grid.ColumnCount() != 15) state.SkipWithError("unexpected pivot table");
        benchmark::DoNotOptimize(grid.TopLevelItems().data());
    }
}

BENCHMARK(BM_Baseline_sqlite3_pivot)->Unit(benchmark::kMillisecond)->MinTime(5.0);
BENCHMARK(BM_Kavelo_BuildPivotView)->Unit(benchmark::kMillisecond)->MinTime(5.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    CreateStore();
    return kavelo::bench::RunAndReportRatio("BM_Kavelo_BuildPivotView", "BM_Baseline_sqlite3_pivot",
                                            "BuildPivotView / sqlite3 pivot statement", 2.0);
}
