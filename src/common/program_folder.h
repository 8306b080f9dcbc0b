#pragma once
// Where Kavelo's runtime files live: the folder of the running executable.
// Installed, the executables in bin/ are links to <prefix>/lib/kavelo/, and
// /proc/self/exe names the link's target, so that folder is the program folder.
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

// The delivered settings file, in the program folder.
inline constexpr std::string_view kSettingsFileName = "Kavelo Settings.settings";

// The file the install step puts into the program folder: its presence marks
// the folder read-only for Kavelo even where the file system would allow
// writing (root, or a user owning the prefix).
inline constexpr std::string_view kInstalledMarkerName = "installed.txt";

// The user's data folder for Kavelo: $XDG_DATA_HOME/kavelo, else ~/.local/share/kavelo.
std::filesystem::path UserDataFolder();

// `name` in the program folder where the program may write there (run from the
// build folder), else in the user's data folder (an installed, read-only program).
std::filesystem::path WritableDataPath(std::string_view name);

// WritableDataPath(name); where that is in the user's data folder and holds
// no `name` yet, the program folder's `name` (a file or a folder) is copied
// there first, so the user's copy starts as the installed one. A failed copy
// leaves nothing behind: the caller then meets a missing file and says so.
std::filesystem::path SeededDataPath(std::string_view name);

}  // namespace kavelo
