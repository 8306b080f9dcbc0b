// Which filter box a double-clicked column gets, and the filter boxes driven
// through the query designer on the German demonstration database, with the
// rows compared against hand-written SQL.

#include "window_logic/filter_box_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/program_folder.h"
#include "query/query_fixture.h"
#include "query/query_tree_ids.h"

namespace kavelo::test {
namespace {

TEST(FilterBoxChoice, BoxOfEachCategory) {
    const std::pair<int, FilterBoxKind> cases[] = {
        {0, FilterBoxKind::None},   {1, FilterBoxKind::YesNo},   {2, FilterBoxKind::Number},
        {3, FilterBoxKind::Text},   {4, FilterBoxKind::Date},    {5, FilterBoxKind::None},
        {6, FilterBoxKind::Number}, {7, FilterBoxKind::Text},    {8, FilterBoxKind::Number},
        {9, FilterBoxKind::None},   {10, FilterBoxKind::Number}, {11, FilterBoxKind::Number},
        {12, FilterBoxKind::None},
    };
    // Each category from 0 to 12 is checked. The streamed category names the failing case.
    for (const auto& [category, kind] : cases) EXPECT_EQ(FilterBoxForCategory(category), kind) << category;
}

TEST(FilterBoxChoice, HeadingsInBothLanguages) {
    const struct {
        FilterBoxKind kind;
        const char* german;
        const char* english;
    } cases[] = {
        {FilterBoxKind::DistinctValues, "Filterbox für Auswahl: Ort", "Filterbox for selection: Ort"},
        {FilterBoxKind::Text, "Filterbox für Text: Ort", "Filterbox for text: Ort"},
        {FilterBoxKind::YesNo, "Filterbox für Text: Ort", "Filterbox for text: Ort"},
        {FilterBoxKind::Date, "Filterbox für Datum: Ort", "Filterbox for date: Ort"},
        {FilterBoxKind::Number, "Filterbox für Zahl: Ort", "Filterbox for number: Ort"},
        {FilterBoxKind::None, "", ""},
    };
    // The yes/no box uses the text heading, and None gives an empty heading in both languages.
    for (const auto& c : cases) {
        EXPECT_EQ(FilterBoxHeading(c.kind, UiLanguage::German, "Ort"), c.german);
        EXPECT_EQ(FilterBoxHeading(c.kind, UiLanguage::English, "Ort"), c.english);
    }
    // A caption is text, not a format.
    EXPECT_EQ(FilterBoxHeading(FilterBoxKind::Text, UiLanguage::German, "100%s"),
              "Filterbox für Text: 100%s");
}

class FilterBoxesOnDemo : public QueryFixture {
  protected:
    // The demonstration database is opened before the panels are built over it. The panels start
    // in German.
    void SetUp() override {
        std::filesystem::copy_file(ProgramFolder() / "Kavelo Settings.settings", settings.path);
        Open((ProgramFolder() / "DemoDB Deutsch.db3").string());
        panels = std::make_unique<CFilterPanels>(container, *database, false, UiLanguage::German);
    }

    // Opens the filter box for a column and returns the kind chosen.
    FilterBoxKind Open(const std::string& table, const std::string& column) {
        return panels->OpenColumn(*designer, Table(table), column);
    }
    using QueryFixture::Open;

    // Description cells of the filter tree's rows.
    std::vector<std::string> FilterDescriptions() const {
        std::vector<std::string> descriptions;
        // Filter rows are the children of each top-level node of the designer's filter tree.
        for (const auto& node : designer->FilterTree().TopLevelItems()) {
            for (const auto& row : node->Children()) descriptions.push_back(row->Text(kCellDescription));
        }
        return descriptions;
    }

