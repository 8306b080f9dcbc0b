// Loading the metadata of a real SQLite database and its settings.

#include <gtest/gtest.h>

#include <filesystem>

#include "db/sqlite_database.h"
#include "model/settings_database.h"
#include "model/work_container.h"
#include "support/scripted_prompt.h"
#include "support/shared_data.h"
#include "support/temp_folder.h"

namespace kavelo::test {
namespace {

// Tests loading SQLite metadata and settings into a CWorkContainer, mostly on a copy of the shared
// Chinook sample database. The fixture copies that file into a temporary folder and creates an
// empty settings database; a test may add settings rows through Settings() before calling Load(),
// then query the result through Table, Category and PathNames. The edge-case tests build their own
// databases inline, covering quoted and odd names, foreign keys without columns or to missing
// tables, an empty database with a virtual table, and a chain of two thousand tables.
class MetadataLoading : public ::testing::Test {
protected:
    // The skip check comes before the copy, which needs the shared file to exist.
    void SetUp() override {
        KAVELO_SKIP_WITHOUT_SHARED_DATA("Chinook_Sqlite.sqlite");
        std::filesystem::copy_file(SharedDataFile("Chinook_Sqlite.sqlite"), database_path);
        // The settings database has to exist before a test inserts rows into it or Load reads it.
        ASSERT_TRUE(CSettingsDatabase::CreateIfMissing(settings.path));
    }

    // A failed ASSERT in a helper only returns from the helper; the test itself keeps running.
    void Settings(const std::string& sql) {
        CDBSQLite::CDatabase db(settings.path, false);
        ASSERT_EQ(db.ExecSQL(sql), 0) << sql;
    }

    // EXPECT keeps the test running after a failed load, so later checks report what is missing.
    CWorkContainer& Load() {
        CDBSQLite::CDatabase database(database_path, false);
        EXPECT_EQ(container.LoadFromSQLite(database, settings), 1);
        return container;
    }

    uint16_t Table(const char* name) {
        const uint16_t index = container.FindTable("", name);
        EXPECT_NE(index, kNoTable) << name;
        return index;
    }

    ColumnCategory Category(const char* table, const char* column) {
        const uint16_t index = Table(table);
        return container.ColumnType(index, container.FindTableColumn(index, column, false));
    }

    // The names come in path order, which starts at the target table: InvoiceLine to Artist yields
    // Artist, Album, Track, InvoiceLine.
    std::vector<std::string> PathNames(const char* from, const char* to) {
        const JoinPath path = container.Graph().ShortestPath(container, Table(from), Table(to));
        std::vector<std::string> names;
        for (const uint16_t table : path.tables) names.push_back(container.Table(table).tablename);
        return names;
    }

