// Lookups, relations and joins of the work container, on hand-built metadata.

#include "model/work_container.h"

#include <gtest/gtest.h>

#include "support/scripted_prompt.h"

namespace kavelo::test {
namespace {

// Builds a container table by table, the way loading does.
class ContainerBuilder {
public:
    // The placeholder is always added first, so it takes table index 0 and the tables added by a
    // test start at 1; the join tests depend on this numbering.
    explicit ContainerBuilder(int dialect = 6) {
        container.SetSqlDialect(dialect);
        Table("0000_temp", {});
    }

    // Every column gets kCategoryWholeNumber, so any change to kCategoryKey comes only from
    // relations. The function returns the index AddTable assigns.
    uint16_t Table(const std::string& name, std::vector<std::string> columns, std::string source = {},
                   std::string filter = {}) {
        TableEntry table;
        table.tablename = name;
        table.tablesource = std::move(source);
        table.tablefilter = std::move(filter);
        for (auto& column : columns) table.columns.push_back({std::move(column), kCategoryWholeNumber, {}, {}});
        return container.AddTable(std::move(table));
    }

    // Builds a relation of one column pair with empty namespaces and returns the index AddRelation
    // assigns.
    uint16_t Relate(const std::string& from, const std::string& from_column, const std::string& to,
                    const std::string& to_column) {
        return container.AddRelation({{"", from, from_column, "", to, to_column}});
    }