    std::unique_ptr<CFilterPanels> panels;
};

TEST_F(FilterBoxesOnDemo, TextPatternsWithPlusAndANegatedRow) {
    Main("Kunden");
    ASSERT_EQ(Open("Kunden", "Kunde"), FilterBoxKind::Text);  // 500 names: no list
    EXPECT_EQ(panels->Heading(), "Filterbox für Text: Kunde");
    CTextFilterBox& box = panels->TextBox();
    // Fields in order: negated, then contains as the third. A " + " inside a pattern becomes two
    // LIKE conditions joined by AND. The reference SQL shows the value row, the pattern rows and
    // the negated row joined by OR.
    box.PatternRow(0) = {false, "", "Catering + GmbH", ""};
    box.PatternRow(1) = {true, "", "e", ""};
    box.ValueRow(0).value = "Hotel Scholz";
    ASSERT_TRUE(panels->Apply(*designer));
    EXPECT_EQ(FilterDescriptions(),
              (std::vector<std::string>{"Kunde: 'Hotel Scholz' ; '*Catering + GmbH*' ; <> '*e*'"}));
    Pick("Kunden", "Kunde");
    designer->AddSortColumn(true);
    ExpectSameRows(
        "SELECT Firma FROM Kunden WHERE Firma IN ('Hotel Scholz') OR (Firma LIKE '%Catering%' AND Firma LIKE "
        "'%GmbH%') OR Firma NOT LIKE '%e%' ORDER BY Firma",
        10);

    // Opened again, the box shows the filter; a box that sets nothing leaves it.
    ASSERT_EQ(Open("Kunden", "Kunde"), FilterBoxKind::Text);
    // The restored description is the filter text without the column prefix.
    EXPECT_EQ(panels->RestoredDescription(), "'Hotel Scholz' ; '*Catering + GmbH*' ; <> '*e*'");
    EXPECT_EQ(box.ValueRow(0).value, "Hotel Scholz");
    EXPECT_EQ(box.PatternRow(0).contains, "Catering + GmbH");
    EXPECT_TRUE(box.PatternRow(1).negated);
    EXPECT_EQ(box.PatternRow(1).contains, "e");
    box.Clear();
    // A cleared box applies nothing and reports false, and the filter already set stays as it was.
    EXPECT_FALSE(panels->Apply(*designer));
    EXPECT_EQ(FilterDescriptions().size(), 1u);
    EXPECT_EQ(FilterDescriptions()[0], "Kunde: 'Hotel Scholz' ; '*Catering + GmbH*' ; <> '*e*'");
}

TEST_F(FilterBoxesOnDemo, DistinctPickOfTwentyValues) {
    Main("Artikel");
    ASSERT_EQ(Open("Lieferanten", "Ort"), FilterBoxKind::DistinctValues);
    EXPECT_EQ(panels->Heading(), "Filterbox für Auswahl: Ort");
    CDistinctValueBox& box = panels->DistinctBox();
    // The 20 place names are split 16 to the left and 4 to the right list.
    ASSERT_EQ(box.LeftList().size(), 16u);
    ASSERT_EQ(box.RightList().size(), 4u);
    EXPECT_TRUE(box.RightListShown());
    for (DistinctItem& item : box.LeftList()) {
        if (item.value == "Köln" || item.value == "Bernkastel-Kues") item.ticked = true;
    }
    box.RightList()[3].ticked = true;
    // The fourth right-hand value is read at run time and quoted through SqlTextLiteral for the
    // reference query.
    const std::string last = box.RightList()[3].value;
    ASSERT_TRUE(panels->Apply(*designer));
    Show("Artikel", "Artikelbezeichnung");
    designer->AddSortColumn(true);
    ExpectSameRows(
        "SELECT l.Ort, a.Artikelname FROM Artikel a JOIN Lieferanten l ON l.LieferantNr = a.LieferantNr "
        "WHERE l.Ort IN ('Bernkastel-Kues', 'Köln', " +
            SqlTextLiteral(last, 6) + ") ORDER BY a.Artikelname",
        3);

    // The whole-number key of the same supplier lists its 20 values unquoted.
    ASSERT_EQ(Open("Artikel", "LieferantNr"), FilterBoxKind::DistinctValues);
    // The same box object is reused when the panels open another column.
    EXPECT_EQ(box.RightList().size(), 4u);
    box.LeftList()[0].ticked = true;
    box.RightList()[0].ticked = true;
    // Ticking the first left and the first right entry gives 1 and 17, because the left list holds
    // the first 16 values. Whole numbers are written unquoted, and the condition can be read
    // before Apply.
    EXPECT_EQ(panels->CurrentFilter().condition, "~fieldname~ IN (1, 17)");
}

TEST_F(FilterBoxesOnDemo, FortyValuesGetTheBoxOfTheirCategory) {
    Main("Artikel");
    EXPECT_EQ(Open("Artikel", "Mindestbestand"), FilterBoxKind::Number);
    EXPECT_EQ(panels->Heading(), "Filterbox für Zahl: Mindestbestand");
    // A column that gets the number box does not show the left value list.
    EXPECT_FALSE(panels->DistinctBox().LeftListShown());
    EXPECT_FALSE(panels->Apply(*designer));  // held elsewhere
    EXPECT_EQ(Open("Artikel", "Artikelbezeichnung"), FilterBoxKind::Text);
    EXPECT_EQ(Open("Artikel", "Preis"), FilterBoxKind::Number);
    EXPECT_EQ(Open("Bestellpositionen", "Positionswert"), FilterBoxKind::Number);  // a numeric formula field
    EXPECT_EQ(Open("Artikel", "Ansprechpartner"), FilterBoxKind::Text);            // a text one
    // The row-count column also gets the number box.
    EXPECT_EQ(Open("Artikel", designer->RowCountCaption()), FilterBoxKind::Number);
    // A name that is no column gets no box.
    EXPECT_EQ(Open("Artikel", "keine Spalte"), FilterBoxKind::None);
    // Bestellungen has 25,000 rows and its value list serves Status, its index VersandartNr.
    EXPECT_EQ(Open("Bestellungen", "Status"), FilterBoxKind::DistinctValues);
    EXPECT_EQ(Open("Bestellungen", "VersandartNr"), FilterBoxKind::DistinctValues);
    // The distinct box lists five values for VersandartNr.
    EXPECT_EQ(panels->DistinctBox().LeftList().size(), 5u);
    EXPECT_EQ(Open("Bestellungen", "Lieferdatum"), FilterBoxKind::Date);
    EXPECT_EQ(panels->Heading(), "Filterbox für Datum: Lieferdatum");
}

// Artikel.Auslaufartikel is a 0/1 INTEGER: a whole number to the category
// rule, so its two values come in the distinct-value box; the yes/no box's
// condition fits such a column as well.
TEST_F(FilterBoxesOnDemo, YesNoFilterOnAZeroOneColumn) {
    Main("Artikel");
    EXPECT_EQ(container.ColumnType(Table("Artikel"),
                                   container.FindTableColumn(Table("Artikel"), "Auslaufartikel", false)),
              kCategoryWholeNumber);
    // Ticking the second of the two values gives the description "Auslaufartikel: 1". Its rows
    // match the reference with <> 0.
    ASSERT_EQ(Open("Artikel", "Auslaufartikel"), FilterBoxKind::DistinctValues);
    ASSERT_EQ(panels->DistinctBox().LeftList().size(), 2u);
    panels->DistinctBox().LeftList()[1].ticked = true;
    ASSERT_TRUE(panels->Apply(*designer));
    EXPECT_EQ(FilterDescriptions(), (std::vector<std::string>{"Auslaufartikel: 1"}));
    Show("Artikel", "Artikelbezeichnung");
    designer->AddSortColumn(true);
    const std::string reference =
        "SELECT Auslaufartikel, Artikelname FROM Artikel WHERE Auslaufartikel <> 0 ORDER BY Artikelname";
    ExpectSameRows(reference, 5);

    // Built standalone; its filter is applied to the column picked next.
    CYesNoFilterBox yes_no(UiLanguage::German);
    Pick("Artikel", "Auslaufartikel");
    ASSERT_TRUE(ApplyColumnFilter(*designer, yes_no.GetFilter()));
    // The yes/no box's default filter is described as JA and matches the same rows as the pick of
    // 1.
    EXPECT_EQ(FilterDescriptions(), (std::vector<std::string>{"Auslaufartikel: JA"}));
    ExpectSameRows(reference, 5);
    // Switching the box to false gives the rows where the column is 0.
    yes_no.Choose(false);
    ASSERT_TRUE(ApplyColumnFilter(*designer, yes_no.GetFilter()));
    ExpectSameRows(
        "SELECT Auslaufartikel, Artikelname FROM Artikel WHERE Auslaufartikel = 0 ORDER BY Artikelname", 100);
}

TEST_F(FilterBoxesOnDemo, EmptyFiltersAreNotReadIntoABox) {
    Main("Kunden");
    Pick("Kunden", "Fax");
    // An empty filter set on Fax must not fill the text box when the column is opened.
    designer->AddEmptyFilter(true);
    ASSERT_EQ(Open("Kunden", "Fax"), FilterBoxKind::Text);
    EXPECT_FALSE(panels->RestoredDescription());
    EXPECT_EQ(panels->TextBox().ValueRow(0).value, "");
    EXPECT_EQ(ColumnFilterDescription(*designer, Table("Kunden"), "Fax"), std::nullopt);

    // A distinct-value filter of only the empty value (no region) is restored.
    ASSERT_EQ(Open("Kunden", "RegionNr"), FilterBoxKind::DistinctValues);
    ASSERT_EQ(panels->DistinctBox().LeftList()[0].value, "");
    panels->DistinctBox().LeftList()[0].ticked = true;
    ASSERT_TRUE(panels->Apply(*designer));
    // A pick of only the empty value is described as two quotes.
    EXPECT_EQ(FilterDescriptions().back(), "RegionNr: ''");
    ASSERT_EQ(Open("Kunden", "RegionNr"), FilterBoxKind::DistinctValues);
    EXPECT_TRUE(panels->DistinctBox().LeftList()[0].ticked);
    EXPECT_FALSE(panels->DistinctBox().LeftList()[1].ticked);
    // The Fax and RegionNr filters are joined by AND, and each empty value matches NULL.
    ExpectSameRows("SELECT Fax, RegionNr FROM Kunden WHERE Fax IS NULL AND RegionNr IS NULL", 5);
}

TEST_F(FilterBoxesOnDemo, EnglishHeadingsAndValueListColumn) {
    // A second panel set in English, built on the same container and database.
    CFilterPanels english(container, *database, false, UiLanguage::English);
    Main("Kunden");
    ASSERT_EQ(english.OpenColumn(*designer, Table("Kunden"), "Land"), FilterBoxKind::DistinctValues);
    EXPECT_EQ(english.Heading(), "Filterbox for selection: Land");
    EXPECT_EQ(english.DistinctBox().LeftList().size(), 6u);  // the stored list
    english.DistinctBox().LeftList()[1].ticked = true;       // Österreich
    ASSERT_TRUE(english.Apply(*designer));
    Show("Kunden", "Kunde");
    designer->AddSortColumn(true);
    ExpectSameRows("SELECT Land, Firma FROM Kunden WHERE Land = 'Österreich' ORDER BY Firma", 1);
}

}  // namespace
}  // namespace kavelo::test