    CTempFolder folder;
    CScriptedPrompt user;
    // Members are initialized in declaration order, so folder exists before its File() builds
    // these two paths.
    std::string database_path = folder.File("Chinook.sqlite");
    SettingsLocation settings{folder.File("Kavelo Settings.settings"), -1};
    CWorkContainer container;
};

TEST_F(MetadataLoading, ChinookTablesColumnsAndKeys) {
    Load();
    // 12 is the placeholder at index 0 plus the 11 Chinook tables, which follow in name order from
    // Album to Track.
    ASSERT_EQ(container.TableCount(), 12);
    EXPECT_EQ(container.Table(0).tablename, "0000_temp");
    EXPECT_EQ(container.Table(1).tablename, "Album");
    EXPECT_EQ(container.Table(11).tablename, "Track");
    // The placeholder has a name but cannot be found through FindTable.
    EXPECT_EQ(container.FindTable("", "0000_temp"), kNoTable);
    EXPECT_EQ(container.ColumnCount(Table("Track")), 9);
    EXPECT_EQ(container.SqlDialect(), 6);

    EXPECT_EQ(Category("Track", "TrackId"), kCategoryKey);        // primary key
    EXPECT_EQ(Category("Track", "AlbumId"), kCategoryKey);        // referencing side
    EXPECT_EQ(Category("Track", "Milliseconds"), kCategoryWholeNumber);
    EXPECT_EQ(Category("Track", "UnitPrice"), kCategoryDecimal);  // NUMERIC(10,2)
    EXPECT_EQ(Category("Track", "Name"), kCategoryText);          // NVARCHAR(200)
    EXPECT_EQ(Category("Invoice", "InvoiceDate"), kCategoryDate);  // DATETIME
    EXPECT_EQ(Category("Employee", "ReportsTo"), kCategoryKey);   // self relation
    EXPECT_EQ(container.RelationCount(), 12);                     // 11 and the reserved index 0
    EXPECT_TRUE(user.Messages().empty());
}

TEST_F(MetadataLoading, ChinookJoinPaths) {
    Load();
    EXPECT_EQ(PathNames("InvoiceLine", "Artist"),
              (std::vector<std::string>{"Artist", "Album", "Track", "InvoiceLine"}));
    // Customer and Employee are joined by one direct relation.
    EXPECT_EQ(PathNames("Customer", "Employee"), (std::vector<std::string>{"Employee", "Customer"}));
    EXPECT_EQ(PathNames("Playlist", "Genre"), (std::vector<std::string>{"Genre", "Track", "PlaylistTrack", "Playlist"}));

    const JoinPath path = container.Graph().ShortestPath(container, Table("Invoice"), Table("InvoiceLine"));
    // The condition is parenthesized, with table-qualified columns on both sides of the equals
    // sign.
    EXPECT_EQ(container.Graph().RelationCondition(container, path.relations[0], false),
              "(Invoice.InvoiceId=InvoiceLine.InvoiceId)");
}

TEST_F(MetadataLoading, SettingsHideRenameAddVirtualTablesRelationsAndValueLists) {
    // Each virtual table row gives a name, a source table and a filter; the second row has an
    // empty filter.
    Settings("INSERT INTO Connection_Tables (connectionID, tablename, tablesource, tablefilter) VALUES "
             "(-1, 'Rock Tracks', 'Track', 'Track.GenreId = 1'), (-1, '(alt) Lists', 'Playlist', '')");
    // hideTable only sets visible to false; the table stays loaded and can still be found.
    Settings("INSERT INTO Connection_Tables (connectionID, tablename, hideTable) VALUES (-1, 'MediaType', 1)");
    // Three caption rows: a valid rename, one naming a column that does not exist, and one naming
    // a table that does not exist.
    Settings("INSERT INTO connection_tablefields (connectionID, tablename, columnname, sqlfieldname, visible) "
             "VALUES (-1, 'Track', 'Titel', 'Name', 1), (-1, 'Track', 'Nothing', 'NoSuchColumn', 1), "
             "(-1, 'NoSuchTable', 'x', 'y', 1)");
    Settings("INSERT INTO connection_tablefields (connectionID, tablename, columnname, ColumnValueList) "
             "VALUES (-1, 'Genre', 'Name', 'Rock;Jazz;')");
    // One relation the database does not declare, and one it does (left out).
    CSettingsDatabase({settings.path, -1}).SaveRelation("Artist", "Customer", {{"Name", "Company"}});
    CSettingsDatabase({settings.path, -1}).SaveRelation("Artist", "Album", {{"ArtistId", "ArtistId"}});
    Load();

    // 14 is the 12 Chinook entries plus the two virtual tables.
    ASSERT_EQ(container.TableCount(), 14);
    EXPECT_EQ(container.Table(0).tablename, "0000_temp");
    // "(alt) Lists" sorts ahead of "Album" because '(' comes before 'A' in byte order.
    EXPECT_EQ(container.Table(1).tablename, "(alt) Lists");
    const uint16_t rock = Table("Rock Tracks");
    EXPECT_EQ(container.Table(rock).tablesource, "Track");
    EXPECT_EQ(container.Table(rock).tablefilter, "Track.GenreId = 1");
    // The virtual table takes all 9 columns of its source table Track.
    EXPECT_EQ(container.ColumnCount(rock), 9);

    EXPECT_FALSE(container.Table(Table("MediaType")).visible);
    EXPECT_TRUE(container.Table(Table("Genre")).visible);

    const uint16_t track = Table("Track");
    const uint16_t titel = container.FindTableColumn(track, "Titel", false);
    ASSERT_NE(titel, kNoColumn);
    // The SQL name still finds the renamed column, regardless of case.
    EXPECT_EQ(container.FindTableColumn(track, "name", false), titel);
    EXPECT_EQ(container.Column(track, titel).SqlName(), "Name");
    // The unknown caption column was reported and left out.
    ASSERT_EQ(user.Captions(), std::vector<std::string>{"Tabellenfeld nicht gefunden"});

    const uint16_t genre = Table("Genre");
    EXPECT_EQ(container.Column(genre, container.FindTableColumn(genre, "Name", false)).value_list, "Rock;Jazz;");

    // 13 is the 12 from the plain load plus the one undeclared relation; saving the declared
    // Artist–Album relation again adds nothing.
    EXPECT_EQ(container.RelationCount(), 13);
    // The stored relation now gives Artist and Customer a direct path.
    EXPECT_EQ(PathNames("Artist", "Customer"), (std::vector<std::string>{"Customer", "Artist"}));
}

// A default-constructed database is not open: the load returns 0 and adds not even the
// placeholder.
TEST_F(MetadataLoading, AClosedDatabaseLeavesAnEmptyContainer) {
    CDBSQLite::CDatabase closed;
    EXPECT_EQ(container.LoadFromSQLite(closed, settings), 0);
    EXPECT_EQ(container.TableCount(), 0);
    EXPECT_EQ(container.FindTable("", "Track"), kNoTable);
}

// Builds a database whose names need quoting (a space, a non-ASCII letter, an apostrophe and
// doubled quotes) and whose types and foreign keys are irregular.
TEST(MetadataLoadingEdgeCases, AwkwardNamesKeysAndTypes) {
    CTempFolder folder;
    CScriptedPrompt user;
    const SettingsLocation settings{folder.File("s.settings"), -1};
    ASSERT_TRUE(CSettingsDatabase::CreateIfMissing(settings.path));
    CDBSQLite::CDatabase db(folder.File("odd.db3"), false, true);
    for (const char* sql : {
             "CREATE TABLE artists (id INTEGER PRIMARY KEY, name TEXT)",
             "CREATE TABLE \"Order Details\" (\"Order ID\" BIGINT, artist_id INTEGER REFERENCES artists, "
             "\"Größe\" DECIMAL(8,2), flag BOOLEAN, stamp TIMESTAMP, amount DOUBLE, n INT(11), x BLOB)",
             "CREATE TABLE \"Kunde's \"\"Liste\"\"\" (k INTEGER REFERENCES missing_table(id), d DATE)",
         }) {
        ASSERT_EQ(db.ExecSQL(sql), 0) << sql;
    }
    CWorkContainer container;
    ASSERT_EQ(container.LoadFromSQLite(db, settings), 1);
    // 4 is the placeholder plus the three created tables.
    ASSERT_EQ(container.TableCount(), 4);

    const uint16_t details = container.FindTable("", "Order Details");
    ASSERT_NE(details, kNoTable);
    // Lookup accepts the name in double quotes and in any ASCII case.
    EXPECT_EQ(container.FindTable("", "\"Order Details\""), details);
    EXPECT_EQ(container.FindTable("", "ORDER DETAILS"), details);
    const struct {
        const char* column;
        ColumnCategory category;
    } expected[] = {{"Order ID", kCategoryWholeNumber}, {"artist_id", kCategoryKey}, {"größe", kCategoryDecimal},
                    {"flag", kCategoryYesNo},           {"stamp", kCategoryDate},   {"amount", kCategoryDecimal},
                    {"n", kCategoryWholeNumber},        {"x", kCategoryText}};
    for (const auto& e : expected) {
        EXPECT_EQ(container.ColumnType(details, container.FindTableColumn(details, e.column, false)), e.category)
            << e.column;
    }

    // "REFERENCES artists" without a column joins on the primary key.
    const uint16_t artists = container.FindTable("", "artists");
    const JoinPath path = container.Graph().ShortestPath(container, artists, details);
    ASSERT_EQ(path.tables.size(), 2u);
    // The table name containing a space is quoted in the generated condition; the plain names are
    // not.
    EXPECT_EQ(container.Graph().RelationCondition(container, path.relations[0], false),
              "(artists.id=\"Order Details\".artist_id)");

    const uint16_t odd = container.FindTable("", "Kunde's \"Liste\"");
    ASSERT_NE(odd, kNoTable);
    // Both columns load even though the foreign key cannot be resolved.
    EXPECT_EQ(container.ColumnCount(odd), 2);
    EXPECT_EQ(container.Graph().Edges(odd).size(), 0u);  // its key points to a missing table
    EXPECT_TRUE(user.Messages().empty());
}

// A virtual table whose source does not exist still loads, after the placeholder, with no columns.
TEST(MetadataLoadingEdgeCases, ADatabaseWithoutTablesHasThePlaceholderAndVirtualTables) {
    CTempFolder folder;
    CScriptedPrompt user;
    const SettingsLocation settings{folder.File("s.settings"), -2};
    ASSERT_TRUE(CSettingsDatabase::CreateIfMissing(settings.path));
    ASSERT_TRUE(CSettingsDatabase(settings).InsertVirtualTable("Sicht", "gibtsnicht", ""));
    CDBSQLite::CDatabase db(folder.File("empty.db3"), false, true);
    CWorkContainer container;
    ASSERT_EQ(container.LoadFromSQLite(db, settings), 1);
    ASSERT_EQ(container.TableCount(), 2);
    EXPECT_EQ(container.Table(1).tablename, "Sicht");
    EXPECT_EQ(container.ColumnCount(1), 0);
}

}  // namespace
}  // namespace kavelo::test

