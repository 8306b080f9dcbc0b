#include "app/velmar_app.h"

#include "app/connection_identity.h"
#include "common/format.h"
#include "common/program_folder.h"
#include "model/settings_database.h"

namespace kavelo {
namespace {

CVelmarApp* g_instance = nullptr;

}  // namespace

CVelmarApp::CVelmarApp(WindowFactory make_window) : make_window_(std::move(make_window)) { g_instance = this; }

CVelmarApp::~CVelmarApp() {
    main_window_.reset();
    work_container_.reset();
    if (g_instance == this) g_instance = nullptr;
}

CVelmarApp* CVelmarApp::Instance() { return g_instance; }

StartUpResult CVelmarApp::StartUp(const std::optional<ConnectionChoice>& choice) {
    work_container_ = std::make_unique<CWorkContainer>();
    PrepareSettingsFile();
    is_odbc_session_ = false;
    if (!choice) return {false, 0};
    switch (choice->kind) {
        case kConnectionSQLiteFile:
            // A failed open has shown its message; the session goes on with no tables.
            OpenSQLiteFile(choice->database_file, false);
            break;
        default:
            return {false, 0};
    }
    saved_queries_root_ = SeededDataPath(IsEnglish() ? "Saved Queries" : "Gespeicherte Anfragen");
    CreateMainWindow(MainWindowTitle(*choice));
    return {true, 0};
}

void CVelmarApp::ReopenWithSQLiteFile(const std::string& path) {
    main_window_.reset();
    work_container_.reset();
    work_container_ = std::make_unique<CWorkContainer>();
    PrepareSettingsFile();
    is_odbc_session_ = false;
    OpenSQLiteFile(path, true);
    CreateMainWindow(FormatText("Kavelo 2.0 - SQLite - %s", path.c_str()));
}

void CVelmarApp::PrepareSettingsFile() {
    if (settings_database_path_.empty()) settings_database_path_ = SeededDataPath(kSettingsFileName).string();
    // Without its settings file every metadata access would fail: start with an empty one.
    CSettingsDatabase::CreateIfMissing(settings_database_path_);
}

void CVelmarApp::OpenSQLiteFile(const std::string& path, bool read_only) {
    current_database_ = &sqlite_database_;
    sqlite_database_.Close();
    // Each file has its own settings rows; a file that did not open gets none,
    // and no row in the list of connections used before.
    connection_id_ = sqlite_database_.Open(path, read_only, false)
                         ? ResolveConnectionID(settings_database_path_, SQLiteFileIdentity(path))
                         : kNoStoredSettingsID;
    work_container_->LoadFromSQLite(sqlite_database_, {settings_database_path_, connection_id_});
}

void CVelmarApp::CreateMainWindow(const std::string& title) {
    main_window_ = make_window_(*this);
    if (main_window_) main_window_->SetTitle(title);
}

}  // namespace kavelo
