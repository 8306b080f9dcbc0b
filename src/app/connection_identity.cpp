/*
 * Turns an SQLite file path into a connection identity and maps an identity to the ID of its
 * settings rows. SQLiteFileIdentity makes the path absolute and canonical, and keeps the path as
 * given if that fails. ResolveConnectionID first matches the file against the two demo files of
 * the program folder, then asks the settings database, falling back to kNoStoredSettingsID.
 */
#include "app/connection_identity.h"

#include <ctime>
#include <filesystem>

#include "app/connection_choice.h"
#include "common/program_folder.h"

namespace kavelo {
namespace {

namespace fs = std::filesystem;

bool SameFile(const std::string& path, const fs::path& other) {
    // An error, such as a path that does not exist, counts as not the same file.
    std::error_code error;
    return fs::equivalent(path, other, error) && !error;
}

}  // namespace

ConnectionIdentity SQLiteFileIdentity(std::string_view path) {
    ConnectionIdentity identity;
    identity.kind = kConnectionSQLiteFile;
    std::error_code error;
    const fs::path full = fs::weakly_canonical(fs::absolute(fs::path(path), error), error);
    identity.database_file = error ? std::string(path) : full.string();
    return identity;
}

int ResolveConnectionID(const std::string& settings_path, const ConnectionIdentity& identity) {
    if (identity.kind == kConnectionSQLiteFile) {
        if (SameFile(identity.database_file, ProgramFolder() / "DemoDB Deutsch.db3")) return kGermanDemoConnectionID;
        if (SameFile(identity.database_file, ProgramFolder() / "DemoDB English.db3")) return kEnglishDemoConnectionID;
    }
    const CSettingsDatabase settings({settings_path, kNoStoredSettingsID});
    // The current time goes along with the identity for the settings database to use with its row.
    return settings.LastConnectionID(identity, static_cast<long long>(std::time(nullptr))).value_or(kNoStoredSettingsID);
}

}  // namespace kavelo
