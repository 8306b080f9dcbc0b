// The number filter box: values and ranges as filters, the numbers its cells
// take, the rounding and output-format lists with examples from numberFormated,
// descriptions read back, and freight costs of the German demonstration
// database filtered through it.

#include "filters/number_filter_box.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/program_folder.h"
#include "query/query_fixture.h"
#include "query/query_tree_ids.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"

namespace kavelo {
namespace {

using test::CScriptedPrompt;

// Path of the delivered settings file in the program folder; each box here reads its lists and
// examples from it.
std::string Settings() { return (ProgramFolder() / "Kavelo Settings.settings").string(); }

// What the box shows, one text per filled row. A description names no row
// numbers, so a restored box fills its rows from the top.
std::vector<std::string> StateOf(const CNumberFilterBox& box) {
    std::vector<std::string> state;
    // Empty value rows are skipped, so the state lists only filled rows, values first and then
    // ranges, each in row order.
    for (int row = 0; row < CNumberFilterBox::kValueRows; ++row) {
        if (!box.Value(row).empty()) state.push_back("value " + box.Value(row));
    }
    for (int row = 0; row < CNumberFilterBox::kRangeRows; ++row) {
        // A range row counts only when one of its bounds is filled; a negation flag alone is
        // ignored, matching what GetFilter does with the empty box further down.
        if (box.RangeMinimum(row).empty() && box.RangeMaximum(row).empty()) continue;
        state.push_back(std::string("range ") + (box.RangeNegated(row) ? "not " : "") +
                        box.RangeMinimum(row) + " - " + box.RangeMaximum(row));
    }
    return state;
}

// Only the format column is collected; groups and examples are read separately where a test needs
// them.
std::vector<std::string> Formats(const CNumberFilterBox& box) {
    std::vector<std::string> formats;
    for (const NumberOutputFormatRow& row : box.OutputFormatRows()) formats.push_back(row.format);
    return formats;
}

// ---- Filter ----

TEST(NumberFilterBox, ValuesAndRanges) {
    CNumberFilterBox box(UiLanguage::German, Settings());
    ASSERT_TRUE(box.SetValue(0, "5"));
    ASSERT_TRUE(box.SetValue(1, "7"));
    ColumnFilter filter = box.GetFilter();
    // In the description values are joined by " ; "; in the condition they form one IN list, where
    // ~fieldname~ stands for the column.
    EXPECT_EQ(filter.description, "5 ; 7");
    EXPECT_EQ(filter.condition, "(~fieldname~ IN (5, 7) )");

    // Clearing value row 1 takes 7 out of the IN list.
    ASSERT_TRUE(box.SetValue(1, ""));
    ASSERT_TRUE(box.SetRangeMinimum(0, "10"));
    ASSERT_TRUE(box.SetRangeMaximum(0, "20"));
    filter = box.GetFilter();
    EXPECT_EQ(filter.description, "5 ; zwischen 10 und 20");
    // The value part and the range part are joined by an OR between CRLF line breaks, and the
    // ranges sit in their own outer parentheses.
    EXPECT_EQ(filter.condition, "(~fieldname~ IN (5) )\r\nOR\r\n((  ~fieldname~ BETWEEN 10 AND 20 )\r\n)");

    CNumberFilterBox negated(UiLanguage::German, Settings());
    // With only the maximum filled, the range is written as "<= 100"; negation adds "nicht" to the
    // description and NOT to the condition.
    ASSERT_TRUE(negated.SetRangeMaximum(0, "100"));
    negated.SetRangeNegated(0, true);
    filter = negated.GetFilter();
    EXPECT_EQ(filter.description, "nicht <= 100");
    EXPECT_EQ(filter.condition, "(\r\n( NOT ~fieldname~ <= 100 )\r\n)");
}

TEST(NumberFilterBox, EmptyRowsBetweenCountForNothing) {
    CNumberFilterBox box(UiLanguage::English, Settings());
    // Scattered rows are read in row order, and the gaps between them leave no trace in either
    // text.
    ASSERT_TRUE(box.SetValue(3, "1.234,5"));
    ASSERT_TRUE(box.SetValue(19, "-0,25"));
    box.SetValueNegated(3, true);  // shown, not used for values
    ASSERT_TRUE(box.SetRangeMinimum(2, "1.000.000"));
    ASSERT_TRUE(box.SetRangeMaximum(7, "+12.5"));
    box.SetRangeNegated(7, true);
    ASSERT_TRUE(box.SetRangeMinimum(19, "0"));
    ASSERT_TRUE(box.SetRangeMaximum(19, "1"));
    const ColumnFilter filter = box.GetFilter();
    // The description keeps each number as typed, "1.234,5" and "+12.5", while the condition uses
    // the SQL form, 1234.5 and 12.5; a range with only one bound becomes ">=" or "<=".
    EXPECT_EQ(filter.description, "1.234,5 ; -0,25 ; >= 1.000.000 ; not <= +12.5 ; between 0 and 1");
    EXPECT_EQ(filter.condition,
              "(~fieldname~ IN (1234.5, -0.25) )\r\nOR\r\n((  ~fieldname~ >= 1000000 )"
              "\r\nOR\r\n( NOT ~fieldname~ <= 12.5 )\r\nOR\r\n(  ~fieldname~ BETWEEN 0 AND 1 )\r\n)");

    CNumberFilterBox empty(UiLanguage::German, Settings());
    // A negation without bounds gives no condition and an empty description.
    empty.SetRangeNegated(0, true);
    EXPECT_FALSE(empty.GetFilter().HasCondition());
    EXPECT_EQ(empty.GetFilter().description, "");
}

// ---- Number cells ----

TEST(NumberFilterBox, CellsTakeNumbersOnly) {
    // Each typed number, with the SQL form expected for a German reader and for an English one.
    const struct {
        const char* typed;
        const char* german;   // SQL form for a German reader
        const char* english;  // ... for an English one
    } numbers[] = {
        {"5", "5", "5"},
        {"-5", "-5", "-5"},
        {"+5", "5", "5"},
        {" 42 ", "42", "42"},
        {"1234.5", "1234.5", "1234.5"},
        {"1234,5", "1234.5", "1234.5"},
        {"1.234,5", "1234.5", "1234.5"},
        {"-1.234.567,891", "-1234567.891", "-1234567.891"},
        {"1.234.567", "1234567", "1234567"},
        {"1.234", "1234", "1.234"},  // a thousands point for the German reader
        {"12.345", "12345", "12.345"},
        {"0.125", "0.125", "0.125"},  // "0" does not begin a thousands group
        {"1.5", "1.5", "1.5"},
        {"1.2345", "1.2345", "1.2345"},
        {",5", "0.5", "0.5"},
        {"5,", "5", "5"},
        {"007", "7", "7"},
        {"-0", "0", "0"},
        {"99999999999999999999999", "99999999999999999999999", "99999999999999999999999"},
    };
    // value_or("refused") turns a refused number into text the failure message can show. For
    // "1.234" a point before exactly three digits is a thousands point for German, giving 1234,
    // while English keeps 1.234. "1.2345" has four digits, so it stays decimal for both. The long
    // digit string is kept digit for digit.
    for (const auto& [typed, german, english] : numbers) {
        EXPECT_EQ(CNumberFilterBox::SqlNumber(typed, UiLanguage::German).value_or("refused"), german)
            << typed;
        EXPECT_EQ(CNumberFilterBox::SqlNumber(typed, UiLanguage::English).value_or("refused"), english)
            << typed;
    }

    // The scripted prompt records each message the box shows, with kind, caption and text, so the
    // test can count the warnings.
    CScriptedPrompt user;
    CNumberFilterBox box(UiLanguage::German, Settings());
    // Outer blanks are trimmed from what the cell keeps, while the point and comma stay as typed.
    ASSERT_TRUE(box.SetRangeMinimum(4, " 1.234,5 "));
    EXPECT_EQ(box.RangeMinimum(4), "1.234,5");  // kept as typed, without outer blanks
    EXPECT_TRUE(user.Messages().empty());
    // Each of these is refused: an exponent, blanks inside, separators in the wrong order or
    // repeated, a doubled or lone sign, a lone point, percent, hex, trailing letters, an SQL
    // fragment, a fraction sign and non-ASCII digits.
    for (const char* typed : {"abc", "1e3", "1 000", "1.23,5", "1,234.5", "1,2,3", "1.2.3", "--5", "-", ".",
                              "5%", "0x10", "12abc", "5) OR (1=1", "½", "١٢"}) {
        // Clearing the prompt lets each refused input be checked for exactly one warning.
        user.Clear();
        EXPECT_FALSE(CNumberFilterBox::SqlNumber(typed, UiLanguage::German)) << typed;
        EXPECT_FALSE(CNumberFilterBox::SqlNumber(typed, UiLanguage::English)) << typed;
        // A refused entry returns false and leaves the cell's earlier text in place.
        EXPECT_FALSE(box.SetRangeMinimum(4, typed)) << typed;
        EXPECT_EQ(box.RangeMinimum(4), "1.234,5") << typed;  // the cell keeps what it held
        ASSERT_EQ(user.Messages().size(), 1u);
        EXPECT_EQ(user.Messages()[0].kind, "warning");
        EXPECT_EQ(user.Messages()[0].caption, "Ungültige Zahl");
        EXPECT_EQ(user.Messages()[0].text,
                  "'" + std::string(typed) +
                      "' ist keine Zahl.\r\n\r\nErlaubt sind Ziffern mit Vorzeichen, "
                      "Dezimalkomma oder Dezimalpunkt und Tausenderpunkten, zum Beispiel "
                      "-1.234,5 oder 1234.5.");
    }
    user.Clear();
    // The warning follows the box's current language.
    box.SetLanguage(UiLanguage::English);
    EXPECT_FALSE(box.SetValue(0, "ten"));
    ASSERT_EQ(user.Messages().size(), 1u);
    EXPECT_EQ(user.Messages()[0].caption, "Invalid number");
    EXPECT_EQ(
        user.Messages()[0].text,
        "'ten' is not a number.\r\n\r\nA number may have a sign, a decimal comma or point and thousands "
        "points, for example -1.234,5 or 1234.5.");
    // Rows outside the range are refused too: row 20 for values and row -1 for range maxima. No
    // message is checked for them.
    EXPECT_FALSE(box.SetValue(20, "5"));
    EXPECT_FALSE(box.SetRangeMaximum(-1, "5"));
}

// ---- Rounding and output format ----

TEST(NumberFilterBox, RoundingList) {
    CNumberFilterBox box(UiLanguage::German, Settings());
    const std::vector<RoundingRow> rows = box.RoundingRows();
    // Fourteen rows: unrounded, two headings, five decimal-place rows and six intervals. places is
    // 999 for unrounded and the negated interval for intervals, for example -1000 for the 1.000
    // row.
    ASSERT_EQ(rows.size(), 14u);
    std::vector<std::string> texts;
    for (const RoundingRow& row : rows) {
        texts.push_back(row.text + " [" + row.decimals + "] " +
                        (row.heading ? "heading" : std::to_string(row.places)));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "ungerundet [,*] 999", "Kommastellen [] heading", "0 Kommastellen [] 0",
                         "1 Kommastelle [,0] 1", "2 Kommastellen [,00] 2", "3 Kommastellen [,000] 3",
                         "4 Kommastellen [,0000] 4", "Intervall [] heading", "10-er [!10] -10",
                         "100-er [!100] -100", "1.000-er [!1000] -1000", "10.000-er [!10000] -10000",
                         "100.000-er [!100000] -100000", "1.000.000-er [!1000000] -1000000"}));
    // Switching the language renames the rows but keeps their order and indexes.
    box.SetLanguage(UiLanguage::English);
    EXPECT_EQ(box.RoundingRows()[0].text, "not rounded");
    EXPECT_EQ(box.RoundingRows()[1].text, "decimal places");
    EXPECT_EQ(box.RoundingRows()[7].text, "interval");
    EXPECT_EQ(box.RoundingRows()[3].text, "1 decimal place");
    EXPECT_EQ(box.RoundingRows()[13].text, "1.000.000-th");
    EXPECT_EQ(box.RoundingCaption(), "rounding");
    EXPECT_EQ(box.OutputFormatColumnCaptions(), (std::vector<std::string>{"format", "example"}));

