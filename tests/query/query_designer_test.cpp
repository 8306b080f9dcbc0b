// The query designer's operations, driven as the user drives the main window.

#include "common/program_folder.h"
#include "query/portable_statement.h"
#include "query/query_fixture.h"
#include "query/query_tree_ids.h"

namespace kavelo::test {
namespace {

class QueryDesigner : public QueryFixture {
protected:
    void SetUp() override {
        std::filesystem::copy_file(ProgramFolder() / "Kavelo Settings.settings", settings.path);
        Open((ProgramFolder() / "DemoDB Deutsch.db3").string());
    }

    const std::vector<std::unique_ptr<CQuickListItem>>& Selected() {
        return designer->QueryTree().FindTopLevelItem(kSelectedColumnsNode)->Children();
    }
    std::vector<std::string> Cells(const CQuickListItem& row) {
        std::vector<std::string> cells;
        for (int i = 0; i < 6; ++i) cells.push_back(row.Text(static_cast<size_t>(i)));
        return cells;
    }
    std::string Aliases() {
        std::string aliases;
        for (const auto& row : Selected()) aliases += row->Text(kCellAlias) + ";";
        return aliases;
    }
};

TEST_F(QueryDesigner, MainTableListAndTableTree) {
    // Visible tables only, by name; the hidden stock table is not offered.
    std::vector<std::string> names;
    for (const uint16_t table : designer->MainTableList()) names.push_back(container.Table(table).tablename);
    EXPECT_EQ(names.front(), "Artikel");
    EXPECT_EQ(std::count(names.begin(), names.end(), "Lagerbestand"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Offene Bestellungen"), 1);

    Main("Bestellungen");
    std::vector<std::string> tree;
    for (const auto& entry : designer->TableTree()) {
        tree.push_back(std::string(static_cast<size_t>(entry.depth), ' ') + container.Table(entry.table).tablename +
                       (entry.detail ? " (detail)" : ""));
    }
    // Masters first, in the order the table declares its relations, then what
    // refers to each table; the payment methods are a plain lookup table.
    EXPECT_EQ(tree, (std::vector<std::string>{"Bestellungen", " Kunden", "  Regionen", "   Lager (detail)",
                                              " Mitarbeiter", "  Inventurzaehlungen (detail)", " Versandarten",
                                              " Bestellpositionen (detail)", "  Artikel (detail)",
                                              "   Kategorien (detail)", "   Lieferanten (detail)"}))
        << ::testing::PrintToString(tree);
}

TEST_F(QueryDesigner, AliasesAggregatesAndReuse) {
    Main("Bestellpositionen");
    Show("Bestellpositionen", "Menge");
    Show("Bestellpositionen", "Menge");
    EXPECT_EQ(Selected().size(), 1u);
    Show("Bestellpositionen", "Menge", "Summe");  // reuses the plain row
    Show("Bestellpositionen", "Menge", "Mittelwert");
    EXPECT_EQ(Aliases(), "Bestellpositionen_Menge_Summe;Bestellpositionen_Menge_Mittelwert;");
    // A plain add leaves the aggregated rows as they are.
    Show("Bestellpositionen", "Menge");
    EXPECT_EQ(Aliases(), "Bestellpositionen_Menge_Summe;Bestellpositionen_Menge_Mittelwert;");

    Show("Bestellungen", "Bestelldatum", "", "dd.mm.yy");
    Show("Bestellungen", "Bestelldatum", "", "yyyy / mm");
    Show("Bestellpositionen", "Einzelpreis", "", "#.###!100");
    Show("Bestellpositionen", designer->RowCountCaption());
    EXPECT_EQ(Aliases(),
              "Bestellpositionen_Menge_Summe;Bestellpositionen_Menge_Mittelwert;Bestellungen_Bestelldatum;"
              "Bestellungen_Bestelldatum_yyyymm;Bestellpositionen_Einzelpreis_100er;Bestellpositionen_Anzahl;");
    EXPECT_EQ(Cells(*Selected().back()),
              (std::vector<std::string>{"DISTINCT Bestellpositionen.rowid", "Bestellpositionen_Anzahl", "Anzahl",
                                        std::to_string(Table("Bestellpositionen")), "", "3"}));

    // A number format goes onto the selected rows.
    designer->SelectQueryRows({Selected()[0].get()});
    Show("Bestellpositionen", "Einzelpreis", "", "#.###,00");
    EXPECT_EQ(Selected()[0]->Text(kCellFormat), "#.###,00");
    EXPECT_EQ(Selected().size(), 6u);
    EXPECT_TRUE(designer->Modified());
    EXPECT_FALSE(designer->MainTableListShown());
}

TEST_F(QueryDesigner, SortRowsAndEmptyFilters) {
    Main("Kunden");
    Pick("Kunden", "Ort");
    designer->AddSortColumn(false);
    designer->AddSortColumn(true);  // the same column again: one row, the new order
    const auto& sorts = designer->QueryTree().FindTopLevelItem(kSortNode)->Children();
    ASSERT_EQ(sorts.size(), 1u);
    EXPECT_EQ(sorts[0]->Identifier(), kSortRow);
    EXPECT_EQ(sorts[0]->Text(kCellSortOrder), "sortieren");
    Pick("Kunden", "Fax");
    designer->AddEmptyFilter(true);
    const auto& filters = designer->FilterTree().FindTopLevelItem(kFilteredColumnsNode)->Children();
    ASSERT_EQ(filters.size(), 1u);
    EXPECT_EQ(filters[0]->Text(kCellDescription), "Fax: leer");
    EXPECT_EQ(filters[0]->Text(kCellCondition), "Kunden.Fax IS NULL");
    ExpectSameRows("SELECT Fax FROM Kunden WHERE Fax IS NULL ORDER BY Ort", 100);
}

TEST_F(QueryDesigner, NewQueryAsksByLanguageAndKeepsAnUnsavedQuery) {
    const auto saved = [](bool result, int& calls) {
        return [result, &calls] {
            ++calls;
            return result;
        };
    };
    int saves = 0;
    EXPECT_TRUE(designer->NewQuery(true, saved(true, saves)));  // empty: nothing to ask
    EXPECT_TRUE(user.Messages().empty());

    Main("Kunden");
    Show("Kunden", "Ort");
    user.QueueYesNo(true);
    EXPECT_FALSE(designer->NewQuery(true, saved(false, saves)));  // the save failed: the query stays
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(Selected().size(), 1u);
    EXPECT_EQ(user.Messages().back().caption, "Neue Anfrage erstellen");
    EXPECT_TRUE(designer->RefuseWhileEditing());
    EXPECT_EQ(user.Messages().back().caption, "Anfrage in Bearbeitung");

    user.QueueYesNo(false);  // German No: a new query without saving
    EXPECT_TRUE(designer->NewQuery(true, saved(true, saves)));
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(designer->QueryTree().FindTopLevelItem(kSelectedColumnsNode)->Children().size(), 0u);
    EXPECT_TRUE(designer->MainTableListShown());
    EXPECT_FALSE(designer->RefuseWhileEditing());

    designer->SetLanguage(UiLanguage::English);
    Main("Kunden");
    Show("Kunden", "Ort");
    user.QueueYesNo(false);  // English No: the current query stays
    EXPECT_FALSE(designer->NewQuery(true, saved(true, saves)));
    EXPECT_EQ(user.Messages().back().text, "Create a new query ?\r\n\r\nThe current query will be saved.");
    user.QueueYesNo(true);
    EXPECT_TRUE(designer->NewQuery(true, saved(true, saves)));
    EXPECT_EQ(saves, 2);
}

TEST_F(QueryDesigner, PortableStatementDetails) {
    Main("Kunden");
    // Three columns with the same alias: X, X1, X11.
    Show("Kunden", "Ort");
    Show("Kunden", "Land", "Anzahl");
    Show("Kunden", "PLZ");
    for (const auto& row : Selected()) designer->QueryTree().SetCellText(row.get(), kCellAlias, "Umsatz (netto) 2%");
    // A filter in criterion group 2 only; a value with an apostrophe and FROM in a string.
    Filter("Kunden", "Kunde", "= O'Brien's from Dublin", "~fieldname~ = 'O''Brien''s Irish Pub from Dublin'", 202);
    const std::string portable = BuildPortableStatement(*designer, container);
    EXPECT_EQ(portable,
              "CSELECT Kunden.Ort AS Umsatz_netto_2_ \r\n\t,Count(Kunden.Land) AS Umsatz_netto_2_1 \r\n\t,Kunden.PLZ AS "
              "Umsatz_netto_2_11 \r\nWHERE ( ((Kunden.Kunde = 'O''Brien''s Irish Pub from Dublin'))\r\n) \r\nGROUP BY "
              "Kunden.Ort,Kunden.PLZ\r\nORDER BY Kunden.Ort");
    // Literals keep their case and their "from" through the translation.
    EXPECT_NE(Sql().find("'O''Brien''s Irish Pub from Dublin'"), std::string::npos) << Sql();
    Rows(Sql());
    EXPECT_TRUE(user.Messages().empty());
}

TEST_F(QueryDesigner, AggregateWordsOfBothLanguagesAndTheFromMask) {
    Main("Bestellungen");
    Show("Bestellungen", "Frachtkosten", "Summe");
    designer->SetLanguage(UiLanguage::English);  // a German query opened in English
    Show("Bestellungen", "Frachtkosten", "average");
    Pick("Bestellungen", "Bestelldatum");
    designer->AddSortColumn(false);
    designer->QueryTree().FindTopLevelItem(kSortNode)->Children()[0]->Cell(kCellSortOrder).text =
        "absteigend sortieren";
    const std::string portable = BuildPortableStatement(*designer, container);
    EXPECT_NE(portable.find("Sum(Bestellungen.Frachtkosten)"), std::string::npos) << portable;
    EXPECT_NE(portable.find("Avg(Bestellungen.Frachtkosten)"), std::string::npos) << portable;
    EXPECT_NE(portable.find("ORDER BY Bestellungen.Bestelldatum DESC"), std::string::npos) << portable;

    // FROM inside an expression survives; in any case.
    designer->QueryTree().SetCellText(Selected()[0].get(), kCellExpression,
                                      "substr(Bestellungen.Bestelldatum, 1, 4) || ' from ' || trim(' x ' from 'x')");
    EXPECT_NE(BuildPortableStatement(*designer, container).find("trim(' x ' xxxMORFxxx 'x')"), std::string::npos);
    // (SQLite itself has no such syntax; Oracle's EXTRACT(YEAR FROM d) is the real case.)
    const std::string sql = Sql();
    EXPECT_NE(sql.find("' from ' || TRIM(' x '\r\nFROM 'x'))"), std::string::npos) << sql;
    EXPECT_NE(sql.find("\r\nFROM Bestellungen\r\n"), std::string::npos) << sql;
}

TEST_F(QueryDesigner, UnknownTablesAndMissingPaths) {
    Main("Kunden");
    Show("Kunden", "Ort");
    // A table the database does not have joins nothing; the statement is still written.
    designer->QueryTree().SetCellText(Selected()[0].get(), kCellExpression, "Nirgendwo.Ort");
    EXPECT_NE(Sql().find("FROM Kunden"), std::string::npos) << Sql();
    EXPECT_TRUE(user.Messages().empty());
}

}  // namespace
}  // namespace kavelo::test