    CWorkContainer container;
};

TEST(WorkContainerLookup, TablesByFoldedNameNeverThePlaceholder) {
    ContainerBuilder b;
    const uint16_t orders = b.Table("orders", {"id"});
    const uint16_t groesse = b.Table("Größe", {"id"});
    // Without namespaces, a prefix such as "x." is skipped, and matching ignores letter case.
    for (const char* name : {"ORDERS", "Orders", "orders", "x.orders"}) EXPECT_EQ(b.container.FindTable("", name), orders);
    // Case folding also covers Ö, so "GRÖßE" finds "Größe".
    EXPECT_EQ(b.container.FindTable("", "GRÖßE"), groesse);
    // The placeholder is never a lookup result, and neither the empty name nor the prefix "order"
    // of "orders" matches.
    EXPECT_EQ(b.container.FindTable("", "0000_temp"), kNoTable);
    EXPECT_EQ(b.container.FindTable("", ""), kNoTable);
    EXPECT_EQ(b.container.FindTable("", "order"), kNoTable);
}

// Dialect 3 with two tables both called ORDERS: the namespaces, each given by its first and last
// table index, decide which one a name means.
TEST(WorkContainerLookup, NamespacesLimitTheSearch) {
    ContainerBuilder b(3);
    const uint16_t sales_orders = b.Table("ORDERS", {"id"});
    const uint16_t sales_items = b.Table("ITEMS", {"id"});
    const uint16_t hr_orders = b.Table("ORDERS", {"id"});
    TableEntry dummy;
    b.container.AddNamespace({"SALES", sales_orders, sales_items});
    b.container.AddNamespace({"HR.extra", hr_orders, hr_orders});
    EXPECT_EQ(b.container.FindTable("", "sales.orders"), sales_orders);
    // The namespace "HR.extra" is found through "hr", both as a separate argument and as a "hr."
    // prefix.
    EXPECT_EQ(b.container.FindTable("hr", "orders"), hr_orders);
    EXPECT_EQ(b.container.FindTable("", "hr.orders"), hr_orders);
    // An unqualified name that occurs in only one namespace still resolves.
    EXPECT_EQ(b.container.FindTable("", "items"), sales_items);
    EXPECT_EQ(b.container.FindTable("", "nowhere.orders"), kNoTable);
    EXPECT_EQ(b.container.FindNamespace("hr"), 1);
    EXPECT_EQ(b.container.FindTableInNamespace(0, "ITEMS"), sales_items);
    // Inside a namespace the match is exact, so a difference in case gives -1. Namespace index 7
    // is out of range and also gives -1.
    EXPECT_EQ(b.container.FindTableInNamespace(0, "items"), -1);  // exact name
    EXPECT_EQ(b.container.FindTableInNamespace(7, "ITEMS"), -1);
}

// In dialect 5 a bare name finds a schema-qualified table, but a different schema does not match.
TEST(WorkContainerLookup, SqlServerFindsSchemaQualifiedTablesByBareName) {
    ContainerBuilder b(5);
    const uint16_t orders = b.Table("dbo.orders", {"id"});
    EXPECT_EQ(b.container.FindTable("", "orders"), orders);
    EXPECT_EQ(b.container.FindTable("", "dbo.orders"), orders);
    EXPECT_EQ(b.container.FindTable("", "DBO.ORDERS"), orders);
    EXPECT_EQ(b.container.FindTable("", "sales.orders"), kNoTable);
}

// A column can be found by its caption or by its SQL name, in any case. The last argument decides
// whether a miss tells the user.
TEST(WorkContainerLookup, ColumnsByCaptionOrSqlNameAndTheMissingColumnMessage) {
    CScriptedPrompt user;
    ContainerBuilder b;
    const uint16_t table = b.Table("Kunden", {"KundenNr", "Ort"});
    b.container.SetColumnCaption(table, 1, "Stadt", "Ort");
    EXPECT_EQ(b.container.FindTableColumn(table, "stadt", true), 1);
    EXPECT_EQ(b.container.FindTableColumn(table, "ORT", true), 1);
    EXPECT_EQ(b.container.FindTableColumn(table, "Land", false), kNoColumn);
    EXPECT_TRUE(user.Messages().empty());
    EXPECT_EQ(b.container.FindTableColumn(table, "Land", true), kNoColumn);
    ASSERT_EQ(user.Messages().size(), 1u);
    EXPECT_EQ(user.Messages()[0].caption, "Tabellenfeld nicht gefunden");
    // The message lists the table's columns by caption, so it shows Stadt rather than Ort, and
    // gives their count, 2.
    EXPECT_EQ(user.Messages()[0].text,
              "Tabellenfeld nicht gefunden:\r\n\r\nKunden . Land \r\n\r\nDie Tabelle hat 2 Spalten:\r\nKundenNr\r\nStadt");

    // The caption maps back to the SQL column, and a table without a source reports its own name
    // as the source.
    const auto source = b.container.TableAndColumnSource("kunden", "Stadt");
    EXPECT_EQ(source.source, "Kunden");
    EXPECT_EQ(source.column, "Ort");
    EXPECT_EQ(b.container.QualifiedTableName(table, true), "Kunden");
    // An out-of-range table index gives an empty name rather than failing.
    EXPECT_EQ(b.container.QualifiedTableName(99, true), "");
}

TEST(WorkContainerRelations, KeysAreMarkedAndUnknownColumnsLeftOut) {
    CScriptedPrompt user;
    ContainerBuilder b;
    const uint16_t customers = b.Table("Kunden", {"KundenNr", "Nr"});
    const uint16_t orders = b.Table("Bestellungen", {"BestellNr", "KundenNr", "Kunde"});
    b.Relate("Kunden", "KundenNr", "Bestellungen", "KundenNr");
    // Where both column names are the same, only the column on the to side becomes a key.
    EXPECT_EQ(b.container.ColumnType(orders, 1), kCategoryKey);
    EXPECT_EQ(b.container.ColumnType(customers, 0), kCategoryWholeNumber);  // same names: only the many side
    // With different names, the columns on both sides are marked as keys.
    b.Relate("Kunden", "Nr", "Bestellungen", "Kunde");
    EXPECT_EQ(b.container.ColumnType(customers, 1), kCategoryKey);
    EXPECT_EQ(b.container.ColumnType(orders, 2), kCategoryKey);

    // An unknown column leaves the relation without any pairs and brings the "not found" message
    // once.
    const uint16_t broken = b.Relate("Kunden", "Gibtsnicht", "Bestellungen", "KundenNr");
    EXPECT_EQ(b.container.Relation(broken).pair_count, 0);
    EXPECT_EQ(user.Captions(), std::vector<std::string>{"Tabellenfeld nicht gefunden"});
    // An unknown table is recorded as kNoTable in the relation.
    const uint16_t unknown_table = b.Relate("Nirgends", "x", "Bestellungen", "KundenNr");
    EXPECT_EQ(b.container.Relation(unknown_table).from_table, kNoTable);
    // Only the two relations that have pairs become edges of the orders table.
    EXPECT_EQ(b.container.Graph().Edges(orders).size(), 2u);  // the two relations with pairs
}

// Twelve pairs are offered, but only the first ten are kept.
TEST(WorkContainerRelations, AtMostTenColumnPairs) {
    ContainerBuilder b;
    std::vector<std::string> columns;
    std::vector<RelationRow> rows;
    for (int i = 0; i < 12; ++i) {
        columns.push_back("c" + std::to_string(i));
        rows.push_back({"", "A", columns.back(), "", "B", columns.back()});
    }
    b.Table("A", columns);
    b.Table("B", columns);
    EXPECT_EQ(b.container.Relation(b.container.AddRelation(rows)).pair_count, 10);
}

class JoinGraph : public ::testing::Test {
protected:
    // Returns just the table list of the shortest path. The list runs from the target back to the
    // start.
    std::vector<uint16_t> Path(uint16_t from, uint16_t to) {
        return b.container.Graph().ShortestPath(b.container, from, to).tables;
    }

