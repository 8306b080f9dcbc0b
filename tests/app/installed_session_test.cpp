// A session on an installed, read-only program folder keeps everything it
// writes in the user's data folder, which starts as a copy of the installed
// files; the installed files stay as they were.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/velmar_app.h"
#include "common/program_folder.h"
#include "db/sqlite_database.h"
#include "results/grid_export.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"

namespace kavelo::test {
namespace {

namespace fs = std::filesystem;

// Row counts in the settings database, taken before and after a session to show where its writes
// went.
constexpr const char* kFormulas = "SELECT COUNT(*) FROM Connection_Formulafields";
constexpr const char* kConnections = "SELECT COUNT(*) FROM LastConnections";

int Count(const fs::path& settings, const std::string& sql) {
    return CDBSQLite::CDatabase(settings.string(), true).ScalarQuery(sql.c_str());
}

// An imitation of an installed program folder, a separate XDG_DATA_HOME and a folder for the
// target database, all temporary.
class InstalledSession : public ::testing::Test {
protected:
    void SetUp() override {
        // The installed program folder: the delivered settings, a saved query, and the install step's mark.
        fs::copy_file(ProgramFolder() / kSettingsFileName, installed.Path() / kSettingsFileName);
        fs::create_directories(installed.Path() / "Gespeicherte Anfragen/Verkauf");
        std::ofstream(installed.Path() / "Gespeicherte Anfragen/Verkauf/Umsatz.kavelo") << "<query/>";
        // The mark makes the program folder count as installed. The test without it shows the
        // other path.
        std::ofstream(installed.Path() / kInstalledMarkerName) << "installed\n";
        {
            // The inner scope closes the target database before any session opens it.
            CDBSQLite::CDatabase target(folder.File("target.db3"), false, true);
            ASSERT_EQ(target.ExecSQL("CREATE TABLE Artikel (ArtikelNr INTEGER PRIMARY KEY, Name TEXT)"), 0);
        }
        // The delivered counts are taken from the installed copy before any session can change
        // anything.
        delivered_formulas = Count(installed.Path() / kSettingsFileName, kFormulas);
        delivered_connections = Count(installed.Path() / kSettingsFileName, kConnections);
        const char* previous = std::getenv("XDG_DATA_HOME");
        // An unset variable is stored as empty, so TearDown removes it again instead of setting it
        // to an empty value.
        previous_data_home = previous ? previous : "";
        ::setenv("XDG_DATA_HOME", data_home.Path().c_str(), 1);
        // From here on, ProgramFolder returns the imitation installed folder. TearDown restores
        // the real one.
        OverrideProgramFolder(installed.Path());
    }
    void TearDown() override {
        OverrideProgramFolder({});
        if (previous_data_home.empty()) ::unsetenv("XDG_DATA_HOME");
        else ::setenv("XDG_DATA_HOME", previous_data_home.c_str(), 1);
    }

    // A session on the own database, which adds a row to the connections used before.
    void StartSession(CVelmarApp& app) {
        ConnectionChoice choice;
        choice.kind = kConnectionSQLiteFile;
        choice.database_file = folder.File("target.db3");
        // ASSERT inside this helper ends only the helper, not the calling test.
        ASSERT_TRUE(app.StartUp(choice).run_message_loop);
    }