    // A heading is no choice: the row below it is selected.
    ASSERT_TRUE(box.SelectRounding(1));
    EXPECT_EQ(box.SelectedRounding(), 2);
    ASSERT_TRUE(box.SelectRounding(7));
    EXPECT_EQ(box.SelectedRounding(), 8);
    // Index 14 lies past the list, so the call fails and the selection stays at 8.
    EXPECT_FALSE(box.SelectRounding(14));
    EXPECT_EQ(box.SelectedRounding(), 8);
}

TEST(NumberFilterBox, OutputFormatsFollowTheRounding) {
    CNumberFilterBox box(UiLanguage::German, Settings());
    // The default selection is the unrounded row, whose ",*" appears in every format.
    EXPECT_EQ(box.SelectedRounding(), 0);
    EXPECT_EQ(Formats(box), (std::vector<std::string>{"#,*", "#.###,*", "€ #.###,*", "#.###,* EUR",
                                                      "$ #.###,*", "£ #.###,*", "¥ #.###,*", "#.###,* cm",
                                                      "#.###,* Meter", "#.###,* km"}));
    std::vector<std::string> groups;
    for (const NumberOutputFormatRow& row : box.OutputFormatRows()) groups.push_back(row.group);
    EXPECT_EQ(groups, (std::vector<std::string>{"", "", "Währungsformate", "", "", "", "", "Längeneinheiten",
                                                "", ""}));
    EXPECT_EQ(box.GetOutputFormat(), "#,*");

    // The selected row stays selected when the rounding changes.
    ASSERT_TRUE(box.SelectOutputFormat(3));
    // Rounding 4 puts its ",00" where ",*" was, so format 3 becomes "#.###,00 EUR" and stays
    // selected.
    ASSERT_TRUE(box.SelectRounding(4));  // 2 Kommastellen
    EXPECT_EQ(Formats(box)[0], "#,00");
    EXPECT_EQ(box.SelectedOutputFormat(), 3);
    EXPECT_EQ(box.GetOutputFormat(), "#.###,00 EUR");
    ASSERT_TRUE(box.SelectRounding(0));
    EXPECT_EQ(box.GetOutputFormat(), "#.###,* EUR");
    ASSERT_TRUE(box.SelectOutputFormat(1));
    // An interval replaces the decimal part: rounding 9 turns "#.###,*" into "#.###!100".
    ASSERT_TRUE(box.SelectRounding(9));  // 100-er
    EXPECT_EQ(box.GetOutputFormat(), "#.###!100");
    // There are ten formats, so index 10 is refused.
    EXPECT_FALSE(box.SelectOutputFormat(10));

    // A language switch renames only the groups; the chosen format string is unchanged.
    box.SetLanguage(UiLanguage::English);
    EXPECT_EQ(box.OutputFormatRows()[2].group, "currency formats");
    EXPECT_EQ(box.OutputFormatRows()[7].group, "units of length");
    EXPECT_EQ(box.GetOutputFormat(), "#.###!100");
}

