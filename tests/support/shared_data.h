#pragma once
// The third-party sample databases a few tests read (Chinook). They are not
// part of the repository: they lie in the folder the environment variable
// KAVELO_SHARED_DATA names, by default ../shared/data beside the repository.
// A test whose sample is absent is skipped with one line saying what is
// missing and where to put it, so a fresh clone passes with nothing beside it.
//
//   void SetUp() override {
//       KAVELO_SKIP_WITHOUT_SHARED_DATA("Chinook_Sqlite.sqlite");
//       Open(SharedDataFile("Chinook_Sqlite.sqlite"));
//   }

#include <filesystem>
#include <string>

namespace kavelo::test {

// The folder of the samples: $KAVELO_SHARED_DATA, or ../shared/data beside the repository.
std::filesystem::path SharedDataFolder();

// Path of a file of the samples.
std::string SharedDataFile(const std::string& name);

// Empty when the file is there; otherwise the line naming it and where to put it.
std::string MissingSharedData(const std::string& name);

}  // namespace kavelo::test

// Skips the running test (from SetUp or a test body) when the sample is absent.
// For GoogleTest files only.
#define KAVELO_SKIP_WITHOUT_SHARED_DATA(name)                                                              \
    do {                                                                                                   \
        if (const std::string kavelo_missing = ::kavelo::test::MissingSharedData(name); !kavelo_missing.empty()) \
            GTEST_SKIP() << kavelo_missing;                                                                \
    } while (false)