    CScriptedPrompt user;
    CTempFolder installed;
    CTempFolder data_home;
    CTempFolder folder;
    std::string previous_data_home;
    int delivered_formulas = 0;
    int delivered_connections = 0;
};

TEST_F(InstalledSession, KeepsSettingsSavedQueriesAndExportsInTheUsersDataFolder) {
    const fs::path user_folder = data_home.Path() / "kavelo";
    const fs::path user_settings = user_folder / kSettingsFileName;
    // The byte size is recorded so the test can show afterwards that the installed file was not
    // rewritten.
    const auto installed_bytes = fs::file_size(installed.Path() / kSettingsFileName);
    {
        // The block destroys the app before the settings files are counted.
        CVelmarApp app([](CVelmarApp&) { return nullptr; });
        StartSession(app);
        EXPECT_EQ(app.SettingsDatabasePath(), user_settings.string());
        EXPECT_EQ(app.SavedQueriesRoot(), user_folder / "Gespeicherte Anfragen");
        EXPECT_EQ(ExportsFolder(), user_folder / "Gespeicherte Exporte");
        EXPECT_TRUE(fs::is_directory(ExportsFolder()));
    }
    // The user's copy started as the delivered file, and the session's own row went into it.
    EXPECT_EQ(Count(user_settings, kFormulas), delivered_formulas);
    // The user's copy holds the delivered rows plus the one row for the target database.
    EXPECT_EQ(Count(user_settings, kConnections), delivered_connections + 1);
    EXPECT_TRUE(fs::exists(user_folder / "Gespeicherte Anfragen/Verkauf/Umsatz.kavelo"));
    // Nothing reached the installed folder.
    EXPECT_EQ(Count(installed.Path() / kSettingsFileName, kConnections), delivered_connections);
    // The same byte size shows that the session wrote nothing into the installed settings file.
    EXPECT_EQ(fs::file_size(installed.Path() / kSettingsFileName), installed_bytes);
    EXPECT_FALSE(fs::exists(installed.Path() / "Gespeicherte Exporte"));

    // A second start keeps the user's file as it is: the row stays, nothing is seeded again.
    CDBSQLite::CDatabase(user_settings.string(), false).ExecSQL("DELETE FROM Connection_Formulafields");
    {
        CVelmarApp app([](CVelmarApp&) { return nullptr; });
        StartSession(app);
    }
    // The row count is unchanged, so starting the same database again stored no second row.
    EXPECT_EQ(Count(user_settings, kConnections), delivered_connections + 1);
    // Zero formulas shows the user's file was kept and not copied again from the installed one.
    EXPECT_EQ(Count(user_settings, kFormulas), 0);
    EXPECT_TRUE(user.Messages().empty());
}

TEST_F(InstalledSession, ReadOnlyInstalledFilesGiveTheUserAWritableCopy) {
    // Only read bits stay on the installed file, so a plain copy would keep it unwritable.
    fs::permissions(installed.Path() / kSettingsFileName, fs::perms::owner_read | fs::perms::group_read |
                                                              fs::perms::others_read);
    const fs::path copy = SeededDataPath(kSettingsFileName);
    ASSERT_EQ(copy, data_home.Path() / "kavelo" / kSettingsFileName);
    // The copy must be owner-writable even though its source is not.
    EXPECT_TRUE((fs::status(copy).permissions() & fs::perms::owner_write) != fs::perms::none);
    // The partial name is what the copy uses while it is being written; no such file may be left
    // behind.
    EXPECT_FALSE(fs::exists(copy.string() + ".partial"));
}

TEST_F(InstalledSession, WithoutTheInstalledMarkAWritableProgramFolderIsUsedItself) {
    fs::remove(installed.Path() / kInstalledMarkerName);
    // Without the mark, each path stays in the program folder itself.
    EXPECT_EQ(SeededDataPath(kSettingsFileName), installed.Path() / kSettingsFileName);
    EXPECT_EQ(WritableDataPath("Gespeicherte Exporte"), installed.Path() / "Gespeicherte Exporte");
    // The user's data folder is not even created.
    EXPECT_FALSE(fs::exists(data_home.Path() / "kavelo"));
}

TEST_F(InstalledSession, WithoutXdgDataHomeTheFolderIsBelowHome) {
    ::unsetenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(UserDataFolder(), fs::path(home) / ".local/share/kavelo");
    ::setenv("XDG_DATA_HOME", "relative/not/allowed", 1);
    // A relative XDG_DATA_HOME is ignored, as if it were unset, and the folder under HOME is used.
    EXPECT_EQ(UserDataFolder(), fs::path(home) / ".local/share/kavelo");
}

}  // namespace
}  // namespace kavelo::test
