// Queries on the German demonstration database with its delivered settings
// and field macros.

#include "common/program_folder.h"
#include "query/query_fixture.h"

namespace kavelo::test {
namespace {

// The delivered settings file is copied into place before Open. A formula field using the
// ANZAHLBESTELLUNGEN macro is also inserted for connection -1.
class GermanDemoQuery : public QueryFixture {
protected:
    void SetUp() override {
        // copy_file with its default options throws if the target already exists, so settings.path
        // must still be free at this point.
        std::filesystem::copy_file(ProgramFolder() / "Kavelo Settings.settings", settings.path);
        Open((ProgramFolder() / "DemoDB Deutsch.db3").string(),
             {"INSERT INTO Connection_Formulafields (ConnectionID, FormulaName, Formula, FieldType) VALUES "
              "(-1, 'Bestellungen2021', ' ANZAHLBESTELLUNGEN(Kunden.KundenNr; 2021)', 3)"});
    }
};

TEST_F(GermanDemoQuery, VirtualTableCaptionsAndUmlautColumns) {
    Main("Offene Bestellungen");
    // The arguments are table, column, caption and output format; the caption and the umlaut-free
    // name are what the virtual table presents.
    Show("Offene Bestellungen", "Bestellt am", "Letztes Datum", "dd.mm.yyyy");
    Show("Offene Bestellungen", designer->RowCountCaption());
    ExpectSameRows(
        "SELECT dateFormated(MAX(Bestelldatum), 'dd.mm.yyyy'), COUNT(*) FROM Bestellungen WHERE Status = 'offen'");

    // A new query drops the earlier columns before Artikel becomes the main table.
    ASSERT_TRUE(designer->NewQuery(false));
    ASSERT_TRUE(designer->SelectMainTable(Table("Artikel")));
    Show("Artikel", "Größe");
    Show("Artikel", "Artikelbezeichnung", "Anzahl");
    ExpectSameRows("SELECT Größe, COUNT(Artikelname) FROM Artikel GROUP BY Größe ORDER BY Größe", 10);
}

// The formula field expands its macro into a subquery per customer, and ~fieldname~ in the filter
// stands for the Ort column.
TEST_F(GermanDemoQuery, FieldMacroInAFormulaField) {
    Main("Kunden");
    Show("Kunden", "Kunde");
    Show("Kunden", "Bestellungen2021");
    Filter("Kunden", "Ort", "= Köln", "~fieldname~ = 'Köln'");
    ExpectSameRows(
        "SELECT k.Firma, (SELECT COUNT(*) FROM Bestellungen b WHERE b.KundenNr = k.KundenNr AND "
        "strftime('%Y', b.Bestelldatum) = '2021') FROM Kunden k WHERE k.Ort = 'Köln' ORDER BY k.Firma",
        10);
}

TEST_F(GermanDemoQuery, OrderLinesThroughFourTablesWithAnApostrophe) {
    Main("Bestellpositionen");
    Show("Kunden", "Kunde");
    Show("Bestellpositionen", "Positionswert", "Summe", "#.###,00 EUR");
    // In the SQL literal the apostrophe is doubled, while the shown filter text keeps a single
    // one.
    Filter("Kunden", "Kunde", "= Trattoria dell'Arte", "~fieldname~ = 'Trattoria dell''Arte'");
    // The main table is the order lines, so the customer name is reached through Bestellungen.
    ExpectSameRows(
        "SELECT k.Firma, numberFormated(SUM(p.Menge * p.Einzelpreis), '#.###,00 EUR') FROM Bestellpositionen p "
        "JOIN Bestellungen b ON b.BestellNr = p.BestellNr JOIN Kunden k ON k.KundenNr = b.KundenNr "
        "WHERE k.Firma = 'Trattoria dell''Arte' GROUP BY k.Firma ORDER BY k.Firma");
}

}  // namespace
}  // namespace kavelo::test
