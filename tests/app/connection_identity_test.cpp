// Which settings rows a connection uses: the demonstration databases their
// delivered ones, any other database its own.

#include "app/connection_identity.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/program_folder.h"
#include "db/sqlite_database.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"

namespace kavelo::test {
namespace {

// Each test gets its own temporary folder with a freshly created settings database and a scripted
// prompt that records every message.
class ConnectionIdentityTest : public ::testing::Test {
protected:
    // An ASSERT here ends the test before it runs if the settings cannot be created.
    void SetUp() override { ASSERT_TRUE(CSettingsDatabase::CreateIfMissing(settings)); }

    int Rows() { return CDBSQLite::CDatabase(settings, true).ScalarQuery("SELECT COUNT(*) FROM LastConnections"); }

    CTempFolder folder;
    CScriptedPrompt user;
    // Declared after folder so that folder exists when this path is built from it.
    std::string settings = folder.File("Kavelo Settings.settings");
};

TEST_F(ConnectionIdentityTest, DemonstrationDatabasesKeepTheirDeliveredRows) {
    EXPECT_EQ(ResolveConnectionID(settings, SQLiteFileIdentity((ProgramFolder() / "DemoDB Deutsch.db3").string())),
              kGermanDemoConnectionID);
    EXPECT_EQ(ResolveConnectionID(settings, SQLiteFileIdentity((ProgramFolder() / "DemoDB English.db3").string())),
              kEnglishDemoConnectionID);
    // The demonstration databases resolve to fixed ids without storing a row.
    EXPECT_EQ(Rows(), 0);
    // A copy of a demonstration database elsewhere is another database.
    std::filesystem::copy_file(ProgramFolder() / "DemoDB Deutsch.db3", folder.Path() / "DemoDB Deutsch.db3");
    // The copy has the same contents as the delivered file, yet it receives a stored id of its
    // own.
    EXPECT_GT(ResolveConnectionID(settings, SQLiteFileIdentity(folder.File("DemoDB Deutsch.db3"))), 0);
    EXPECT_TRUE(user.Messages().empty());
}

TEST_F(ConnectionIdentityTest, AnyOtherFileHasOneIdHoweverItsPathIsWritten) {
    std::filesystem::create_directory(folder.Path() / "sub");
    const std::string file = folder.File("shop.db3");
    const int id = ResolveConnectionID(settings, SQLiteFileIdentity(file));
    EXPECT_GT(id, 0);
    // The path with "sub/.." resolves to the same file and so to the same id.
    EXPECT_EQ(ResolveConnectionID(settings, SQLiteFileIdentity(folder.File("sub/../shop.db3"))), id);
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    const int relative = ResolveConnectionID(settings, SQLiteFileIdentity("shop.db3"));
    // The working directory is restored before any check, so later tests see the original one.
    std::filesystem::current_path(here);
    EXPECT_EQ(relative, id);
    EXPECT_NE(ResolveConnectionID(settings, SQLiteFileIdentity(folder.File("other.db3"))), id);
    // Two rows, for shop and other; the two later lookups of shop added none.
    EXPECT_EQ(Rows(), 2);
    EXPECT_TRUE(user.Messages().empty());
}

TEST_F(ConnectionIdentityTest, SettingsThatCannotBeWrittenGiveNoStoredSettings) {
    // The settings path lies in a folder that does not exist, so no row can be stored.
    EXPECT_EQ(ResolveConnectionID(folder.File("no such folder/x.settings"), SQLiteFileIdentity(folder.File("a.db3"))),
              kNoStoredSettingsID);
    // Exactly one message is shown, with a German caption.
    EXPECT_EQ(user.Captions(), std::vector<std::string>{"Fehler beim Öffnen"});
}

}  // namespace
}  // namespace kavelo::test
