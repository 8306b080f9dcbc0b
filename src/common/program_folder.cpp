/*
 * Finds the program folder and maps relative names onto it. Writable data goes to the program
 * folder only when it is writable and has no install marker, otherwise to the user's data folder.
 * SeededDataPath copies installed files into the user's folder under a temporary name, so a
 * partial copy is never used.
 */
#include "common/program_folder.h"

#include <unistd.h>

#include <cstdlib>

namespace kavelo {
namespace {

std::filesystem::path& OverriddenFolder() {
    static std::filesystem::path folder;
    return folder;
}

// Installed files may be read-only for everyone; the user's copy is the user's to change.
void MakeOwnersWritable(const std::filesystem::path& path, std::error_code& error) {
    namespace fs = std::filesystem;
    const auto owners = fs::perms::owner_read | fs::perms::owner_write | fs::perms::owner_exec;
    fs::permissions(path, fs::is_directory(path) ? owners : fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::add, error);
    if (error || !fs::is_directory(path)) return;
    for (const auto& entry : fs::directory_iterator(path, error)) {
        MakeOwnersWritable(entry.path(), error);
        if (error) return;
    }
}

}  // namespace

std::filesystem::path ProgramFolder() {
    // The override is checked on every call, so setting or clearing it takes effect at once.
    if (!OverriddenFolder().empty()) return OverriddenFolder();
    // Worked out once: a failed read of /proc/self/exe falls back to the current folder at the
    // time of the first call.
    static const std::filesystem::path executable_folder = [] {
        std::error_code error;
        const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
        return error ? std::filesystem::current_path() : exe.parent_path();
    }();
    return executable_folder;
}

void OverrideProgramFolder(const std::filesystem::path& folder) { OverriddenFolder() = folder; }

std::string ResolveProgramPath(std::string_view name) {
    if (!name.starts_with('~')) return std::string(name);
    // "~Kavelo Settings.settings" drops the "~" and becomes "<folder>/Kavelo Settings.settings".
    return (ProgramFolder() / std::filesystem::path(name.substr(1))).string();
}

std::string ResolveDatabaseFileName(std::string_view name) {
    if (name.starts_with('~')) return ResolveProgramPath(name);
    // An empty name stays empty.
    if (name.empty() || name == ":memory:" || std::filesystem::path(name).is_absolute()) return std::string(name);
    return (ProgramFolder() / std::filesystem::path(name)).string();
}

std::filesystem::path UserDataFolder() {
    const char* data_home = std::getenv("XDG_DATA_HOME");
    // Only an absolute XDG_DATA_HOME is used. If HOME is unset or empty, "/tmp" is used instead.
    if (data_home && *data_home == '/') return std::filesystem::path(data_home) / "kavelo";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : "/tmp") / ".local/share/kavelo";
}

std::filesystem::path WritableDataPath(std::string_view name) {
    const std::filesystem::path folder = ProgramFolder();
    std::error_code error;
    // An error while checking is treated as no marker.
    const bool installed = std::filesystem::exists(folder / kInstalledMarkerName, error);
    if (!installed && ::access(folder.c_str(), W_OK) == 0) return folder / std::filesystem::path(name);
    return UserDataFolder() / std::filesystem::path(name);
}

std::filesystem::path SeededDataPath(std::string_view name) {
    namespace fs = std::filesystem;
    const fs::path target = WritableDataPath(name);
    const fs::path installed = ProgramFolder() / fs::path(name);
    std::error_code error;
    // No copy is made when the program folder itself is the target, when the user already has the
    // file, or when there is nothing installed to copy.
    if (target == installed || fs::exists(target, error) || !fs::exists(installed, error)) return target;
    // Copied under a temporary name and renamed, so an interrupted copy is never taken for the user's file.
    const fs::path partial = target.string() + ".partial";
    fs::create_directories(target.parent_path(), error);
    // Clears a partial copy left by an earlier interrupted run.
    fs::remove_all(partial, error);
    if (!error) fs::copy(installed, partial, fs::copy_options::recursive, error);
    if (!error) MakeOwnersWritable(partial, error);
    if (!error) fs::rename(partial, target, error);
    // The target path is returned even when the copy failed.
    if (error) fs::remove_all(partial, error);
    return target;
}

}  // namespace kavelo