    CScriptedPrompt user;
    ContainerBuilder b;
};

// A and D are linked both directly and through C; the direct one-step path {d, a} wins.
TEST_F(JoinGraph, DirectRelationBeatsADetourAndTiesGoToTheFirstEdge) {
    const uint16_t a = b.Table("A", {"id", "c_id", "d_id"});
    const uint16_t c = b.Table("C", {"id", "d_id"});
    const uint16_t d = b.Table("D", {"id", "x_id"});
    const uint16_t x = b.Table("X", {"id"});
    const uint16_t via_c = b.Relate("C", "id", "A", "c_id");
    b.Relate("D", "id", "C", "d_id");
    b.Relate("D", "id", "A", "d_id");
    EXPECT_EQ(Path(a, d), (std::vector<uint16_t>{d, a}));

    // X is reached from A through C or through D, both two steps: C's relation was added first.
    const uint16_t y = b.Table("Y", {"id", "c_id", "d_id"});
    b.Relate("C", "id", "Y", "c_id");
    b.Relate("D", "id", "Y", "d_id");
    // A to Y takes two steps either through C or through D; C's relation to Y was added first, so
    // it wins the tie.
    EXPECT_EQ(Path(a, y), (std::vector<uint16_t>{y, c, a}));
    const JoinPath path = b.container.Graph().ShortestPath(b.container, a, y);
    // The last entry belongs to the start table A, which no relation joins, hence 0. Entry 1 is
    // the relation that links C to A.
    EXPECT_EQ(path.relations.back(), 0);
    EXPECT_EQ(path.relations[1], via_c);
    (void)x;
}

// No relation links the two tables, so the path holds only the start table and the user gets one
// information message.
TEST_F(JoinGraph, NoPathTellsTheUserAndJoinsNothing) {
    const uint16_t a = b.Table("Alpha", {"id"});
    const uint16_t z = b.Table("Zeta", {"id"});
    EXPECT_EQ(Path(a, z), (std::vector<uint16_t>{a}));
    ASSERT_EQ(user.Messages().size(), 1u);
    EXPECT_EQ(user.Messages()[0].kind, "information");
    EXPECT_EQ(user.Messages()[0].text, "There is no path from table \"Alpha\" to table \"Zeta\"");
    EXPECT_EQ(user.Messages()[0].caption, "Failure");
}

TEST_F(JoinGraph, JoinClausesForEachDialectRule) {
    b.Table("Kunden", {"Nr", "Land"});
    b.Table("Bestellungen", {"Nr", "KundenNr", "Lager", "LagerLand"});
    b.Table("Lager", {"Nr", "Land"}, "Lagerorte", "Lager.aktiv = 1");
    const uint16_t r1 = b.Relate("Kunden", "Nr", "Bestellungen", "KundenNr");
    const uint16_t r2 = b.container.AddRelation({{"", "Lager", "Nr", "", "Bestellungen", "Lager"},
                                                 {"", "Lager", "Land", "", "Bestellungen", "LagerLand"}});
    auto& graph = b.container.Graph();
    // The two pairs of r2 are joined with AND, each pair in its own parentheses.
    EXPECT_EQ(graph.RelationCondition(b.container, r2, false),
              "(Lager.Nr=Bestellungen.Lager) AND (Lager.Land=Bestellungen.LagerLand)");

    // The indices 1 to 3 work because the placeholder takes index 0. In the relation list, 0 marks
    // the first table, which has no relation of its own.
    const std::vector<uint16_t> tables{1, 2, 3};
    const std::vector<uint16_t> relations{0, r1, r2};
    const JoinClauseText inner = graph.JoinClause(b.container, tables, relations, false);
    EXPECT_EQ(inner.text,
              "Kunden INNER JOIN Bestellungen ON (Kunden.Nr=Bestellungen.KundenNr) INNER JOIN Lagerorte Lager ON "
              "(Lager.Nr=Bestellungen.Lager) AND (Lager.Land=Bestellungen.LagerLand)");
    // Lager's source Lagerorte appears under the alias Lager, and its filter is returned apart
    // from the join text, wrapped in parentheses.
    EXPECT_EQ(inner.filters, "(Lager.aktiv = 1)");
    // With outer joins, " LEFT JOIN" begins right after "Kunden", at offset 6.
    EXPECT_EQ(graph.JoinClause(b.container, tables, relations, true).text.find(" LEFT JOIN Bestellungen"), 6u);

    b.container.SetSqlDialect(4);
    // In dialect 4, every join but the last ends in closing parentheses, and the matching opening
    // ones are not part of the returned text.
    EXPECT_EQ(graph.JoinClause(b.container, tables, relations, false).text,
              "Kunden)  INNER JOIN Bestellungen ON (Kunden.Nr=Bestellungen.KundenNr))  INNER JOIN Lagerorte Lager ON "
              "(Lager.Nr=Bestellungen.Lager) AND (Lager.Land=Bestellungen.LagerLand)");
}

// A and C have no direct relation, so the outer statement needs B to join them, even though it
// references only A and C.
TEST_F(JoinGraph, SubStatementJoinListsPairEachTableWithItsOwnRelation) {
    const uint16_t a = b.Table("A", {"id", "b_id"});
    const uint16_t bb = b.Table("B", {"id", "c_id"});
    const uint16_t c = b.Table("C", {"id"});
    const uint16_t ab = b.Relate("B", "id", "A", "b_id");
    const uint16_t bc = b.Relate("C", "id", "B", "c_id");
    b.container.ResetSubStatements();
    // Slot 2 is made a child of slot 1 and references B and C, which the outer join has already
    // brought in.
    b.container.SetHighestSubStatement(2);
    b.container.SubStatementSlot(1).referenced_tables = {a, c};
    b.container.SubStatementSlot(2).parent = 1;
    b.container.SubStatementSlot(2).referenced_tables = {bb, c};
    auto& graph = b.container.Graph();
    graph.ComputeSubStatementPaths(b.container, JoinTree{});
    graph.ComputeJoinLists(b.container);

    const SubStatement& outer = b.container.SubStatementSlot(1);
    EXPECT_EQ(outer.join_tables, (std::vector<uint16_t>{a, bb, c}));
    // Each table is paired with the relation that joins it: 0 for the start table A, then ab for B
    // and bc for C.
    EXPECT_EQ(outer.join_relations, (std::vector<uint16_t>{0, ab, bc}));
    // The inner statement starts from the outer one's first table; everything is joined already.
    const SubStatement& inner = b.container.SubStatementSlot(2);
    EXPECT_EQ(inner.paths.size(), 2u);
    EXPECT_TRUE(inner.join_tables.empty());
}

}  // namespace
}  // namespace kavelo::test
