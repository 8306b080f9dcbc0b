// The statements against the settings database, on a real settings file.

#include "model/settings_database.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/connection_choice.h"
#include "db/sqlite_database.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"

namespace kavelo::test {
namespace {

// Fixture members are built in declaration order, so the folder exists before the path is made
// from it, and the path is set before the settings object uses it; reordering these fields would
// read an unset member. The settings object is tied to connection -1, and rows written for -2
// check that other connections stay out of view.
class SettingsDatabase : public ::testing::Test {
protected:
    // Runs after the members are built, so the CSettingsDatabase already points at the path before
    // the file is created there; every test counts on the file being present by its first call.
    void SetUp() override { ASSERT_TRUE(CSettingsDatabase::CreateIfMissing(path)); }

    // Opens a separate connection on every call, so it reads what the settings object has already
    // written. Passing the SQL as the argument to "%s" keeps any percent sign in it from being
    // read as a format directive. The helper gives the first value of the first row, so it serves
    // both counts and single values such as a TableID.
    int Count(const std::string& sql) {
        CDBSQLite::CDatabase db(path, true);
        return db.ScalarQuery("%s", sql.c_str());
    }
    // A failed ASSERT in this void helper ends only the helper, not the test that called it; the
    // streamed SQL names the statement that failed.
    void Exec(const std::string& sql) {
        CDBSQLite::CDatabase db(path, false);
        ASSERT_EQ(db.ExecSQL(sql), 0) << sql;
    }

    CTempFolder folder;
    CScriptedPrompt user;
    std::string path = folder.File("Kavelo Settings.settings");
    CSettingsDatabase settings{SettingsLocation{path, -1}};
};

// A new file lists only the placeholder; the count leaves it out, so four listed tables give a
// count of 3.
TEST_F(SettingsDatabase, ANewFileHasThePlaceholderFirstAndNewTablesAreShown) {
    auto tables = settings.ShownTables();
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].tablename, "0000_temp");

    // Written without hideTable: the default keeps it shown.
    ASSERT_TRUE(settings.InsertVirtualTable("(alt) Kunden", "Kunden", "Ort = 'Köln'"));
    // The leading '!' and the apostrophe in the next name exercise sorting and quoting.
    ASSERT_TRUE(settings.InsertVirtualTable("!Test", "Kunden", ""));
    ASSERT_TRUE(settings.InsertVirtualTable("O'Hara's", "Kunden", ""));
    tables = settings.ShownTables();
    ASSERT_EQ(tables.size(), 4u);
    // The placeholder stays first even though "(alt) Kunden" would sort before "0000_temp" by byte
    // value ('(' is below '0'). The other three follow in byte order: '!' before '(' before 'O'.
    EXPECT_EQ(tables[0].tablename, "0000_temp");
    EXPECT_EQ(tables[1].tablename, "!Test");
    EXPECT_EQ(tables[2].tablename, "(alt) Kunden");
    EXPECT_EQ(tables[2].tablefilter, "Ort = 'Köln'");
    EXPECT_EQ(tables[3].tablename, "O'Hara's");
    EXPECT_EQ(settings.ShownTableCount(), 3);
    // A second object for connection -2 on the same file sees none of the three tables written for
    // -1.
    EXPECT_EQ(CSettingsDatabase({path, -2}).ShownTableCount(), 0);

