#pragma once
// The session: the connection the user chose, the database every query of it
// runs on, the connection's metadata and the main window.
//
// One CVelmarApp exists per process; every part reaches it through
// CVelmarApp::Instance(). The user interface supplies the main window through
// a factory, so the session logic runs without a display in tests and tools.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/connection_choice.h"
#include "db/sqlite_database.h"
#include "model/work_container.h"

namespace kavelo {

// The part of the main window the session drives.
class CSessionWindow {
public:
    virtual ~CSessionWindow() = default;
    virtual void SetTitle(const std::string& title) = 0;
};

// What start-up decided: run the message loop, or end with an exit code.
struct StartUpResult {
    bool run_message_loop = false;
    int exit_code = 0;
};

class CVelmarApp {
public:
    using WindowFactory = std::function<std::unique_ptr<CSessionWindow>(CVelmarApp&)>;

    explicit CVelmarApp(WindowFactory make_window);
    ~CVelmarApp();
    CVelmarApp(const CVelmarApp&) = delete;
    CVelmarApp& operator=(const CVelmarApp&) = delete;

    // The application object of the process, or nullptr.
    static CVelmarApp* Instance();

    // Opens the chosen connection, creates and titles the main window. No
    // choice (the chooser was closed) or an unknown kind ends quietly.
    StartUpResult StartUp(const std::optional<ConnectionChoice>& choice);

    // Replaces the session by one on the SQLite file `path`, opened read-only,
    // with the file's own ConnectionID (app/connection_identity.h).
    void ReopenWithSQLiteFile(const std::string& path);

    UiLanguage Language() const { return language_; }
    void SetLanguage(UiLanguage language) { language_ = language; }
    bool IsEnglish() const { return language_ == UiLanguage::English; }

    int ConnectionID() const { return connection_id_; }
    void SetConnectionID(int id) { connection_id_ = id; }

    // Unless set before start-up: the program folder's settings file while Kavelo
    // may write there, else the user's own copy of it (SeededDataPath).
    const std::string& SettingsDatabasePath() const { return settings_database_path_; }
    void SetSettingsDatabasePath(std::string path) { settings_database_path_ = std::move(path); }

    // Set at start-up by the language chosen then, in the user's data folder when
    // the program folder is read-only; the root the user chooses in the
    // open/save dialog lasts for the running program.
    const std::filesystem::path& SavedQueriesRoot() const { return saved_queries_root_; }
    void SetSavedQueriesRoot(std::filesystem::path root) { saved_queries_root_ = std::move(root); }

    bool IsOdbcSession() const { return is_odbc_session_; }
    CDBSQLite::CDatabase& SQLiteDatabase() { return sqlite_database_; }
    // The database every query of the session runs on.
    CDBBasisclass::CDatabase& CurrentDatabase() { return *current_database_; }

    CWorkContainer* WorkContainer() { return work_container_.get(); }
    CSessionWindow* MainWindow() { return main_window_.get(); }

private:
    void PrepareSettingsFile();
    void OpenSQLiteFile(const std::string& path, bool read_only);
    void CreateMainWindow(const std::string& title);

    WindowFactory make_window_;
    UiLanguage language_ = UiLanguage::German;
    int connection_id_ = -1;
    std::string settings_database_path_;
    std::filesystem::path saved_queries_root_;
    bool is_odbc_session_ = false;

    // Declared before the container and the window, so that both go first.
    CDBSQLite::CDatabase sqlite_database_;
    CDBBasisclass::CDatabase* current_database_ = &sqlite_database_;
    std::unique_ptr<CWorkContainer> work_container_;
    std::unique_ptr<CSessionWindow> main_window_;
};

}  // namespace kavelo
