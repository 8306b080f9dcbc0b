// Files written whole or not at all.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <fstream>
#include <sstream>

#include "common/atomic_file.h"
#include "support/temp_folder.h"

namespace kavelo {
namespace {

// Reads raw bytes in binary mode, so the checks compare exactly what was written.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes go to a temporary file until Commit. Destroying an uncommitted file leaves the target
// untouched and deletes the temporary, as the folder holding one entry shows.
TEST(AtomicFile, ReplacesTheTargetOnlyOnCommit) {
    test::CTempFolder folder;
    const auto target = folder.Path() / "result.csv";
    std::ofstream(target) << "good";
    {
        CAtomicFile file(target);
        ASSERT_TRUE(file.Open());
        file.Stream() << std::string(200000, 'x');
        EXPECT_EQ(ReadFile(target), "good");  // not yet
    }  // abandoned: the good file stays, no temporary is left
    EXPECT_EQ(ReadFile(target), "good");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);

    CAtomicFile file(target);
    ASSERT_TRUE(file.Open());
    file.Stream() << "new";
    ASSERT_TRUE(file.Commit()) << file.Error();
    EXPECT_EQ(ReadFile(target), "new");
}

// With SIGXFSZ ignored, a write past the file-size limit fails with an error instead of killing
// the test process.
TEST(AtomicFile, ReportsAWriteThatFailsAndKeepsTheOldFile) {
    // A file-size limit makes the writes fail the way a full disk does.
    test::CTempFolder folder;
    const auto target = folder.Path() / "result.csv";
    std::ofstream(target) << "good";
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    CAtomicFile file(target);
    const bool opened = file.Open();
    // Results are captured before the limit and the handler are restored, and checked only
    // afterwards. This way a failed assertion cannot leave the process running with the small
    // limit.
    if (opened) file.Stream() << std::string(200000, 'x');
    const bool committed = opened && file.Commit();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous_handler);
    ASSERT_TRUE(opened);
    EXPECT_FALSE(committed);
    // The error text carries the system's message for the write that failed, not a generic one.
    EXPECT_NE(file.Error().find("File too large"), std::string::npos) << file.Error();
    EXPECT_EQ(ReadFile(target), "good");
}

// Open fails when the target's folder does not exist, and it reports the system message for that.
TEST(AtomicFile, ReportsAFolderItCannotWriteIn) {
    test::CTempFolder folder;
    CAtomicFile missing(folder.Path() / "no folder" / "x.csv");
    EXPECT_FALSE(missing.Open());
    EXPECT_NE(missing.Error().find("No such file or directory"), std::string::npos) << missing.Error();
}

// A watched file reports its written bytes to the CWriteControl. After Cancel, Commit fails, the
// target keeps its old content and no temporary is left.
TEST(AtomicFile, AWatchedWriteCountsAndStopsWhenCancelled) {
    test::CTempFolder folder;
    const auto target = folder.Path() / "result.csv";
    std::ofstream(target) << "good";
    CWriteControl control;
    {
        CAtomicFile file(target);
        ASSERT_TRUE(file.Open());
        file.Watch(&control);
        file.Stream() << std::string(300000, 'x');
        // The check allows the count to trail the 300000 bytes written.
        EXPECT_GE(control.Bytes(), 200000u);
        control.Cancel();
        file.Stream() << std::string(300000, 'y');
        EXPECT_FALSE(file.Commit());
    }
    EXPECT_EQ(ReadFile(target), "good");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

// OpenPath only reserves a temporary path, for a writer that opens it by name. Abandoning it
// removes what was written there, and Commit moves it onto the target.
TEST(AtomicFile, AWriterByNameIsCommittedOrRemoved) {
    test::CTempFolder folder;
    const auto target = folder.Path() / "book.xlsx";
    {
        CAtomicFile abandoned(target);
        ASSERT_TRUE(abandoned.OpenPath());
        std::ofstream(abandoned.TemporaryPath()) << "half";
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
    CAtomicFile file(target);
    ASSERT_TRUE(file.OpenPath());
    std::ofstream(file.TemporaryPath()) << "whole";
    ASSERT_TRUE(file.Commit()) << file.Error();
    EXPECT_EQ(ReadFile(target), "whole");
}

}  // namespace
}  // namespace kavelo
