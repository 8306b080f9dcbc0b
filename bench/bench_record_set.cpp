// Reading a large result through CRecordSet against a plain sqlite3_step /
// sqlite3_column_text loop over the same connection and statement.
// Prints the ratio Kavelo / baseline (target: at most 1.3).

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "common/format.h"
#include "db/sqlite_database.h"
#include "ratio_reporter.h"

namespace {

constexpr int kRows = 1'000'000;
// Six columns, which both benchmarks read in their inner loops of 6.
constexpr const char* kQuery = "SELECT id, quantity, price, weight, name, city FROM lines";

std::filesystem::path DatabaseFile() {
    return std::filesystem::temp_directory_path() / "kavelo_bench_rows.db3";
}

// A function-local static that CreateRows opens and main closes after the benchmarks.
CDBSQLite::CDatabase& Database() {
    static CDBSQLite::CDatabase database;
    return database;
}

void CreateRows() {
    // The old file is removed so that CREATE TABLE does not meet an existing table.
    std::filesystem::remove(DatabaseFile());
    auto& db = Database();
    db.Open(DatabaseFile().string(), false, true);
    db.ExecSQL(
        "CREATE TABLE lines (id INTEGER, quantity INTEGER, price REAL, weight REAL, name TEXT, city TEXT)");
    // n runs from 1 to kRows, so the table holds exactly kRows rows. Köln and Düsseldorf hold
    // non-ASCII letters, so their UTF-8 byte length exceeds their letter count.
    db.ExecSQL(kavelo::FormatText(
        "INSERT INTO lines "
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %d) "
        "SELECT i, i %% 17, (i %% 1000) / 7.0, i * 0.25, 'Product name ' || (i %% 997), "
        "CASE i %% 3 WHEN 0 THEN 'Köln' WHEN 1 THEN 'Düsseldorf' ELSE 'Hamburg' END FROM n", kRows));
}

void BM_Baseline_sqlite3_step(benchmark::State& state) {
    sqlite3* connection = Database().Handle();
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(connection, kQuery, -1, &statement, nullptr);
        size_t bytes = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int i = 0; i < 6; ++i) {
                // Every column is read as text, numbers included, so both sides produce text for
                // all six columns.
                const unsigned char* text = sqlite3_column_text(statement, i);
                benchmark::DoNotOptimize(text);
                bytes += static_cast<size_t>(sqlite3_column_bytes(statement, i));
            }
        }
        sqlite3_finalize(statement);
        benchmark::DoNotOptimize(bytes);
    }
}

void BM_Kavelo_CRecordSet(benchmark::State& state) {
    for (auto _ : state) {
        // A new record set per iteration, so preparing the statement is measured here, as in the
        // baseline.
        auto rows = Database().CreateRecordSet(kQuery);
        std::string value;
        size_t bytes = 0;
        while (rows->MoveNext() == CDBBasisclass::kOnRow) {
            for (int i = 0; i < 6; ++i) {
                // `value` is reused for every field, so its buffer can be kept across fields.
                rows->GetFieldText(i, value);
                bytes += value.size();
            }
        }
        benchmark::DoNotOptimize(bytes);
    }
}

BENCHMARK(BM_Baseline_sqlite3_step)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Kavelo_CRecordSet)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    CreateRows();
    const int result = kavelo::bench::RunAndReportRatio("BM_Kavelo_CRecordSet", "BM_Baseline_sqlite3_step",
                                                        "CRecordSet / sqlite3_step loop", 1.3);
    // The database is closed before its file is removed.
    Database().Close();
    std::filesystem::remove(DatabaseFile());
    return result;
}
