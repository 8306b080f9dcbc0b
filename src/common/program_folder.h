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

// The user's data folder for Kavelo: $XDG_DATA_HOME/kavelo, else ~/.local/share/kavelo.
std::filesystem::path UserDataFolder();

// `name` in the program folder where the program may write there (run from the
// build folder), else in the user's data folder (an installed, read-only program).
std::filesystem::path WritableDataPath(std::string_view name);

}  // namespace kavelo