    // The last argument is the old name, so this renames the "(alt) Kunden" row in place instead
    // of adding a new one.
    ASSERT_TRUE(settings.UpdateVirtualTable("Kölner Kunden", "Kunden", "Ort = 'Köln'", "(alt) Kunden"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Connection_Tables WHERE tablename = 'Kölner Kunden'"), 1);
    EXPECT_TRUE(user.Messages().empty());
}

TEST_F(SettingsDatabase, HiddenTablesAndNamespaces) {
    // The rows are inserted directly so that hideTable and namespace can be set, which
    // InsertVirtualTable does not offer. The -2 row must not appear in any of the results that
    // follow.
    Exec("INSERT INTO Connection_Tables (connectionID, namespace, tablename, hideTable) VALUES "
         "(-1, 'sales', 'Orders', 1), (-1, 'sales', 'Items', 0), (-1, 'hr', 'Staff', 0), (-2, 'x', 'y', 0)");
    const auto hidden = settings.HiddenTables();
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_EQ(hidden[0].namespace_name, "sales");
    EXPECT_EQ(hidden[0].tablename, "Orders");
    // Both sales and hr count, because sales still has its shown Items table; only Orders is
    // hidden.
    EXPECT_EQ(settings.ShownNamespaceCount(), 2);
    const auto shown = settings.ShownTables();
    ASSERT_EQ(shown.size(), 3u);
    // Index 0 is still the placeholder, so hr's Staff is at 1 and sales' Items at 2.
    EXPECT_EQ(shown[1].tablename, "Staff");  // grouped by namespace: hr before sales
    EXPECT_EQ(shown[2].tablename, "Items");
}

// A relation with two column pairs is stored as two rows numbered 1 and 2, yet it counts as one
// relation.
TEST_F(SettingsDatabase, RelationsOfTwoPairsCountOnceAndReplaceAsAWhole) {
    ASSERT_TRUE(settings.SaveRelation("Lager", "Zaehlung", {{"ArtikelNr", "ArtikelNr"}, {"LagerNr", "LagerNr"}}));
    EXPECT_EQ(settings.RelationCount(), 1);
    auto rows = settings.Relations();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].position, 1);
    EXPECT_EQ(rows[1].position, 2);
    EXPECT_EQ(rows[1].row.from_column, "LagerNr");

    // Saving the same table pair with one column pair replaces both earlier rows, leaving one.
    ASSERT_TRUE(settings.SaveRelation("Lager", "Zaehlung", {{"ArtikelNr", "ArtikelNr"}}));
    EXPECT_EQ(settings.Relations().size(), 1u);

    // A failing insert leaves the old relation in place.
    Exec("CREATE TRIGGER refuse BEFORE INSERT ON Connection_Relations WHEN NEW.column_from = 'bad' "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // The trigger aborts the second row's insert. The earlier one-pair relation is still there
    // afterwards, so a save either fully succeeds or leaves the old rows untouched, and the
    // failure reaches the user as a message.
    EXPECT_FALSE(settings.SaveRelation("Lager", "Zaehlung", {{"LagerNr", "LagerNr"}, {"bad", "bad"}}));
    rows = settings.Relations();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].row.from_column, "ArtikelNr");
    EXPECT_FALSE(user.Messages().empty());

    // Deleting by the table pair removes every row of the relation, so the count drops to 0.
    ASSERT_TRUE(settings.DeleteRelation("Lager", "Zaehlung"));
    EXPECT_EQ(settings.RelationCount(), 0);
}

TEST_F(SettingsDatabase, BulkSavesTakeNewKeys) {
    // An existing row with TableID 41 forces the appended tables to take keys after it: Kunden
    // gets 42 and Bestellungen 43. Each appended table also uses its name as its tablesource.
    Exec("INSERT INTO Connection_Tables (TableID, connectionID, tablename) VALUES (41, -1, 'old')");
    ASSERT_TRUE(settings.AppendTables({"Kunden", "Bestellungen"}));
    EXPECT_EQ(Count("SELECT TableID FROM Connection_Tables WHERE tablename = 'Bestellungen' AND tablesource = "
                    "'Bestellungen'"),
              43);
    // The relation row leaves both namespaces empty.
    ASSERT_TRUE(settings.AppendRelations({{"", "Kunden", "KundenNr", "", "Bestellungen", "KundenNr"}}));
    EXPECT_EQ(Count("SELECT RelationID FROM Connection_Relations WHERE table_to = 'Bestellungen'"), 1);
}

