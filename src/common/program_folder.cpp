#include "common/program_folder.h"

#include <unistd.h>

#include <cstdlib>

namespace kavelo {
namespace {

std::filesystem::path& OverriddenFolder() {
    static std::filesystem::path folder;
    return folder;
}

}  // namespace

std::filesystem::path ProgramFolder() {
    if (!OverriddenFolder().empty()) return OverriddenFolder();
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
    return (ProgramFolder() / std::filesystem::path(name.substr(1))).string();
}

std::string ResolveDatabaseFileName(std::string_view name) {
    if (name.starts_with('~')) return ResolveProgramPath(name);
    if (name.empty() || name == ":memory:" || std::filesystem::path(name).is_absolute()) return std::string(name);
    return (ProgramFolder() / std::filesystem::path(name)).string();
}

std::filesystem::path UserDataFolder() {
    const char* data_home = std::getenv("XDG_DATA_HOME");
    if (data_home && *data_home == '/') return std::filesystem::path(data_home) / "kavelo";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : "/tmp") / ".local/share/kavelo";
}

std::filesystem::path WritableDataPath(std::string_view name) {
    const std::filesystem::path folder = ProgramFolder();
    if (::access(folder.c_str(), W_OK) == 0) return folder / std::filesystem::path(name);
    return UserDataFolder() / std::filesystem::path(name);
}

}  // namespace kavelo
