#pragma once
// Where Kavelo's runtime files live: the folder of the running executable.
//
//   ResolveProgramPath("~Kavelo Settings.settings")  -> <folder>/Kavelo Settings.settings
//   ResolveDatabaseFileName("DemoDB Deutsch.db3")     -> <folder>/DemoDB Deutsch.db3
//   ResolveDatabaseFileName("/data/x.db3")            -> /data/x.db3

#include <filesystem>
#include <string>
#include <string_view>

namespace kavelo {

// The folder of the running executable (from /proc/self/exe).
std::filesystem::path ProgramFolder();

// Lets a test put the program folder elsewhere; an empty path restores the real one.
void OverrideProgramFolder(const std::filesystem::path& folder);

// A name beginning with "~" names a file in the program folder; any other name is returned unchanged.
std::string ResolveProgramPath(std::string_view name);

// A relative database file name is taken relative to the program folder; an
// absolute one, and SQLite's ":memory:", are used as they are.
std::string ResolveDatabaseFileName(std::string_view name);

}  // namespace kavelo