TEST(NumberFilterBox, ExamplesComeFromNumberFormated) {
    CScriptedPrompt user;
    CNumberFilterBox box(UiLanguage::German, Settings());
    // Each example shows 1234.56789 in its row's format, as the unrounded "€ 1.234,56789" below
    // shows; with two places it becomes 1234,57.
    ASSERT_TRUE(box.SelectRounding(4));
    std::vector<std::string> examples;
    for (const NumberOutputFormatRow& row : box.OutputFormatRows()) examples.push_back(row.example);
    EXPECT_EQ(examples, (std::vector<std::string>{"1234,57", "1.234,57", "€ 1.234,57", "1.234,57 EUR",
                                                  "$ 1.234,57", "£ 1.234,57", "¥ 1.234,57", "1.234,57 cm",
                                                  "1.234,57 Meter", "1.234,57 km"}));
    ASSERT_TRUE(box.SelectRounding(10));  // 1.000-er
    // Rounded to the 1.000 interval, 1234.56789 becomes 1.000.
    EXPECT_EQ(box.OutputFormatRows()[1].example, "1.000");
    ASSERT_TRUE(box.SelectRounding(0));
    EXPECT_EQ(box.OutputFormatRows()[2].example, "€ 1.234,56789");
    EXPECT_TRUE(user.Messages().empty());

    // The settings database is only read: its file is left as it was.
    test::CTempFolder folder;
    const std::string copy = folder.File("Kavelo Settings.settings");
    std::filesystem::copy_file(Settings(), copy);
    // The unchanged write time and the missing SQLite rollback journal show that the file was
    // opened without writing.
    const auto written = std::filesystem::last_write_time(copy);
    CNumberFilterBox on_copy(UiLanguage::English, copy);
    on_copy.SelectRounding(2);
    // Rounding row 2 means no decimal places, so 1234.56789 becomes 1.235.
    EXPECT_EQ(on_copy.OutputFormatRows()[3].example, "1.235 EUR");
    EXPECT_EQ(std::filesystem::last_write_time(copy), written);
    EXPECT_FALSE(std::filesystem::exists(copy + "-journal"));
}

