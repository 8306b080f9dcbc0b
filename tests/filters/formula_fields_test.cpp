// Formula fields: the text built on save and reading it back into the panel.

#include "filters/formula_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filters/formula_fixture.h"

namespace kavelo::test {
namespace {

// One saving case: typed is what the panel holds, stored is the text expected from saving (it
// starts with a blank), and field_type is the kind the saved field is expected to get.
struct BuildCase {
    const char* typed;
    const char* stored;
    int field_type;
};

// The fixture opens the demonstration database in SetUp, so every parameter runs on a fresh copy
// of the delivered settings; GetParam hands each BuildCase to the test.
class FormulaText : public FormulaFields, public ::testing::WithParamInterface<BuildCase> {};

// Build sets only the formula and leaves the rest of the definition at its defaults, so these
// cases cover the plain formula and not the CASE form.
TEST_P(FormulaText, IsBuiltOnSave) {
    const BuiltFormula built = Build(GetParam().typed);
    EXPECT_EQ(built.text, GetParam().stored);
    EXPECT_EQ(built.field_type, GetParam().field_type);
}

// The percentage cases turn "x op p%" into a factor: "+" and "*" add p to 1, "-" and "/" take it
// away. So "Preis + 2,5%" gives 1 + 0.025 = 1.025, "Preis / 20%" gives 1 - 0.20 = 0.80 and "Preis
// - 150%" gives 1 - 1.5 = -0.50, and each chained percentage gives its own factor. A text join
// replaces the operator with " || ' ' || " and adds one more blank on each side.
INSTANTIATE_TEST_SUITE_P(
    Typed, FormulaText,
    ::testing::Values(
        // Columns of number categories (and unknown ones) keep a formula numeric.
        BuildCase{"Artikel.Menge * Artikel.Preis", " Artikel.Menge * Artikel.Preis", kFormulaNumber},
        BuildCase{"Artikel.Preis - Artikel.Einkaufspreis", " Artikel.Preis - Artikel.Einkaufspreis",
                  kFormulaNumber},
        // Text columns make it text; "+" joins with a blank.
        BuildCase{"Kunden.Vorname + Kunden.Nachname", " Kunden.Vorname  || ' ' ||  Kunden.Nachname",
                  kFormulaText},
        BuildCase{"Kunden.Ort - Kunden.PLZ * \"a-b\"", " Kunden.Ort  || ' ' ||  Kunden.PLZ  || ' ' ||  'a-b'",
                  kFormulaText},
        // Unqualified names are not looked up.
        BuildCase{"Vorname + Nachname", " Vorname + Nachname", kFormulaNumber},
        // Percentages, read as decimal numbers.
        BuildCase{"Preis + 10%", " Preis * 1.10", kFormulaNumber},
        BuildCase{"Preis - 10%", " Preis * 0.90", kFormulaNumber},
        BuildCase{"Preis / 20%", " Preis * 0.80", kFormulaNumber},
        BuildCase{"Preis * 16%", " Preis * 1.16", kFormulaNumber},
        BuildCase{"Preis + 2,5%", " Preis * 1.025", kFormulaNumber},
        BuildCase{"Preis - 0.125%", " Preis * 0.99875", kFormulaNumber},
        BuildCase{"Preis - 150%", " Preis * -0.50", kFormulaNumber},
        BuildCase{"Preis + 10% + 5%", " Preis * 1.10 * 1.05", kFormulaNumber},
        // A "%" that is no percentage stays: modulo, a pattern, a name.
        BuildCase{"Menge % 3", " Menge % 3", kFormulaNumber},
        BuildCase{"x + abc%", " x + abc%", kFormulaNumber},
        BuildCase{"Name LIKE 'A - 5%'", " Name LIKE 'A - 5%'", kFormulaNumber},
        // Decimal commas, and commas that are none.
        BuildCase{"Betrag * 1,5", " Betrag * 1.5", kFormulaNumber},
        BuildCase{"ROUND(Preis*1.19, 2)", " ROUND( Preis*1.19, 2)", kFormulaNumber},
        BuildCase{"COALESCE(Tel1,Tel2)", " COALESCE( Tel1,Tel2)", kFormulaNumber},
        BuildCase{"SUBSTR(Name,1,3)", " SUBSTR( Name,1,3)", kFormulaNumber},
        BuildCase{"Menge IN (1,2,3)", " Menge IN ( 1,2,3)", kFormulaNumber},
        BuildCase{"1.000,5 * x", " 1.000,5 * x", kFormulaNumber},
        BuildCase{"'1,5 (netto)' || x", " '1,5 (netto)' || x", kFormulaNumber},
        // Double quotes are texts, a double-quoted name of the connection stays a name.
        BuildCase{"\"netto\"", " 'netto'", kFormulaNumber},
        BuildCase{"'sagt \"ja\"'", " 'sagt \"ja\"'", kFormulaNumber},
        BuildCase{"\"O'Hara\" || 'x'", " 'O''Hara' || 'x'", kFormulaNumber},
        BuildCase{"\"Offene Bestellungen\".\"Offen seit Status\" + \"!\"",
                  " \"Offene Bestellungen\".\"Offen seit Status\"  || ' ' ||  '!'", kFormulaText},
        // Saved as typed; the database reports the errors when the field is used.
        BuildCase{"ROUND((Artikel.Preis", " ROUND( ( Artikel.Preis", kFormulaNumber},
        BuildCase{"Artikel.Gibtsnicht + Kunden.Ort)", " Artikel.Gibtsnicht  || ' ' ||  Kunden.Ort)",
                  kFormulaText},
        BuildCase{"'offen", " 'offen", kFormulaNumber}));

TEST_F(FormulaFields, IfThenElseFieldRewritesOnlyItsValues) {
    FormulaDefinition definition;
    definition.mode = FormulaMode::IfThenElse;
    definition.formula = "Menge > 10";
    definition.values[0] = "'viel'";
    definition.else_value = "'wenig'";
    // The first value becomes THEN and else_value becomes ELSE; the built text ends with a blank
    // after END.
    BuiltFormula built = BuildFormula(definition, container);
    EXPECT_EQ(built.text, " CASE WHEN Menge > 10 THEN 'viel' ELSE 'wenig' END ");
    EXPECT_EQ(built.field_type, kFormulaNumber);

    definition.formula = "Artikel.Preis - Artikel.Einkaufspreis > 5";
    // After the first value, values and conditions pair up by position: conditions[0] guards
    // values[1], and the decimal comma in "2,5" becomes a point inside the condition just as in a
    // formula.
    definition.values = {"Artikel.Artikelname + \"(teuer)\"", "Artikel.Artikelname", "unused"};
    definition.conditions = {"Artikel.Preis > 2,5", ""};  // pair 3 has no condition: left out
    // An else value of only a blank is left out, so the expected text has no ELSE part.
    definition.else_value = " ";
    built = BuildFormula(definition, container);
    EXPECT_EQ(built.text,
              " CASE WHEN Artikel.Preis - Artikel.Einkaufspreis > 5 THEN Artikel.Artikelname  || ' ' ||  "
              "'(teuer)' WHEN Artikel.Preis > 2.5 THEN Artikel.Artikelname END ");
    // A join in one THEN value is enough to make the whole field text.
    EXPECT_EQ(built.field_type, kFormulaText);

    // A text column in a condition alone does not make the field text.
    definition = {};
    // After the reset only values[0] is set, and an empty else value also leaves ELSE out.
    definition.mode = FormulaMode::IfThenElse;
    definition.formula = "Kunden.Ort = 'Köln'";
    definition.values[0] = "Kunden.KundenNr - 1";
    built = BuildFormula(definition, container);
    EXPECT_EQ(built.text, " CASE WHEN Kunden.Ort = 'Köln' THEN Kunden.KundenNr - 1 END ");
    EXPECT_EQ(built.field_type, kFormulaNumber);
}

TEST_F(FormulaFields, MsAccessJoinsWithAmpersand) {
    // Switching the container to the Access dialect changes only the join operator, from || to &.
    container.SetSqlDialect(kDialectAccess);
    EXPECT_EQ(Build("Kunden.Vorname + Kunden.Nachname").text, " Kunden.Vorname  & ' ' &  Kunden.Nachname");
}

// Each run of characters other than ASCII letters, digits and underscores collapses into one
// underscore: " (" and ")" in "Umsatz (netto)" give one each, "öß" in "Größe" gives one, and "'; "
// gives one.
TEST(FormulaName, IsCleanedOnSave) {
    EXPECT_EQ(CleanFormulaName("Umsatz (netto)"), "Umsatz_netto_");
    EXPECT_EQ(CleanFormulaName("Größe"), "Gr_e");
    EXPECT_EQ(CleanFormulaName("a-b c_d"), "a_b_c_d");
    EXPECT_EQ(CleanFormulaName("x'; DROP TABLE y"), "x_DROP_TABLE_y");
    EXPECT_EQ(CleanFormulaName("Plain_Name42"), "Plain_Name42");
}

// One reading case: the stored text as saved, and the definition the panel is expected to show for
// it.
struct ReadCase {
    const char* stored;
    FormulaDefinition shown;
};

// Reading drops the leading blank and turns a join of either dialect back into "+", keeping the
// blanks that padded it. It also splits a CASE text into its formula, values, conditions and else
// value.
TEST(FormulaRead, StoredTextIntoThePanel) {
    FormulaDefinition joined;
    joined.formula = "Kunden.Vorname  +  Kunden.Nachname";
    FormulaDefinition access;
    access.formula = "a  +  b";
    FormulaDefinition simple;
    simple.mode = FormulaMode::IfThenElse;
    simple.formula = "Menge > 10";
    simple.values[0] = "'viel'";
    simple.else_value = "'wenig'";
    FormulaDefinition full;
    full.mode = FormulaMode::IfThenElse;
    full.formula = "a > 1";
    full.values = {"'x'  +  b", "2", "3"};
    full.conditions = {"a > 2", "a > 3"};
    full.else_value = "4";
    FormulaDefinition no_else;
    no_else.mode = FormulaMode::IfThenElse;
    no_else.formula = "a";
    no_else.values[0] = "1";
    no_else.conditions[0] = "b";
    no_else.values[1] = "2";
    // no_else shows that a CASE without ELSE leaves else_value empty, and that conditions[0] pairs
    // with values[1].
    const ReadCase cases[] = {
        {" Kunden.Vorname  || ' ' ||  Kunden.Nachname", joined},
        {" a  & ' ' &  b", access},
        {" CASE WHEN Menge > 10 THEN 'viel' ELSE 'wenig' END ", simple},
        {" CASE WHEN a > 1 THEN 'x'  || ' ' ||  b WHEN a > 2 THEN 2 WHEN a > 3 THEN 3 ELSE 4 END ", full},
        {" CASE WHEN a THEN 1 WHEN b THEN 2 END ", no_else},
    };
    // The stored text is streamed into the failure message to show which case failed.
    for (const ReadCase& c : cases) EXPECT_EQ(ReadFormulaText(c.stored), c.shown) << c.stored;

    // A hand-made CASE without THEN keeps what there is.
    const FormulaDefinition broken = ReadFormulaText(" CASE WHEN a END");
    EXPECT_EQ(broken.mode, FormulaMode::IfThenElse);
    EXPECT_EQ(broken.formula, "a");
}

// Reading a stored field into the panel and saving it again gives a field
// with the same values (the panel shows a join as " + " between blanks).
TEST_F(FormulaFields, ReadBackAndSavedAgainGivesTheSameValues) {
    FormulaDefinition text;
    text.formula = "Kunden.Vorname + Kunden.Nachname";
    FormulaDefinition choice;
    choice.mode = FormulaMode::IfThenElse;
    choice.formula = "Artikel.Preis > 20";
    choice.values = {"'teuer'", "'mittel'", ""};
    choice.conditions = {"Artikel.Preis > 5", ""};
    choice.else_value = "'billig'";
    // Each definition is paired with the table whose columns it names, which gives the FROM clause
    // of the comparison query.
    for (const auto& [definition, table] : {std::pair{text, "Kunden"}, std::pair{choice, "Artikel"}}) {
        const BuiltFormula built = BuildFormula(definition, container);
        // The read-back definition holds "  +  " where the first one held " + "; saving it must
        // still give the same field type and the same values.
        const BuiltFormula again = BuildFormula(ReadFormulaText(built.text), container);
        EXPECT_EQ(again.field_type, built.field_type);
        // Ordering by rowid fixes the row order, so the two result lists can be compared row by
        // row.
        const std::string order = std::string(" FROM ") + table + " ORDER BY rowid";
        const ResultRows rows = Rows("SELECT" + built.text + order);
        EXPECT_EQ(Rows("SELECT" + again.text + order), rows) << again.text;
        // Requiring at least 100 rows keeps the comparison from passing on an empty or tiny
        // result.
        EXPECT_GE(rows.size(), 100u);
    }
}

}  // namespace
}  // namespace kavelo::test
