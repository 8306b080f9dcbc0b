// kavelo-run on a database of its own: the settings file, the connection's
// own settings rows, damaged query files, one message for each failure.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/connection_identity.h"
#include "cli/batch_runner_fixture.h"
#include "common/program_folder.h"

namespace kavelo::test {
namespace {

namespace fs = std::filesystem;

TEST_F(ShopBatchRunner, AMissingSettingsFileIsCreatedAsTheWindowCreatesIt) {
    options.settings = folder.File("fresh.settings");
    options.language = UiLanguage::English;
    EXPECT_EQ(PrintedRows(), 120);
    EXPECT_TRUE(user.Messages().empty()) << user.Messages().front().caption << ": " << user.Messages().front().text;
    EXPECT_EQ(CDBSQLite::CDatabase(options.settings, true).ScalarQuery("SELECT COUNT(*) FROM LastConnections"), 1);
}

TEST_F(ShopBatchRunner, SettingsThatCannotBeCreatedAreNamedOnceInTheChosenLanguage) {
    options.settings = folder.File("no such folder/Kavelo Settings.settings");
    for (const auto& [language, start] : {std::pair{UiLanguage::English, "The settings file "},
                                          std::pair{UiLanguage::German, "Die Einstellungsdatei "}}) {
        user.Clear();
        options.language = language;
        std::string output;
        EXPECT_EQ(Run(output), 1);
        EXPECT_TRUE(output.empty());
        ASSERT_EQ(user.Messages().size(), 1u);
        EXPECT_TRUE(user.Messages().front().text.starts_with(start)) << user.Messages().front().text;
    }
    // A file that is no database, or another database: one message, not one
    // for every read of the metadata.
    std::ofstream(folder.File("garbage.settings")) << "not a database at all, but long enough to have a header";
    {
        CDBSQLite::CDatabase other(folder.File("other.settings"), false, true);
        ASSERT_EQ(other.ExecSQL("CREATE TABLE Orders (a)"), 0);
    }
    for (const char* name : {"garbage.settings", "other.settings"}) {
        user.Clear();
        options.settings = folder.File(name);
        std::string output;
        EXPECT_EQ(Run(output), 1) << name;
        EXPECT_EQ(user.Messages().size(), 1u) << name;
    }
    EXPECT_NE(user.Messages().front().text.find("other.settings ist keine Kavelo-Einstellungsdatei"),
              std::string::npos)
        << user.Messages().front().text;

    // An empty file, as a failed creation leaves it, is created anew.
    user.Clear();
    std::ofstream(folder.File("empty.settings")).close();
    options.settings = folder.File("empty.settings");
    EXPECT_EQ(PrintedRows(), 120);
    EXPECT_TRUE(user.Messages().empty());
}

class ShopWithDeliveredSettings : public ShopBatchRunner {
protected:
    void SetUp() override {
        ShopBatchRunner::SetUp();
        // The settings as delivered: the rows of the two demonstration databases.
        fs::copy_file(ProgramFolder() / "Kavelo Settings.settings", folder.File("delivered.settings"));
        options.settings = folder.File("delivered.settings");
        // Other tests open files through the program folder's settings too; count only what this test adds.
        connections_before_ = CountConnections();
    }

    int StoredConnections() { return CountConnections() - connections_before_; }

private:
    int CountConnections() {
        return CDBSQLite::CDatabase(options.settings, true)
            .ScalarQuery("SELECT COUNT(*) FROM LastConnections WHERE ConnectionID > 0");
    }
    int connections_before_ = 0;
};

TEST_F(ShopWithDeliveredSettings, AnotherDatabaseGetsItsOwnRowsNotTheDemonstrations) {
    EXPECT_EQ(PrintedRows(), 120);
    EXPECT_TRUE(user.Messages().empty()) << user.Messages().front().caption << ": " << user.Messages().front().text;
    EXPECT_EQ(StoredConnections(), 1);
    EXPECT_EQ(PrintedRows(), 120);  // the same row the second time
    EXPECT_EQ(StoredConnections(), 1);

    // The German demonstration's virtual table is no table of the shop.
    std::ofstream(query_file) << "<ROOT><maintableSub>Offene Bestellungen</maintableSub></ROOT>";
    std::string output;
    EXPECT_EQ(Run(output), 1);
    ASSERT_EQ(user.Messages().size(), 1u);
    EXPECT_NE(user.Messages().front().text.find("\"Offene Bestellungen\""), std::string::npos);

    // The demonstration database itself keeps its rows.
    user.Clear();
    options.database = (ProgramFolder() / "DemoDB Deutsch.db3").string();
    options.run = false;
    options.print_sql = true;
    EXPECT_EQ(Run(output), 0);
    EXPECT_NE(output.find("Bestellungen"), std::string::npos) << output;
    EXPECT_TRUE(user.Messages().empty());
    EXPECT_EQ(StoredConnections(), 1);
}

TEST_F(ShopWithDeliveredSettings, AGivenConnectionIdIsUsedAsGiven) {
    options.connection_id = kGermanDemoConnectionID;
    std::ofstream(query_file) << "<ROOT><maintableSub>Offene Bestellungen</maintableSub></ROOT>";
    options.run = false;
    options.print_sql = true;
    std::string output;
    Run(output);
    for (const auto& message : user.Messages()) EXPECT_EQ(message.text.find("is not a table"), std::string::npos);
    EXPECT_EQ(StoredConnections(), 0);
}

TEST_F(ShopBatchRunner, AQueryFileCutShortIsRefused) {
    // A filtered query: five of the customers' invoices.
    Filter("Customer", "Country", "'Brazil'", "~fieldname~ IN ('Brazil')");
    const std::string whole =
        QueryFileText(designer->QueryTree(), designer->FilterTree(), {false, "Invoice"});
    const size_t filters = whole.find("<row id=\"100\"");
    ASSERT_NE(filters, std::string::npos);
    std::ofstream(query_file, std::ios::binary) << whole;
    EXPECT_EQ(PrintedRows(), Count("SELECT COUNT(*) FROM Invoice JOIN Customer USING (CustomerId) "
                                   "WHERE Country = 'Brazil'"));

    // Cut before its filter rows, as by an interrupted copy: what remains would
    // run unfiltered and report success.
    std::ofstream(query_file, std::ios::binary | std::ios::trunc) << whole.substr(0, filters);
    options.language = UiLanguage::English;
    std::string output;
    EXPECT_EQ(Run(output), 1);
    EXPECT_TRUE(output.empty()) << output;
    ASSERT_EQ(user.Messages().size(), 1u);
    EXPECT_NE(user.Messages().front().text.find("is damaged"), std::string::npos) << user.Messages().front().text;
}

}  // namespace
}  // namespace kavelo::test