TEST(NumberFilterBox, WithoutSettingsTheExamplesStayEmpty) {
    CScriptedPrompt user;
    test::CTempFolder folder;
    // With no settings file the box still lists all ten formats and keeps the default format; only
    // the examples stay empty.
    CNumberFilterBox box(UiLanguage::German, folder.File("missing.settings"));
    EXPECT_EQ(box.OutputFormatRows().size(), 10u);
    EXPECT_EQ(box.OutputFormatRows()[0].example, "");
    EXPECT_EQ(box.GetOutputFormat(), "#,*");
    EXPECT_FALSE(user.Messages().empty());  // the database layer reports the missing file
}

// ---- Descriptions read back ----

TEST(NumberFilterBox, EveryDescriptionRestoresTheBox) {
    using Setup = std::function<void(CNumberFilterBox&)>;
    // Four setups: one value, scattered values, scattered ranges with negations, and every row
    // filled.
    const std::vector<Setup> setups = {
        [](CNumberFilterBox& box) { box.SetValue(0, "5"); },
        [](CNumberFilterBox& box) {
            box.SetValue(0, "5");
            box.SetValue(6, "-1.234,5");
            box.SetValue(19, "0.125");
        },
        [](CNumberFilterBox& box) {
            box.SetRangeMinimum(0, "10");
            box.SetRangeMaximum(0, "20");
            box.SetRangeMaximum(3, "100");
            box.SetRangeNegated(3, true);
            box.SetRangeMinimum(19, "1.000");
            box.SetRangeNegated(19, true);
        },
        [](CNumberFilterBox& box) {
            // Row r gets the value 3r and a range from "-r,5" to 1000r, negated on odd rows. Row
            // 3, for example, gives "-3,5" to 3000, negated. std::to_string(-0) is "0", so row 0's
            // minimum is "0,5".
            for (int row = 0; row < CNumberFilterBox::kValueRows; ++row)
                box.SetValue(row, std::to_string(row * 3));
            for (int row = 0; row < CNumberFilterBox::kRangeRows; ++row) {
                box.SetRangeMinimum(row, std::to_string(-row) + ",5");
                box.SetRangeMaximum(row, std::to_string(row * 1000));
                box.SetRangeNegated(row, row % 2 == 1);
            }
        },
    };
    // Every description written in one language is read back by a box of each language.
    for (const UiLanguage written : {UiLanguage::German, UiLanguage::English}) {
        for (size_t i = 0; i < setups.size(); ++i) {
            CScriptedPrompt user;
            CNumberFilterBox box(written, Settings());
            setups[i](box);
            const ColumnFilter filter = box.GetFilter();
            for (const UiLanguage reading : {UiLanguage::German, UiLanguage::English}) {
                CNumberFilterBox restored(reading, Settings());
                // The restored box starts with a value and a negation of its own, and reading the
                // description must replace both.
                restored.SetValue(2, "99");
                restored.SetRangeNegated(0, true);
                restored.SetColumnCaption("Menge");
                // The prefix "Menge: " matches the caption set just above.
                restored.SetFromFilterRowDescription("Menge: " + filter.description);
                EXPECT_EQ(StateOf(restored), StateOf(box)) << i << ": " << filter.description;
                // Switching to the writing language lets the description and condition be compared
                // as text.
                restored.SetLanguage(written);
                EXPECT_EQ(restored.GetFilter().description, filter.description) << i;
                EXPECT_EQ(restored.GetFilter().condition, filter.condition) << i;
            }
            // Neither writing nor reading may raise a warning.
            EXPECT_TRUE(user.Messages().empty());
        }
    }
}