namespace kavelo::test {
namespace {

TEST(MetadataLoadingEdgeCases, TwoThousandTables) {
    CTempFolder folder;
    CScriptedPrompt user;
    const SettingsLocation settings{folder.File("s.settings"), -1};
    ASSERT_TRUE(CSettingsDatabase::CreateIfMissing(settings.path));
    CDBSQLite::CDatabase db(folder.File("many.db3"), false, true);
    // Every statement below carries this one-character prefix.
    const std::string batch(1, '\x01');
    // BEGIN and COMMIT put all 2000 CREATE TABLE statements into one transaction.
    ASSERT_EQ(db.ExecSQL(batch + "BEGIN"), 0);
    for (int i = 0; i < 2000; ++i) {
        // Each table after t0 references the one before it, which forms a single chain of 1999
        // foreign keys.
        const std::string references = i == 0 ? "" : " REFERENCES t" + std::to_string(i - 1) + "(id)";
        ASSERT_EQ(db.ExecSQL(batch + "CREATE TABLE t" + std::to_string(i) + " (id INTEGER PRIMARY KEY, up INTEGER" +
                             references + ")"),
                  0);
    }
    ASSERT_EQ(db.ExecSQL(batch + "COMMIT"), 0);
    CWorkContainer container;
    ASSERT_EQ(container.LoadFromSQLite(db, settings), 1);
    // 2001 is the 2000 created tables plus the placeholder.
    EXPECT_EQ(container.TableCount(), 2001);
    EXPECT_EQ(container.RelationCount(), 2000);  // 1,999 and the reserved index 0
    // Looking up "T1999" in upper case finds t1999; the path must run through all 2000 tables of
    // the chain.
    const JoinPath path =
        container.Graph().ShortestPath(container, container.FindTable("", "t0"), container.FindTable("", "T1999"));
    EXPECT_EQ(path.tables.size(), 2000u);
    EXPECT_TRUE(user.Messages().empty());
}

}  // namespace
}  // namespace kavelo::test
