// Joins built in the designer: the main table sets the grain of the result,
// tables join along the table tree the user picks from, in any picking order,
// and parallel relations are told apart. Each fixture is a small database
// whose wrong joins give visibly wrong rows, checked against hand-written SQL.

#include <algorithm>
#include <functional>

#include "query/fan_out_warning.h"
#include "query/query_execution.h"
#include "query/portable_statement.h"
#include "query/query_fixture.h"
#include "query/query_tree_ids.h"
#include "query/statement_translation.h"
#include "saved/query_file.h"

namespace kavelo::test {
namespace {

class JoinFixture : public QueryFixture {
protected:
    void OpenSchema(const std::vector<std::string>& statements) {
        const std::string file = source.File("joins.db3");
        {
            CDBSQLite::CDatabase writer(file, false, true);
            for (const auto& sql : statements) ASSERT_EQ(writer.ExecSQL(sql), 0) << sql;
        }
        Open(file);
    }

    // Builds the query twice, picking the columns in the given order and
    // reversed: both must give the same joins and the reference rows.
    void ExpectAnyOrder(const std::vector<std::function<void()>>& picks, const std::string& reference,
                        size_t rows) {
        std::string first_joins;
        for (const bool reversed : {false, true}) {
            ASSERT_TRUE(designer->NewQuery(false));
            designer->SelectMainTable(main_table);
            std::vector<std::function<void()>> order = picks;
            if (reversed) std::reverse(order.begin(), order.end());
            for (const auto& pick : order) pick();
            SCOPED_TRACE(reversed ? "picked in reverse" : "picked in order");
            ExpectSameSortedRows(reference, rows);
            const std::string joins = FromClause(Sql());
            if (reversed) {
                EXPECT_EQ(joins, first_joins);
            }
            first_joins = joins;
        }
    }

    static std::string FromClause(const std::string& sql) {
        const size_t from = sql.find("FROM ");
        size_t end = sql.size();
        for (const char* clause : {"\r\nWHERE", "\r\nGROUP BY", "\r\nORDER BY"}) end = std::min(end, sql.find(clause));
        return from == std::string::npos ? std::string() : sql.substr(from, end - from);
    }

    // Rows compared without their order, which ties of the sort key leave
    // open, and without the order of their cells, which follows the picking.
    void ExpectSameSortedRows(const std::string& reference, size_t rows) {
        const std::string sql = Sql();
        const auto normalised = [](ResultRows result) {
            for (auto& row : result) std::sort(row.begin(), row.end());
            std::sort(result.begin(), result.end());
            return result;
        };
        const ResultRows actual = normalised(Rows(sql));
        EXPECT_EQ(actual, normalised(Rows(reference))) << sql;
        EXPECT_EQ(actual.size(), rows) << sql;
        EXPECT_TRUE(user.Messages().empty());
    }

    int TreeRowCaptioned(const std::string& caption) {
        const auto& tree = designer->TableTree();
        for (size_t row = 0; row < tree.size(); ++row) {
            if (tree[row].caption == caption) return static_cast<int>(row);
        }
        ADD_FAILURE() << caption << " is not in the table tree";
        return -1;
    }

    void ShowUnder(const std::string& caption, const std::string& column, const std::string& aggregate = "") {
        ASSERT_TRUE(designer->SelectTreeRow(TreeRowCaptioned(caption)));
        ASSERT_TRUE(designer->SelectColumn(column));
        designer->AddQueryColumn(aggregate, "");
    }

