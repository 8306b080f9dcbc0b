// Kavelo as `cmake --install` lays it out: run by tests/install/installed_layout_test.sh
// on a fresh prefix (KAVELO_INSTALLED_PREFIX), skipped otherwise. The batch runner
// is started through its link in bin/, the window's session on the installed
// program folder; both keep the user's files in XDG_DATA_HOME.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/velmar_app.h"
#include "cli/batch_runner_fixture.h"
#include "common/program_folder.h"

namespace kavelo::test {
namespace {

namespace fs = std::filesystem;

int Connections(const fs::path& settings) {
    return CDBSQLite::CDatabase(settings.string(), true).ScalarQuery("SELECT COUNT(*) FROM LastConnections");
}

class InstalledPrefix : public BatchRunnerFixture {
protected:
    void SetUp() override {
        const char* installed = std::getenv("KAVELO_INSTALLED_PREFIX");
        if (!installed) GTEST_SKIP() << "run by the installed_layout test on a fresh prefix";
        prefix = installed;
        program = prefix / "lib/kavelo";
        // A database of its own (not a demonstration one), so a run adds its row to the connections used.
        Open((program / "DemoDB English.db3").string());
        Main("Customers");
        Show("Customers", "Country");
        SaveQuery("Customers");
        delivered_connections = Connections(program / kSettingsFileName);
    }

    fs::path prefix;
    fs::path program;
    CTempFolder data_home;
    int delivered_connections = 0;
};

TEST_F(InstalledPrefix, BatchRunnerKeepsItsSettingsInTheUsersDataFolder) {
    const std::string command = "XDG_DATA_HOME='" + data_home.Path().string() + "' '" +
                                (prefix / "bin/kavelo-run").string() + "' --db '" + options.database +
                                "' --lang en --run '" + query_file + "' > '" + folder.File("out.txt") + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream out(folder.File("out.txt"));
    const std::string printed((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    EXPECT_NE(printed.find("Germany"), std::string::npos) << printed;
    const fs::path user_settings = data_home.Path() / "kavelo" / kSettingsFileName;
    ASSERT_TRUE(fs::exists(user_settings));
    EXPECT_EQ(Connections(user_settings), delivered_connections + 1);
    EXPECT_EQ(Connections(program / kSettingsFileName), delivered_connections);
}

TEST_F(InstalledPrefix, WindowSessionKeepsItsFilesInTheUsersDataFolder) {
    const char* previous = std::getenv("XDG_DATA_HOME");
    const std::string previous_data_home = previous ? previous : "";
    ::setenv("XDG_DATA_HOME", data_home.Path().c_str(), 1);
    OverrideProgramFolder(program);
    {
        CVelmarApp app([](CVelmarApp&) { return nullptr; });
        ConnectionChoice choice;
        choice.kind = kConnectionSQLiteFile;
        choice.database_file = options.database;
        ASSERT_TRUE(app.StartUp(choice).run_message_loop);
        EXPECT_EQ(app.SettingsDatabasePath(), (data_home.Path() / "kavelo" / kSettingsFileName).string());
        EXPECT_EQ(app.SavedQueriesRoot(), data_home.Path() / "kavelo" / "Gespeicherte Anfragen");
        EXPECT_EQ(Connections(app.SettingsDatabasePath()), delivered_connections + 1);
    }
    EXPECT_EQ(Connections(program / kSettingsFileName), delivered_connections);
    OverrideProgramFolder({});
    if (previous_data_home.empty()) ::unsetenv("XDG_DATA_HOME");
    else ::setenv("XDG_DATA_HOME", previous_data_home.c_str(), 1);
}

}  // namespace
}  // namespace kavelo::test