TEST_F(SettingsDatabase, FormulaFieldsAreReplacedByName) {
    // Saving under a name that already exists replaces its formula, so three saves leave two
    // fields, and Brutto keeps the later 1.07 formula.
    ASSERT_TRUE(settings.SaveFormulaField({"Brutto", "Preis * 1.19", 3}));
    ASSERT_TRUE(settings.SaveFormulaField({"Brutto", "Preis * 1.07", 3}));
    // The apostrophe in the name checks quoting, both here and in the delete below.
    ASSERT_TRUE(settings.SaveFormulaField({"Name's", "Vorname || ' ' || Name", 1}));
    const auto fields = settings.FormulaFields();
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0].formula, "Preis * 1.07");
    EXPECT_EQ(fields[1].name, "Name's");
    EXPECT_EQ(fields[1].field_type, 1);
    ASSERT_TRUE(settings.DeleteFormulaField("Name's"));
    EXPECT_EQ(settings.FormulaFields().size(), 1u);
}

TEST_F(SettingsDatabase, ValueListsKeepOneRowPerColumn) {
    // The virtual table column and its value list go into the same connection_tablefields row, so
    // the count stays at 1.
    ASSERT_TRUE(settings.SaveVirtualTableColumn("Offene Bestellungen", "Kunde", "KundenNr"));
    ASSERT_TRUE(settings.InsertValueList("Offene Bestellungen", "Kunde", "1;2;"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM connection_tablefields"), 1);
    // Saving the virtual table's column again keeps its list.
    ASSERT_TRUE(settings.SaveVirtualTableColumn("Offene Bestellungen", "Kunde", "KundenNr"));
    ASSERT_EQ(settings.ValueLists().size(), 1u);
    EXPECT_EQ(settings.ValueLists()[0].value_list, "1;2;");

    // The row is stored under the namespace-qualified name 'sales.Orders'. The update below finds
    // it through the bare name "Orders" and changes exactly that one row.
    Exec("INSERT INTO connection_tablefields (connectionID, tablename, columnname, ColumnValueList) "
         "VALUES (-1, 'sales.Orders', 'Status', 'a;')");
    ASSERT_TRUE(settings.UpdateValueList("Orders", "Status", "offen;erledigt;"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM connection_tablefields WHERE ColumnValueList = 'offen;erledigt;'"), 1);

    // Clearing the list keeps the virtual table's column.
    ASSERT_TRUE(settings.ClearValueList("Offene Bestellungen", "Kunde"));
    // After the clear, both rows remain in connection_tablefields: one shows up as a caption and
    // one as a value list.
    EXPECT_EQ(settings.ColumnCaptions().size(), 1u);
    EXPECT_EQ(settings.ValueLists().size(), 1u);
}

TEST_F(SettingsDatabase, DeletingALastConnectionMarksIt) {
    // The row starts with database 6. After the delete its database reads 0, the same value the
    // deleted entry (3, 0) carries in the next test.
    Exec("INSERT INTO LastConnections (ConnectionID, database) VALUES (5, 6)");
    ASSERT_TRUE(settings.DeleteLastConnection("5"));
    EXPECT_EQ(Count("SELECT database FROM LastConnections WHERE ConnectionID = 5"), 0);
    // A demonstration row has no ID: the statement fails with SQLite's message.
    EXPECT_FALSE(settings.DeleteLastConnection(""));
    EXPECT_EQ(user.Captions(), std::vector<std::string>{"Fehler beim ausführen des SQL-Statements"});
}

// The highest existing positive ID is 3, so the five new identities take 4 to 8 in order; the
// negative demonstration rows do not count toward the next ID.
TEST_F(SettingsDatabase, EachConnectionGetsItsOwnPositiveIdOnFirstUse) {
    // Rows of the demonstration databases and a deleted entry are there already.
    Exec("INSERT INTO LastConnections (ConnectionID, database, DatabaseFilename) VALUES (-1, 6, '/a.db3'), "
         "(-2, 6, '/b.db3'), (3, 0, '/old.db3')");
    const ConnectionIdentity file{kConnectionSQLiteFile, "/data/O'Hara.db3", "", 0, ""};
    // Same file, different connection kind: the kind is part of the identity, so this gets its own
    // ID, 5.
    const ConnectionIdentity same_file_through_odbc{kConnectionOdbcFile, "/data/O'Hara.db3", "", 0, ""};
    const ConnectionIdentity server{kConnectionMySql, "", "db.example", 3306, "sales"};
    // Only the catalog differs from the server identity above, yet it still gets its own ID, 7.
    const ConnectionIdentity other_catalog{kConnectionMySql, "", "db.example", 3306, "stock"};
    const ConnectionIdentity deleted{kConnectionSQLiteFile, "/old.db3", "", 0, ""};

    EXPECT_EQ(settings.LastConnectionID(file, 1000), 4);
    EXPECT_EQ(settings.LastConnectionID(same_file_through_odbc, 1000), 5);
    EXPECT_EQ(settings.LastConnectionID(server, 1000), 6);
    EXPECT_EQ(settings.LastConnectionID(other_catalog, 1000), 7);
    // The row with database 0 for /old.db3 is not reused, so the same path gets the new ID 8.
    EXPECT_EQ(settings.LastConnectionID(deleted, 1000), 8);  // a deleted entry stays deleted
    // Used again: the same row, with the time of its last use.
    EXPECT_EQ(settings.LastConnectionID(file, 2000), 4);
    EXPECT_EQ(settings.LastConnectionID(server, 3000), 6);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM LastConnections"), 8);
    EXPECT_EQ(Count("SELECT LastConnectionDateTime FROM LastConnections WHERE ConnectionID = 4"), 2000);
    // The server row keeps its host, port and catalog, and the timestamp of the later use, 3000.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM LastConnections WHERE ConnectionID = 6 AND database = 3 AND Host = "
                    "'db.example' AND Port = 3306 AND catalog = 'sales' AND LastConnectionDateTime = 3000"),
              1);
    EXPECT_TRUE(user.Messages().empty());
}

TEST_F(SettingsDatabase, TheFirstConnectionBesideOnlyDemonstrationRowsGetsOne) {
    Exec("INSERT INTO LastConnections (ConnectionID, database) VALUES (-2, 6)");
    // With only a negative demonstration ID present, the first real connection starts at 1.
    EXPECT_EQ(settings.LastConnectionID({kConnectionSQLiteFile, "/x.db3", "", 0, ""}, 1), 1);
}

// No fixture is used here, so no settings file is created beforehand.
TEST(SettingsDatabaseFile, MissingCorruptOrIncompleteFilesGiveMessagesAndNoRows) {
    CTempFolder folder;
    CScriptedPrompt user;

    CSettingsDatabase missing({folder.File("none.settings"), -1});
    // Even without a file, the list starts with the placeholder, while the count stays 0.
    EXPECT_EQ(missing.ShownTables().size(), 1u);  // the placeholder all the same
    EXPECT_EQ(missing.ShownTableCount(), 0);
    EXPECT_FALSE(missing.SaveFormulaField({"a", "b", 3}));
    EXPECT_FALSE(user.Captions().empty());
    EXPECT_EQ(user.Captions()[0], "Fehler beim Öffnen");
    // Neither reading nor a failed save creates the missing file.
    EXPECT_FALSE(std::filesystem::exists(folder.File("none.settings")));

    user.Clear();
    // 4096 bytes of 'z' are not an SQLite database, so opening fails with the same caption as a
    // missing file.
    std::ofstream(folder.File("corrupt.settings")) << std::string(4096, 'z');
    CSettingsDatabase corrupt({folder.File("corrupt.settings"), -1});
    EXPECT_TRUE(corrupt.FormulaFields().empty());
    EXPECT_EQ(user.Captions(), std::vector<std::string>{"Fehler beim Öffnen"});

    user.Clear();
    { CDBSQLite::CDatabase empty(folder.File("empty.settings"), false, true); }
    // The scoped block above closes its connection first, leaving a valid database without tables.
    // That file opens fine but fails when queried, and SQLite's "no such table" text is passed on
    // in the message.
    CSettingsDatabase incomplete({folder.File("empty.settings"), -1});
    EXPECT_TRUE(incomplete.HiddenTables().empty());
    EXPECT_EQ(user.Captions(), std::vector<std::string>{"Fehler bei OpenRecordSet"});
    EXPECT_NE(user.Messages()[0].text.find("no such table"), std::string::npos);
}

}  // namespace
}  // namespace kavelo::test