    CTempFolder source;
    uint16_t main_table = kNoTable;
};

// Lines of a track; tracks have a genre and a media type.
class MainTableGrain : public JoinFixture {
protected:
    void SetUp() override {
        OpenSchema({"CREATE TABLE genre (id INTEGER PRIMARY KEY, name TEXT, note TEXT, extra TEXT)",
                    "CREATE TABLE media (id INTEGER PRIMARY KEY, name TEXT, note TEXT, extra TEXT)",
                    "CREATE TABLE track (id INTEGER PRIMARY KEY, title TEXT, genre_id INTEGER REFERENCES genre(id), "
                    "media_id INTEGER REFERENCES media(id))",
                    "CREATE TABLE line (id INTEGER PRIMARY KEY, qty INTEGER, track_id INTEGER REFERENCES track(id))",
                    "INSERT INTO genre VALUES (1, 'Rock', '', ''), (2, 'Jazz', '', '')",
                    "INSERT INTO media VALUES (1, 'File', '', ''), (2, 'Disc', '', '')",
                    "INSERT INTO track VALUES (1, 'a', 1, 1), (2, 'b', 1, 2), (3, 'c', 2, 1), (4, 'unsold', 2, 2)",
                    "INSERT INTO line VALUES (1, 1, 1), (2, 1, 1), (3, 2, 1), (4, 1, 3), (5, 1, 2)"});
        main_table = Table("line");
        Main("line");
    }
};

TEST_F(MainTableGrain, RowsAreRowsOfTheMainTableEvenWithoutItsColumns) {
    Show("genre", "name");
    Show("media", "name");
    // One row per line (5), not per track (4): the unsold track is no row.
    ExpectSameSortedRows(
        "SELECT g.name, m.name FROM line l JOIN track t ON t.id = l.track_id JOIN genre g ON g.id = t.genre_id "
        "JOIN media m ON m.id = t.media_id",
        5);
    EXPECT_NE(Sql().find("FROM line\r\n"), std::string::npos) << Sql();
}

TEST_F(MainTableGrain, CountsCountMainRowsPerGroup) {
    ExpectAnyOrder({[&] { Show("genre", "name"); }, [&] { Show("media", "name"); },
                    [&] { Show("track", "title", "Anzahl"); }},
                   "SELECT g.name, m.name, COUNT(t.title) FROM line l JOIN track t ON t.id = l.track_id "
                   "JOIN genre g ON g.id = t.genre_id JOIN media m ON m.id = t.media_id GROUP BY g.name, m.name "
                   "ORDER BY g.name",
                   3);
}

TEST_F(MainTableGrain, HandWrittenStatementRunsAsTyped) {
    Show("genre", "name");
    EXPECT_EQ(Sql("*SELECT name FROM genre"), " SELECT name FROM genre");
}

// A diamond: rentals refer to a customer and to a copy; both refer to a store;
// the copy refers to a film. Store and film are each two relations away, and
// the store can also be reached through the copy.
class Diamond : public JoinFixture {
protected:
    void SetUp() override {
        OpenSchema(
            {"CREATE TABLE store (id INTEGER PRIMARY KEY, name TEXT, city TEXT, phone TEXT)",
             "CREATE TABLE kind (id INTEGER PRIMARY KEY, name TEXT)",
             "CREATE TABLE film (id INTEGER PRIMARY KEY, title TEXT, kind_id INTEGER REFERENCES kind(id))",
             "CREATE TABLE customer (id INTEGER PRIMARY KEY, name TEXT, store_id INTEGER REFERENCES store(id))",
             "CREATE TABLE copy (id INTEGER PRIMARY KEY, store_id INTEGER REFERENCES store(id), "
             "film_id INTEGER REFERENCES film(id))",
             "CREATE TABLE rental (id INTEGER PRIMARY KEY, customer_id INTEGER REFERENCES customer(id), "
             "copy_id INTEGER REFERENCES copy(id))",
             "INSERT INTO store VALUES (1, 'North', '', ''), (2, 'South', '', '')",
             "INSERT INTO kind VALUES (1, 'Drama'), (2, 'Comedy')",
             "INSERT INTO film VALUES (1, 'Alpha', 1), (2, 'Beta', 2), (3, 'Gamma', 2)",
             "INSERT INTO customer VALUES (1, 'Ann', 1), (2, 'Bob', 2)",
             // Copies of both stores; customers rent across stores.
             "INSERT INTO copy VALUES (1, 1, 1), (2, 2, 2), (3, 1, 3), (4, 2, 1)",
             "INSERT INTO rental VALUES (1, 1, 1), (2, 1, 2), (3, 2, 3), (4, 2, 4), (5, 2, 2), (6, 1, 1)"});
        main_table = Table("rental");
        Main("rental");
    }
};

TEST_F(Diamond, TreeShowsEachPathFromTheMainTableAndItsWords) {
    std::vector<std::string> tree;
    for (size_t row = 0; row < designer->TableTree().size(); ++row) {
        tree.push_back(designer->JoinPathWords(static_cast<int>(row)));
    }
    // Declared first: the customer; the store is reached through the customer.
    EXPECT_EQ(tree, (std::vector<std::string>{"rental", "rental → customer", "rental → customer → store",
                                              "rental → copy", "rental → copy → film"}))
        << ::testing::PrintToString(tree);
    EXPECT_EQ(designer->JoinPathWords(99), "");
}

TEST_F(Diamond, SameColumnsGiveTheSameJoinsInAnyOrder) {
    // The film of each rented copy, the store of the renting customer: the
    // store must not be joined to the copy, nor the copy to the store.
    const std::string reference =
        "SELECT f.title, s.name, COUNT(DISTINCT r.rowid) FROM rental r JOIN customer c ON c.id = r.customer_id "
        "JOIN store s ON s.id = c.store_id JOIN copy k ON k.id = r.copy_id JOIN film f ON f.id = k.film_id "
        "GROUP BY f.title, s.name ORDER BY f.title";
    ExpectAnyOrder({[&] { Show("film", "title"); }, [&] { Show("store", "name"); },
                    [&] { Show("rental", designer->RowCountCaption()); }},
                   reference, 5);
    ExpectAnyOrder({[&] { Show("store", "name"); }, [&] { Show("film", "title"); },
                    [&] { Filter("copy", "id", "> 0", "~fieldname~ > 0"); },
                    [&] { Show("rental", designer->RowCountCaption()); }},
                   reference, 5);
}

TEST_F(Diamond, ATableTheTreeLeavesOutJoinsFromTheNearestJoinedTable) {
    // The kind is a lookup table (one relation, two columns): the tree leaves
    // it out, yet a statement may name it; it joins from the film, the one
    // table next to it.
    EXPECT_EQ(designer->TableTreeRow(Table("kind")), -1);
    TranslationRequest request;
    request.statement = "CSELECT kind.name AS k, store.name AS s ORDER BY kind.name, store.name";
    request.main_table = main_table;
    for (const TableTreeEntry& entry : designer->TableTree()) request.table_tree.push_back(entry);
    const std::string sql = FinishStatement(TranslateStatement(container, request));
    EXPECT_EQ(Rows(sql), Rows("SELECT d.name, s.name FROM rental r JOIN customer c ON c.id = r.customer_id "
                              "JOIN store s ON s.id = c.store_id JOIN copy k ON k.id = r.copy_id "
                              "JOIN film f ON f.id = k.film_id JOIN kind d ON d.id = f.kind_id "
                              "ORDER BY d.name, s.name"))
        << sql;
    EXPECT_TRUE(user.Messages().empty());
}

// Films have a language and an original language: two relations to one table.
class ParallelRelations : public JoinFixture {
protected:
    void SetUp() override {
        OpenSchema({"CREATE TABLE language (id INTEGER PRIMARY KEY, name TEXT, code TEXT, note TEXT)",
                    "CREATE TABLE film (id INTEGER PRIMARY KEY, title TEXT, "
                    "language_id INTEGER NOT NULL REFERENCES language(id), "
                    "original_language_id INTEGER REFERENCES language(id))",
                    "INSERT INTO language VALUES (1, 'English', 'en', ''), (2, 'German', 'de', '')",
                    "INSERT INTO film VALUES (1, 'Alpha', 1, NULL), (2, 'Beta', 2, NULL), (3, 'Gamma', 1, 2)"});
        main_table = Table("film");
        Main("film");
    }

