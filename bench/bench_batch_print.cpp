// kavelo-run --run of a saved 1,000,000-row list, against the sqlite3 shell
// printing the same statement, both as programs writing tab-separated lines to
// a file. Prints the time ratio (target: at most 2) and kavelo-run's peak
// memory against the size of what it printed (target: at most 2.5).

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/program_folder.h"
#include "lines_database.h"
#include "model/settings_database.h"
#include "model/work_container.h"
#include "query/build_and_translate.h"
#include "query/query_designer.h"
#include "saved/query_file.h"

// Declared so that posix_spawn can hand each child this process's own environment.
extern char** environ;

namespace {

// The folder is emptied at the start of main, so files left by an earlier run never reach the
// measurement, and it is removed again at the end.
const std::filesystem::path kFolder = std::filesystem::temp_directory_path() / "kavelo_bench_batch_print";

// A run counts only when ok is true. If the spawn fails, seconds and peak_bytes stay 0 and ok
// stays false.
struct Measured {
    double seconds = 0;
    double peak_bytes = 0;
    bool ok = false;
};

// Runs `arguments` with standard output into `output`; wall time and peak memory.
Measured RunProgram(const std::vector<std::string>& arguments, const std::string& output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child only, standard output becomes `output`, opened with truncation. Each run
    // therefore starts from an empty file, and this process's own stdout is untouched.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    // The pointers point into the strings of `arguments`, so they stay valid only while
    // `arguments` lives. posix_spawn's signature takes non-const pointers.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    Measured measured;
    // The clock starts before the spawn, so starting the process is part of the measured time.
    const auto started = std::chrono::steady_clock::now();
    pid_t child = 0;
    // posix_spawn does not search PATH, so argv[0] must be a full path. Both callers in main pass
    // one.
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        // wait4 blocks until this child ends and fills `usage` for it alone. ru_maxrss is in
        // kilobytes on Linux: 150,000 becomes 153,600,000 bytes.
        wait4(child, &status, 0, &usage);
        measured.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        measured.peak_bytes = static_cast<double>(usage.ru_maxrss) * 1024.0;
        // A child killed by a signal, or one exiting with a non-zero status, leaves ok false.
        measured.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    // Runs whether or not the spawn succeeded, so the file actions are always released.
    posix_spawn_file_actions_destroy(&actions);
    return measured;
}

// The best of `times` runs (the least disturbed by other work on the machine).
Measured Best(const std::vector<std::string>& arguments, const std::string& output, int times) {
    // `best` starts with ok false, so the first successful run is always taken.
    Measured best;
    for (int i = 0; i < times; ++i) {
        const Measured run = RunProgram(arguments, output);
        // A failing run is returned at once and the remaining runs are skipped, so the caller sees
        // ok false.
        if (!run.ok) return run;
        // Only the time picks the winner: peak_bytes is that of the fastest run, not the largest
        // peak seen.
        if (!best.ok || run.seconds < best.seconds) best = run;
    }
    return best;
}

}  // namespace

int main() {
    std::filesystem::remove_all(kFolder);
    std::filesystem::create_directories(kFolder);
    const std::string database_file = (kFolder / "lines.db3").string();
    const std::string settings = (kFolder / "bench.settings").string();
    const std::string query_file = (kFolder / "lines.kavelo").string();
    // Because of `||`, the settings file is not created when the database fails. Either failure
    // ends the program with 1.
    if (!kavelo::bench::CreateLinesDatabase(database_file) || !kavelo::CSettingsDatabase::CreateIfMissing(settings)) {
        std::fprintf(stderr, "the benchmark database could not be written in %s\n", kFolder.c_str());
        return 1;
    }

    // The saved list: every column of `lines`.
    std::string sql;
    {
        // The block ends the lifetime of the database, container and designer before the timed
        // runs start.
        CDBSQLite::CDatabase database(database_file, true);
        kavelo::CWorkContainer container;
        container.LoadFromSQLite(database, {settings, -1});
        kavelo::CQueryDesigner designer(container, kavelo::UiLanguage::German);
        const uint16_t lines = container.FindTable("", "lines");
        designer.SelectMainTable(lines);
        // For each column in kLineColumns, the three calls add that column of `lines` to the
        // query, in the array's order.
        for (const char* column : kavelo::bench::kLineColumns) {
            designer.SelectTreeTable(lines);
            designer.SelectColumn(column);
            designer.AddQueryColumn("", "");
        }
        // The same statement text is later handed to sqlite3, so both programs run identical SQL.
        sql = kavelo::BuildAndTranslate(designer, container);
        // kavelo-run reads this saved query file through its --run argument.
        kavelo::SaveQueryFile(query_file, designer.QueryTree(), designer.FilterTree(), {false, "lines"},
                              kavelo::UiLanguage::German);
    }

    const std::string kavelo_output = (kFolder / "kavelo.tsv").string();
    const std::string shell_output = (kFolder / "sqlite3.tsv").string();
    const std::string kavelo_run = (kavelo::ProgramFolder() / "kavelo-run").string();
    const Measured kavelo = Best({kavelo_run, "--db", database_file, "--settings", settings, "--run", query_file},
                                 kavelo_output, 3);
    // -noheader and a tab separator make the shell print bare tab-separated rows, the same shape
    // as kavelo-run's output.
    const Measured shell = Best({"/usr/bin/sqlite3", "-batch", "-noheader", "-separator", "\t", database_file, sql},
                                shell_output, 3);
    // Ratios are only computed when both succeeded; a failed run has seconds 0, which would be a
    // divisor.
    if (!kavelo.ok || !shell.ok) {
        std::fprintf(stderr, "a program failed: kavelo-run %s, sqlite3 %s\n", kavelo.ok ? "ok" : "failed",
                     shell.ok ? "ok" : "failed");
        return 1;
    }
    // The memory target is measured against what kavelo-run printed, not against the shell's
    // output.
    const double printed = static_cast<double>(std::filesystem::file_size(kavelo_output));
    // For example, 1.8 s against 1.0 s gives 1.8, within the target of 2.
    const double time_ratio = kavelo.seconds / shell.seconds;
    // For example, a 150 MB peak over 80 MB printed gives 1.875, within 2.5.
    const double memory_ratio = kavelo.peak_bytes / printed;
    std::printf("kavelo-run --run: %.3f s, peak %.1f MB, printed %.1f MB; sqlite3 shell: %.3f s, printed %.1f MB\n",
                kavelo.seconds, kavelo.peak_bytes / 1e6, printed / 1e6, shell.seconds,
                static_cast<double>(std::filesystem::file_size(shell_output)) / 1e6);
    std::printf("ratio kavelo-run --run / sqlite3 shell: %.3f (target <= 2.0)\n", time_ratio);
    std::printf("ratio kavelo-run peak memory / printed size: %.3f (target <= 2.5)\n", memory_ratio);
    std::filesystem::remove_all(kFolder);
    // The exit code is 0 only when both targets hold.
    return time_ratio <= 2.0 && memory_ratio <= 2.5 ? 0 : 1;
}