TEST(NumberFilterBox, ForeignDescriptionsFillWhatTheyCan) {
    CScriptedPrompt user;
    CNumberFilterBox box(UiLanguage::German, Settings());
    box.SetValue(0, "1");
    // "leer" is no number, so nothing is filled and the earlier value 1 is gone as well.
    box.SetFromFilterRowDescription("Frachtkosten: leer");
    EXPECT_EQ(StateOf(box), std::vector<std::string>{});

    box.SetColumnCaption("Preis: netto");
    // The caption itself contains ": ", and the whole "Preis: netto: " prefix is taken off before
    // "5" and ">= 7" are read.
    box.SetFromFilterRowDescription("Preis: netto: 5 ; >= 7");
    EXPECT_EQ(box.Value(0), "5");
    EXPECT_EQ(box.RangeMinimum(0), "7");
    box.SetFromFilterRowDescription("Menge: 3");  // another caption
    EXPECT_EQ(box.Value(0), "3");

    // Parts that cannot be read are skipped: a negated value, a range with a bad bound, an empty
    // bound, an exponent and an SQL fragment. "8" fills the first value row, and the English "not
    // between 1 and 2" fills range row 0 even in a German box.
    box.SetFromDescription("nicht 5 ; zwischen 1 und x ; >= ; <= 1e5 ; 5) OR (1=1 ; 8 ; not between 1 and 2");
    EXPECT_EQ(box.Value(0), "8");
    EXPECT_EQ(box.Value(1), "");
    EXPECT_EQ(box.RangeMinimum(0), "1");
    EXPECT_EQ(box.RangeMaximum(0), "2");
    EXPECT_TRUE(box.RangeNegated(0));
    EXPECT_EQ(box.GetFilter().condition,
              "(~fieldname~ IN (8) )\r\nOR\r\n(( NOT ~fieldname~ BETWEEN 1 AND 2 )\r\n)");

    std::string many;
    // There are 25 values for 20 rows: row 19 takes "20" and the rest are dropped.
    for (int value = 1; value <= 25; ++value) many += (value > 1 ? " ; " : "") + std::to_string(value);
    box.SetFromDescription(many);
    EXPECT_EQ(box.Value(19), "20");
    // An empty description clears the box.
    box.SetFromDescription("");
    EXPECT_EQ(StateOf(box), std::vector<std::string>{});
    EXPECT_TRUE(user.Messages().empty());
}