    std::string SaveAndReload() {
        const std::string path = folder.File("parallel.kavelo");
        EXPECT_TRUE(SaveQueryFile(path, designer->QueryTree(), designer->FilterTree(), {false, "film"},
                                  UiLanguage::German));
        designer->NewQuery(false);
        const QueryFileLoadResult loaded = LoadQueryFile(path, designer->QueryTree(), designer->FilterTree());
        EXPECT_TRUE(loaded.Loaded());
        designer->EnsureNodes();
        EXPECT_TRUE(designer->RestoreMainTable(loaded.main_table, loaded.IsAdHoc()));
        return path;
    }
};

TEST_F(ParallelRelations, TheTreeShowsOneEntryPerRelationTheDeclaredFirstFirst) {
    std::vector<std::string> captions;
    for (const TableTreeEntry& entry : designer->TableTree()) captions.push_back(entry.caption);
    EXPECT_EQ(captions, (std::vector<std::string>{"film", "language (language_id)",
                                                  "language (original_language_id)"}));
    EXPECT_EQ(designer->JoinPathWords(2), "film → language (original_language_id)");
}

TEST_F(ParallelRelations, AColumnJoinsByTheRelationOfItsEntry) {
    Show("film", "title");
    ShowUnder("language (language_id)", "name");
    ExpectSameRows("SELECT f.title, l.name FROM film f JOIN language l ON l.id = f.language_id ORDER BY f.title", 3);

    ASSERT_TRUE(designer->NewQuery(false));
    designer->SelectMainTable(main_table);
    Show("film", "title");
    ShowUnder("language (original_language_id)", "name");
    ExpectSameRows(
        "SELECT f.title, l.name FROM film f JOIN language l ON l.id = f.original_language_id ORDER BY f.title", 1);
}

TEST_F(ParallelRelations, TheChosenRelationSurvivesSavingAndOldFilesJoinByTheFirst) {
    Show("film", "title");
    ShowUnder("language (original_language_id)", "name");
    ShowUnder("language (original_language_id)", "code");
    const std::string chosen_sql = Sql();
    SaveAndReload();
    EXPECT_EQ(Sql(), chosen_sql);
    EXPECT_EQ(Rows(Sql()).size(), 1u);

    // A file without the join cell (as every earlier file) joins by the first relation.
    const CQuickListItem* node = designer->QueryTree().FindTopLevelItem(kSelectedColumnsNode);
    std::vector<std::string> join_cells;
    for (const auto& row : node->Children()) {
        join_cells.push_back(row->Text(kCellJoinPath));
        designer->QueryTree().SetCellText(row.get(), kCellJoinPath, "");
    }
    EXPECT_EQ(join_cells, (std::vector<std::string>{"", "film → language (original_language_id)",
                                                    "film → language (original_language_id)"}));
    EXPECT_EQ(Rows(Sql()).size(), 3u);
}

TEST_F(ParallelRelations, OneTableIsNotJoinedByTwoRelationsInOneQuery) {
    ShowUnder("language (language_id)", "name");
    ShowUnder("language (original_language_id)", "code");
    ASSERT_EQ(user.Messages().size(), 1u);
    EXPECT_EQ(user.Messages().front().caption, "Tabelle bereits verknüpft");
    EXPECT_NE(user.Messages().front().text.find("film → language (language_id)"), std::string::npos);
    EXPECT_EQ(designer->QueryTree().FindTopLevelItem(kSelectedColumnsNode)->Children().size(), 1u);
}

// Invoices with REAL totals and their lines: summing the invoices' totals
// next to a column of the lines counts each invoice once per line.
class OneToManyBelowASum : public JoinFixture {
protected:
    void SetUp() override {
        OpenSchema({"CREATE TABLE customer (id INTEGER PRIMARY KEY, name TEXT, city TEXT, phone TEXT)",
                    "CREATE TABLE invoice (id INTEGER PRIMARY KEY, total REAL, "
                    "customer_id INTEGER REFERENCES customer(id))",
                    "CREATE TABLE line (id INTEGER PRIMARY KEY, qty INTEGER, invoice_id INTEGER REFERENCES invoice(id))",
                    "INSERT INTO customer VALUES (1, 'Ann', '', ''), (2, 'Bob', '', '')",
                    "INSERT INTO invoice VALUES (1, 10.1, 1), (2, 20.2, 1), (3, 0.7, 2)",
                    "INSERT INTO line VALUES (1, 1, 1), (2, 2, 1), (3, 1, 2), (4, 5, 3), (5, 1, 3), (6, 1, 3)"});
    }

