/*
 * Locates the third-party samples and reports an absent one: SharedDataFolder prefers the
 * environment variable to the build-time default, SharedDataFile joins a name onto it, and
 * MissingSharedData is empty only for a regular file there.
 */
#include "support/shared_data.h"

#include <cstdlib>

namespace kavelo::test {

namespace {
constexpr const char* kSharedDataVariable = "KAVELO_SHARED_DATA";
}  // namespace

std::filesystem::path SharedDataFolder() {
    const char* folder = std::getenv(kSharedDataVariable);
    // An unset variable and an empty one both fall back to the default.
    if (folder && *folder) return folder;
    return std::filesystem::path(KAVELO_SHARED_DATA_DEFAULT).lexically_normal();
}

std::string SharedDataFile(const std::string& name) { return (SharedDataFolder() / name).string(); }

std::string MissingSharedData(const std::string& name) {
    std::error_code error;
    if (std::filesystem::is_regular_file(SharedDataFile(name), error)) return {};
    return "The third-party sample \"" + name + "\" is not in " + SharedDataFolder().string() +
           "; put it there, or set " + kSharedDataVariable + " to the folder that holds it.";
}

}  // namespace kavelo::test