// ---- Real freight costs and quantities ----

class DemoNumberFilter : public test::QueryFixture {
  protected:
    // A copy of the delivered settings goes to the fixture's settings path, then the demonstration
    // database is opened.
    void SetUp() override {
        std::filesystem::copy_file(ProgramFolder() / "Kavelo Settings.settings", settings.path);
        Open((ProgramFolder() / "DemoDB Deutsch.db3").string());
    }

    void FilterColumn(const std::string& table, const std::string& column, const CNumberFilterBox& box) {
        const ColumnFilter filter = box.GetFilter();
        // A box that produces no condition fails the test before the filter is applied.
        ASSERT_TRUE(filter.HasCondition());
        Filter(table, column, filter.description, filter.condition);
    }
};

TEST_F(DemoNumberFilter, FreightCostsByValuesAndRanges) {
    Main("Bestellungen");
    Show("Bestellungen", "BestellNr");
    designer->AddSortColumn(true);
    CNumberFilterBox box(UiLanguage::German, Settings());
    // "10.81" has two digits after the point, so even a German box reads it as the decimal 10.81,
    // unlike "1.234".
    ASSERT_TRUE(box.SetValue(0, "10,89"));
    ASSERT_TRUE(box.SetValue(4, "10.81"));
    ASSERT_TRUE(box.SetRangeMinimum(0, "60"));
    ASSERT_TRUE(box.SetRangeMaximum(0, "61,5"));
    ASSERT_TRUE(box.SetRangeMinimum(1, "67"));
    FilterColumn("Bestellungen", "Frachtkosten", box);
    // The hand-written query states the same filter in plain SQL: two values, the closed range 60
    // to 61.5 and the open range from 67.
    ExpectSameRows(
        "SELECT BestellNr FROM Bestellungen WHERE Frachtkosten IN (10.89, 10.81) OR "
        "Frachtkosten BETWEEN 60 AND 61.5 OR Frachtkosten >= 67 ORDER BY BestellNr",
        56);

    // Shown again for the column, the box reads its description back from the filter row.
    const CQuickListItem* node = designer->FilterTree().FindTopLevelItem(kFilteredColumnsNode);
    ASSERT_NE(node, nullptr);
    CNumberFilterBox shown(UiLanguage::German, Settings());
    shown.SetColumnCaption("Frachtkosten");
    shown.SetFromFilterRowDescription(node->Children().back()->Text(kCellDescription));
    EXPECT_EQ(StateOf(shown), StateOf(box));
}

TEST_F(DemoNumberFilter, NegatedRangesOfQuantities) {
    Main("Bestellpositionen");
    Show("Bestellpositionen", "Menge");
    Show("Bestellpositionen", "PositionNr", "Anzahl");
    CNumberFilterBox box(UiLanguage::English, Settings());
    ASSERT_TRUE(box.SetRangeMinimum(0, "1"));
    ASSERT_TRUE(box.SetRangeMaximum(0, "30"));
    box.SetRangeNegated(0, true);
    // The value 2 lies inside the negated range 1 to 30, so only the OR with the value brings it
    // back.
    ASSERT_TRUE(box.SetValue(0, "2"));
    FilterColumn("Bestellpositionen", "Menge", box);
    // NOT BETWEEN 1 AND 30 keeps quantities below 1 or above 30, and Menge = 2 adds back that one
    // quantity.
    ExpectSameRows(
        "SELECT Menge, COUNT(PositionNr) FROM Bestellpositionen WHERE Menge = 2 OR Menge NOT BETWEEN 1 AND "
        "30 "
        "GROUP BY Menge ORDER BY Menge",
        2);
}

}  // namespace
}  // namespace kavelo