    std::string Warning() {
        Sql();
        return FanOutWarning(*designer, container);
    }
};

TEST_F(OneToManyBelowASum, ASumAboveAJoinedDetailIsNamedInBothLanguages) {
    Main("invoice");
    Show("customer", "name");
    Show("invoice", "total", "Summe");
    EXPECT_EQ(Warning(), "");
    // The lines join from the invoices' "one" side: each total repeats per line.
    Show("line", "qty", "Summe");
    ExpectSameRows(
        "SELECT c.name, SUM(i.total), SUM(l.qty) FROM invoice i JOIN customer c ON c.id = i.customer_id "
        "JOIN line l ON l.invoice_id = i.id GROUP BY c.name ORDER BY c.name",
        2);
    EXPECT_EQ(Warning(), "Summen von invoice zählen jede Zeile einmal je Zeile von line");
    designer->SetLanguage(UiLanguage::English);
    EXPECT_EQ(Warning(), "Sums of invoice repeat each row once per line row");
    // Files of the Windows program keep "0" in the table cell: the expression names the table.
    for (const auto& row : designer->QueryTree().FindTopLevelItem(kSelectedColumnsNode)->Children()) {
        designer->QueryTree().SetCellText(row.get(), kCellTableIndex, "0");
    }
    EXPECT_EQ(Warning(), "Sums of invoice repeat each row once per line row");
    // The customer is above the invoices as well: its own sums would repeat too, but nothing sums it.
}

TEST_F(OneToManyBelowASum, SumsOfTheLowestTableAndDistinctCountsRepeatNothing) {
    Main("line");
    Show("customer", "name");
    Show("line", "qty", "Summe");
    Show("invoice", designer->RowCountCaption());
    EXPECT_EQ(Warning(), "");
    Show("invoice", "total", "Summe");
    EXPECT_EQ(Warning(), "Summen von invoice zählen jede Zeile einmal je Zeile von line");
}

TEST_F(OneToManyBelowASum, ARunShowsTheNoteAndRealSumsWithoutNoise) {
    // A thousand amounts of 0.1: SQLite's sum reads 99.9999999999986.
    ASSERT_EQ(database->ExecSQL("INSERT INTO invoice (total, customer_id) "
                                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                                "SELECT 0.1, 2 FROM n"),
              0);
    ASSERT_EQ(Rows("SELECT SUM(total) FROM invoice WHERE customer_id = 2 AND id > 3"),
              (ResultRows{{"99.9999999999986"}}));
    CQuickList grid;
    CResultStore store;
    CQueryExecution execution(*designer, container, *database, grid, store);
    Main("invoice");
    Show("customer", "name");
    Show("invoice", "total", "Summe");
    Filter("invoice", "id", "> 3", "~fieldname~ > 3");
    ASSERT_TRUE(execution.RunQuery(-1, kViewList));
    ASSERT_EQ(grid.TopLevelItems().size(), 1u);
    EXPECT_EQ(grid.TopLevelItems()[0]->Text(1), "99.9999999999986");  // the stored value stays exact
    EXPECT_EQ(grid.DisplayText(*grid.TopLevelItems()[0], 1), "100");
    EXPECT_EQ(execution.FanOutNote(), "");

    Show("line", "qty", "Summe");
    ASSERT_TRUE(execution.RunQuery(-1, kViewList));
    EXPECT_EQ(execution.FanOutNote(), "Summen von invoice zählen jede Zeile einmal je Zeile von line");
    execution.TypedSql() = "*SELECT SUM(total) FROM invoice";
    ASSERT_TRUE(execution.RunQuery(-1, kViewList));
    EXPECT_EQ(execution.FanOutNote(), "");
}

}  // namespace
}  // namespace kavelo::test
