// The formula panel: its fields, function list and column references, and
// save, edit and delete against a real settings database.

#include "window_logic/formula_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "filters/formula_fixture.h"

namespace kavelo::test {
namespace {

// Captions depend on both language and mode: the first field is captioned as the formula in
// formula mode and takes the first condition's caption once SetMode switches to IfThenElse, while
// numbered captions append the index in parentheses.
TEST_F(FormulaFields, PanelCaptionsAndFunctionList) {
    CFormulaCollection collection;
    CFormulaPanel german(container, settings, UiLanguage::German, collection);
    EXPECT_EQ(german.NameCaption(), "Bezeichnung des Berechnungsfeldes");
    EXPECT_EQ(german.ModeCaption(FormulaMode::IfThenElse), "Wenn-Dann-Sonst-Feld");
    EXPECT_EQ(german.FirstFieldCaption(), "Formel");
    german.SetMode(FormulaMode::IfThenElse);
    EXPECT_EQ(german.FirstFieldCaption(), "wenn diese Bedingung zutrifft");
    EXPECT_EQ(german.ConditionCaption(2), "wenn diese Bedingung zutrifft (2)");
    EXPECT_EQ(german.ValueCaption(4), "dann diesen Wert ausgeben (4)");
    // The German function list is checked at its start and by its size of 11; the English list is
    // checked at its other end.
    EXPECT_EQ(german.FunctionCaptions().front(), "Wurzel von ()");
    EXPECT_EQ(german.FunctionCaptions().size(), 11u);

    CFormulaPanel english(container, settings, UiLanguage::English, collection);
    EXPECT_EQ(english.ModeCaption(FormulaMode::Formula), "formula field");
    EXPECT_EQ(english.FirstFieldCaption(), "formula");
    english.SetMode(FormulaMode::IfThenElse);
    // The English if-then-else captions begin with two blanks, so the expected strings must keep
    // them.
    EXPECT_EQ(english.FirstFieldCaption(), "  if");
    // In English, index 4 of the condition captions names the case where no condition is true
    // rather than a fourth condition.
    EXPECT_EQ(english.ConditionCaption(4), "  if no condition is true (4)");
    EXPECT_EQ(english.ValueCaption(1), "  then output this value (1)");
    EXPECT_EQ(english.ValueCaption(4), "  this output this value (4)");
    EXPECT_EQ(english.FunctionCaptions().back(), "Logarithmn 10 of ()");
}

TEST_F(FormulaFields, FunctionsAndColumnsGoToTheCaret) {
    CFormulaCollection collection;
    CFormulaPanel panel(container, settings, UiLanguage::German, collection);
    // Before New the panel is hidden and ChooseColumn returns false, which per the comment leaves
    // the column to the query instead.
    EXPECT_FALSE(panel.ChooseColumn(Table("Artikel"), "Preis"));  // hidden: the column goes to the query
    // New shows the panel with the focus on the name field, which the next checks rely on.
    panel.New();
    EXPECT_TRUE(panel.Shown());
    EXPECT_EQ(panel.FocusedField(), FormulaPanelField::Name);

    // With the focus on the name a column is taken but not inserted.
    EXPECT_TRUE(panel.ChooseColumn(Table("Artikel"), "Preis"));
    // ChooseColumn still reports true here, but the name field gets no text.
    EXPECT_EQ(panel.Field(FormulaPanelField::Name).text, "");

    // The function goes into the formula field although the focus was on the name; the caret lands
    // at 7, right after "POWER( ", where the argument belongs.
    ASSERT_TRUE(panel.ChooseFunction(1));
    FormulaEdit& formula = panel.Field(FormulaPanelField::Formula);
    EXPECT_EQ(formula.text, "POWER(  , 1 / 3)");
    EXPECT_EQ(formula.Caret(), 7u);
    // Worked: "Artikel.Preis " (14 characters) is inserted at 7 with no leading blank, because a
    // blank already precedes the caret, so the caret ends at 7 + 14 = 21 and the original blanks
    // stay behind it.
    EXPECT_TRUE(panel.ChooseColumn(Table("Artikel"), "Preis"));
    EXPECT_EQ(formula.text, "POWER( Artikel.Preis  , 1 / 3)");
    EXPECT_EQ(formula.Caret(), 21u);

    // A blank goes before the reference when the caret follows a character.
    formula.SetText("10*");
    // "10*" ends in a non-blank, so the reference gets a leading blank besides its trailing one.
    panel.ChooseColumn(Table("Artikel"), "Einkaufspreis");
    EXPECT_EQ(formula.text, "10* Artikel.Einkaufspreis ");
    // The selection is replaced; names with a blank are quoted as in queries.
    formula.Select(4, 25);
    panel.ChooseColumn(Table("Offene Bestellungen"), "Bestellt am");
    EXPECT_EQ(formula.text, "10* \"Offene Bestellungen\".\"Bestellt am\"  ");
    // A name with "." is inserted as it is; formula fields and the row count are not columns.
    formula.SetText("");
    // Starting from empty text no leading blank is added; the second call, with a formula field
    // name, inserts nothing, so only "x.y " remains.
    panel.ChooseColumn(Table("Artikel"), "x.y");
    panel.ChooseColumn(Table("Artikel"), "!Formula!Positionswert\x01");
    EXPECT_EQ(formula.text, "x.y ");

    // Columns go to the field that had the focus last.
    panel.SetMode(FormulaMode::IfThenElse);
    // In IfThenElse mode ChooseFunction refuses even the first function.
    EXPECT_FALSE(panel.ChooseFunction(0));
    // Focusing Value2 makes it the field that later column choices go to.
    panel.Focus(FormulaPanelField::Value2);
    panel.ChooseColumn(Table("Kunden"), "Ort");
    EXPECT_EQ(panel.Field(FormulaPanelField::Value2).text, "Kunden.Ort ");

    // A copy is taken so the text can be compared after Cancel, which hides the panel; from then
    // on ChooseColumn is refused and the formula field keeps its text.
    const FormulaEdit before = panel.Field(FormulaPanelField::Formula);
    panel.Cancel();
    EXPECT_FALSE(panel.Shown());
    EXPECT_FALSE(panel.ChooseColumn(Table("Kunden"), "Ort"));
    EXPECT_EQ(panel.Field(FormulaPanelField::Formula).text, before.text);
}

// With the SQL Server dialect the schema part of "dbo.Orders" is dropped from the reference,
// leaving "Orders.Freight".
TEST(FormulaPanelSqlServer, TablePartWithoutSchema) {
    CWorkContainer container;
    container.SetSqlDialect(kDialectSqlServer);
    TableEntry placeholder;
    placeholder.tablename = "0000_temp";
    // The placeholder is added first, so Orders is not the first table the container holds.
    container.AddTable(placeholder);
    TableEntry orders;
    orders.tablename = "dbo.Orders";
    ColumnEntry freight;
    freight.columnname = "Freight";
    freight.type = kCategoryDecimal;
    orders.columns = {freight};
    const uint16_t table = container.AddTable(orders);
    CFormulaCollection collection;
    // An empty SettingsLocation is passed; this test never saves.
    CFormulaPanel panel(container, {}, UiLanguage::English, collection);
    panel.New();
    panel.Focus(FormulaPanelField::Formula);
    panel.ChooseColumn(table, "Freight");
    EXPECT_EQ(panel.Field(FormulaPanelField::Formula).text, "Orders.Freight ");
}

// Save with a required field missing returns MissingField and moves the focus to that field,
// stores no row and shows no message.
TEST_F(FormulaFields, RequiredFieldsOnlyMoveTheFocus) {
    CFormulaCollection collection;
    CFormulaPanel panel(container, settings, UiLanguage::German, collection);
    panel.New();
    panel.Focus(FormulaPanelField::Formula);
    // The name is empty, so the focus moves from the formula to the name.
    EXPECT_EQ(panel.Save(), FormulaSaveResult::MissingField);
    EXPECT_EQ(panel.FocusedField(), FormulaPanelField::Name);

    panel.Field(FormulaPanelField::Name).SetText("Leer");
    // A formula of only blanks counts as missing.
    panel.Field(FormulaPanelField::Formula).SetText("   ");
    EXPECT_EQ(panel.Save(), FormulaSaveResult::MissingField);
    EXPECT_EQ(panel.FocusedField(), FormulaPanelField::Formula);

    panel.SetMode(FormulaMode::IfThenElse);
    panel.Field(FormulaPanelField::Formula).SetText("a > 1");
    // In IfThenElse mode a filled condition still needs its first value, so the focus goes to
    // Value1.
    EXPECT_EQ(panel.Save(), FormulaSaveResult::MissingField);
    EXPECT_EQ(panel.FocusedField(), FormulaPanelField::Value1);

    EXPECT_TRUE(panel.Shown());
    EXPECT_EQ(StoredRows("Leer"), 0);
    EXPECT_TRUE(user.Messages().empty());
}

TEST_F(FormulaFields, SaveEditAndSaveAgain) {
    CFormulaCollection collection;
    collection.Load(settings, UiLanguage::German);
    ASSERT_EQ(collection.Size(), 3u);  // the demo's own fields
    CFormulaPanel panel(container, settings, UiLanguage::German, collection, designer.get());
    panel.New();
    panel.Field(FormulaPanelField::Name).SetText("Name (voll)");
    panel.Field(FormulaPanelField::Formula).SetText("Kunden.Vorname + Kunden.Nachname");
    ASSERT_EQ(panel.Save(), FormulaSaveResult::Saved);
    // The stored name is not kept as typed: "Name (voll)" is saved as "Name_voll_".
    EXPECT_EQ(panel.LastSavedName(), "Name_voll_");
    EXPECT_FALSE(panel.Shown());
    // A successful save hides the panel and empties its fields.
    EXPECT_EQ(panel.Field(FormulaPanelField::Formula).text, "");

    const FormulaFieldRow* saved = collection.Find("Name_voll_");
    ASSERT_NE(saved, nullptr);
    // The "+" between the two columns is stored as "|| ' ' ||", with extra blanks, and the field
    // is typed as text.
    EXPECT_EQ(saved->formula, " Kunden.Vorname  || ' ' ||  Kunden.Nachname");
    EXPECT_EQ(saved->field_type, kFormulaText);
    EXPECT_FALSE(CFormulaCollection::IsNumber(*saved));
    EXPECT_EQ(StoredRows("Name_voll_"), 1);
    // The designer offers it in the column lists at once.
    ASSERT_TRUE(designer->SelectMainTable(Table("Kunden")));
    EXPECT_TRUE(designer->SelectColumn("Name_voll_"));

    ASSERT_TRUE(panel.Edit("Name_voll_"));
    EXPECT_TRUE(panel.Shown());
    EXPECT_EQ(panel.Mode(), FormulaMode::Formula);
    EXPECT_EQ(panel.Field(FormulaPanelField::Name).text, "Name_voll_");
    // Edit shows the formula with "+" again instead of the stored "||" form.
    EXPECT_EQ(panel.Field(FormulaPanelField::Formula).text, "Kunden.Vorname  +  Kunden.Nachname");
    panel.Field(FormulaPanelField::Formula).SetText("Kunden.Nachname");
    ASSERT_EQ(panel.Save(), FormulaSaveResult::Saved);
    // Saving under an existing name replaces its row; the size grew from 3 to 4 only by the first
    // save.
    EXPECT_EQ(StoredRows("Name_voll_"), 1);
    EXPECT_EQ(collection.Size(), 4u);
    EXPECT_EQ(collection.Find("Name_voll_")->formula, " Kunden.Nachname");

    // A new collection reads what was stored.
    CFormulaCollection reloaded;
    // A second collection loaded from the same settings proves the row reached the database.
    reloaded.Load(settings, UiLanguage::German);
    ASSERT_NE(reloaded.Find("Name_voll_"), nullptr);
    EXPECT_EQ(reloaded.Find("Name_voll_")->formula, " Kunden.Nachname");
    // Edit returns false for a name the collection lacks.
    EXPECT_FALSE(panel.Edit("Unbekannt"));
}

TEST_F(FormulaFields, EditAnIfThenElseField) {
    CFormulaCollection collection;
    collection.Load(settings, UiLanguage::German);
    CFormulaPanel panel(container, settings, UiLanguage::German, collection);
    // Edit splits the stored CASE expression: the first WHEN goes to the formula field, each THEN
    // to its value field, further WHENs to the condition fields, and ELSE to ElseValue; the unused
    // third condition stays empty.
    ASSERT_TRUE(panel.Edit("Lieferstatus"));
    EXPECT_EQ(panel.Mode(), FormulaMode::IfThenElse);
    EXPECT_EQ(panel.Field(FormulaPanelField::Formula).text, "Bestellungen.Lieferdatum IS NULL");
    EXPECT_EQ(panel.Field(FormulaPanelField::Value1).text, "'nicht geliefert'");
    EXPECT_EQ(panel.Field(FormulaPanelField::Condition2).text, "Bestellungen.Frachtkosten > 30");
    EXPECT_EQ(panel.Field(FormulaPanelField::Value2).text, "'teurer Versand'");
    EXPECT_EQ(panel.Field(FormulaPanelField::Condition3).text, "");
    EXPECT_EQ(panel.Field(FormulaPanelField::ElseValue).text, "'geliefert'");
    // Saving unchanged fields rebuilds the CASE, framed by a blank on each side.
    ASSERT_EQ(panel.Save(), FormulaSaveResult::Saved);
    EXPECT_EQ(collection.Find("Lieferstatus")->formula,
              " CASE WHEN Bestellungen.Lieferdatum IS NULL THEN 'nicht geliefert' WHEN "
              "Bestellungen.Frachtkosten > 30 "
              "THEN 'teurer Versand' ELSE 'geliefert' END ");
}

TEST_F(FormulaFields, DeleteAsksFirst) {
    CFormulaCollection collection;
    collection.Load(settings, UiLanguage::German);
    CFormulaPanel panel(container, settings, UiLanguage::German, collection, designer.get());
    // The queued "No" answers the confirmation that Delete shows, so the stored row and the
    // collection entry both remain.
    user.QueueYesNo(false);
    EXPECT_FALSE(panel.Delete("Positionswert"));
    ASSERT_EQ(user.Messages().size(), 1u);
    EXPECT_EQ(user.Messages()[0].text, "Das Berechnungsfeld 'Positionswert' aus der Sammlung löschen ?");
    EXPECT_EQ(user.Messages()[0].caption, "Berechnungsfeld löschen");
    EXPECT_EQ(StoredRows("Positionswert"), 1);
    EXPECT_NE(collection.Find("Positionswert"), nullptr);

    // With "Yes" the row and entry are removed, and the designer's formula fields drop from 3 to
    // 2.
    user.QueueYesNo(true);
    EXPECT_TRUE(panel.Delete("Positionswert"));
    EXPECT_EQ(StoredRows("Positionswert"), 0);
    EXPECT_EQ(collection.Find("Positionswert"), nullptr);
    EXPECT_EQ(designer->FormulaFields().size(), 2u);

    // The question's text and caption follow the language the panel was built with.
    CFormulaPanel english(container, settings, UiLanguage::English, collection);
    user.Clear();
    user.QueueYesNo(false);
    english.Delete("Ansprechpartner");
    EXPECT_EQ(user.Messages()[0].text, "Are you sure you want to delete the formula 'Ansprechpartner' ?");
    EXPECT_EQ(user.Messages()[0].caption, "Delete formula");
    user.Clear();
}

TEST_F(FormulaFields, CollectionHoldsFourHundred) {
    {
        // The recursive statement inserts 402 rows, F1 to F402, each with formula " i" and field
        // type 3.
        CDBSQLite::CDatabase db(settings.path, false);
        ASSERT_EQ(
            db.ExecSQL("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 402) "
                       "INSERT INTO Connection_Formulafields (ConnectionID, FormulaName, Formula, FieldType) "
                       "SELECT -1, 'F' || i, ' ' || i, 3 FROM n"),
            0);
    }
    CFormulaCollection collection;
    // Load keeps 400 of 405 stored fields: the 3 demo fields come first, so only 397 F rows fit
    // and F398 to F402 are named as not loaded.
    collection.Load(settings, UiLanguage::German);  // 3 + 402 stored
    EXPECT_EQ(collection.Size(), 400u);
    designer->SetFormulaFields(collection.Fields());
    EXPECT_EQ(designer->FormulaFields().size(), 400u);
    ASSERT_EQ(user.Messages().size(), 1u);
    EXPECT_EQ(user.Messages()[0].caption, "Berechnungsfelder laden");
    EXPECT_EQ(user.Messages()[0].text,
              "Die Verbindung hat 405 Berechnungsfelder; nur die ersten 400 wurden geladen.\r\n\r\n"
              "Nicht geladen: F398, F399, F400, F401, F402");
    user.Clear();

    CFormulaPanel panel(container, settings, UiLanguage::English, collection);
    panel.New();
    panel.Field(FormulaPanelField::Name).SetText("One more");
    panel.Field(FormulaPanelField::Formula).SetText("1");
    // A new name is refused at 400 fields; the panel stays shown with its text, and nothing is
    // stored.
    EXPECT_EQ(panel.Save(), FormulaSaveResult::Refused);
    ASSERT_EQ(user.Messages().size(), 1u);
    EXPECT_EQ(user.Messages()[0].caption, "Save formula field");
    EXPECT_EQ(
        user.Messages()[0].text,
        "The collection already holds 400 formula fields.\r\n\r\nThe formula field 'One_more' was not saved. "
        "Delete a formula field you no longer need first.");
    EXPECT_EQ(StoredRows("One_more"), 0);
    EXPECT_TRUE(panel.Shown());  // what was typed is still there
    EXPECT_EQ(panel.Field(FormulaPanelField::Formula).text, "1");
    user.Clear();

    // An existing field may still be saved.
    panel.Field(FormulaPanelField::Name).SetText("F1");
    EXPECT_EQ(panel.Save(), FormulaSaveResult::Saved);
    EXPECT_EQ(collection.Size(), 400u);
    EXPECT_EQ(collection.Find("F1")->formula, " 1");
}


// Fields saved in the panel are columns of queries like any other.
TEST_F(FormulaFields, SavedFieldsRunInQueries) {
    CFormulaCollection collection;
    collection.Load(settings, UiLanguage::German);
    CFormulaPanel panel(container, settings, UiLanguage::German, collection, designer.get());
    // The helper fills every field whatever the mode and fails the test with the name if Save does
    // not report Saved.
    const auto save = [&](const std::string& name, const FormulaDefinition& definition) {
        panel.New();
        panel.Field(FormulaPanelField::Name).SetText(name);
        panel.SetMode(definition.mode);
        panel.Field(FormulaPanelField::Formula).SetText(definition.formula);
        panel.Field(FormulaPanelField::Value1).SetText(definition.values[0]);
        panel.Field(FormulaPanelField::Condition2).SetText(definition.conditions[0]);
        panel.Field(FormulaPanelField::Value2).SetText(definition.values[1]);
        panel.Field(FormulaPanelField::ElseValue).SetText(definition.else_value);
        ASSERT_EQ(panel.Save(), FormulaSaveResult::Saved) << name;
    };
    FormulaDefinition margin;
    margin.formula = "Artikel.Preis - Artikel.Einkaufspreis";
    save("Marge", margin);
    FormulaDefinition gross;
    // Worked: "+ 2,5%" is stored as "* 1.025", since 1 + 2.5 / 100 = 1.025, with the comma read as
    // a decimal point.
    gross.formula = "Artikel.Preis + 2,5%";
    save("Preis mit Aufschlag", gross);
    FormulaDefinition price_class;
    price_class.mode = FormulaMode::IfThenElse;
    price_class.formula = "Artikel.Preis - Artikel.Einkaufspreis > 5";
    // Double-quoted texts become single-quoted in SQL, "+" with a text becomes "|| ' ' ||", and
    // "2,5" becomes 2.5, as the expected statement below shows.
    price_class.values = {"Artikel.Artikelname + \"(Marge)\"", "\"mittel\"", ""};
    price_class.conditions = {"Artikel.Preis > 2,5", ""};
    price_class.else_value = "\"billig\"";
    save("Preisklasse", price_class);
    FormulaDefinition contact;
    contact.formula = "Kunden.Vorname + Kunden.Nachname";
    save("Kontakt", contact);
    EXPECT_EQ(collection.Find("Preis_mit_Aufschlag")->formula, " Artikel.Preis * 1.025");
    EXPECT_EQ(collection.Find("Preisklasse")->field_type, kFormulaText);

    Main("Artikel");
    Show("Artikel", "Artikelbezeichnung");
    Show("Artikel", "Marge");
    Show("Artikel", "Preis_mit_Aufschlag");
    Show("Artikel", "Preisklasse");
    Pick("Artikel", "Artikelbezeichnung");
    designer->AddSortColumn(true);
    // The designer's rows must match a hand-written statement that names the shown column
    // Artikelbezeichnung by its table column Artikelname.
    ExpectSameRows(
        "SELECT Artikelname, Preis - Einkaufspreis, Preis * 1.025, CASE WHEN Preis - Einkaufspreis > 5 THEN "
        "Artikelname || ' ' || '(Marge)' WHEN Preis > 2.5 THEN 'mittel' ELSE 'billig' END FROM Artikel ORDER "
        "BY "
        "Artikelname",
        150);

    // A second query on Kunden checks the text field saved above; the shown column Kunde stands
    // for Firma.
    ASSERT_TRUE(designer->NewQuery(false));
    ASSERT_TRUE(designer->SelectMainTable(Table("Kunden")));
    Show("Kunden", "Kunde");
    Show("Kunden", "Kontakt");
    Pick("Kunden", "Kunde");
    designer->AddSortColumn(true);
    ExpectSameRows("SELECT Firma, Vorname || ' ' || Nachname FROM Kunden ORDER BY Firma", 500);
}

}  // namespace
}  // namespace kavelo::test
