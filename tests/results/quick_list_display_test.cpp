// What the grid shows for a cell: number, interval and date texts, value lists,
// "%%count", ratios and the first-column layout.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "results/quick_list.h"

namespace kavelo {
namespace {

// Each case gives the stored text, the column's decimals (none for an integer column) and the
// German text expected. Points group thousands up to nine digits, and a comma marks decimals.
// Fixed decimals are cut, not rounded, and padded with zeros. Without fixed decimals, trailing
// zeros go. Any text that is not a plain decimal number, including "1e+20", "-" and "", comes back
// unchanged.
TEST(GermanNumberText, IntegerAndDecimalColumns) {
    struct Case {
        const char* stored;
        std::optional<int> decimals;  // nothing: integer column
        const char* shown;
    };
    // Worked example for the noise cases: 1234567.8912345 is about 1.2 million, and a 10^12th of
    // that is about 0.0000012. So the sixth decimal is the last one kept, and 8912345 rounds to
    // 891235. The noise in 4375.84999999988 is rounded off in the same way before decimals are
    // cut, which is why two decimals give 85 rather than 84.
    const Case cases[] = {
        {"1234.50", std::nullopt, "1.234,5"},
        {"1234", std::nullopt, "1.234"},
        {"3.0", std::nullopt, "3"},
        {"999", std::nullopt, "999"},
        {"123456789", std::nullopt, "123.456.789"},
        {"1234567890", std::nullopt, "1234567890"},  // more than 9 digits: ungrouped
        {"-1234567.25", 1, "-1.234.567,2"},           // cut, not rounded
        {"3.5", 2, "3,50"},
        {"3.456", 2, "3,45"},
        {"3", 2, "3,00"},
        {"3.9", 0, "3"},
        {".5", 2, "0,50"},
        {"abc", 2, "abc"},
        {"", std::nullopt, ""},
        {"12 kg", std::nullopt, "12 kg"},  // not a number: unchanged
        {"1e+20", std::nullopt, "1e+20"},
        // Sums of REAL columns: the binary noise goes before decimals are cut.
        {"4375.84999999988", std::nullopt, "4.375,85"},
        {"4375.84999999988", 2, "4.375,85"},
        {"33489.4700000052", 4, "33.489,4700"},
        {"0.30000000000000004", std::nullopt, "0,3"},
        {"1234567.89123", std::nullopt, "1.234.567,89123"},
        {"1234567.8912345", std::nullopt, "1.234.567,891235"},  // past a 10^12th of the value: rounded
        {"12345678901234567890.5", std::nullopt, "12345678901234567890,5"},  // an exact decimal stays
        {"-", 2, "-"},
    };
    // The stored text is streamed on failure so that the failing case can be told apart.
    for (const Case& c : cases) EXPECT_EQ(GermanNumberText(c.stored, c.decimals), c.shown) << c.stored;
}

// The end of the range is start plus width minus one: 200 with width 100 gives 299, and -10 with
// width 5 gives -6. Both ends get thousands points. A start that is not a number, or is empty,
// comes back unchanged.
TEST(IntervalText, RangeOfTheWidth) {
    EXPECT_EQ(IntervalText("200", 100), "200 - 299");
    EXPECT_EQ(IntervalText("1000", 100), "1.000 - 1.099");
    EXPECT_EQ(IntervalText("-10", 5), "-10 - -6");
    EXPECT_EQ(IntervalText("abc", 100), "abc");
    EXPECT_EQ(IntervalText("", 100), "");
}

// Accepts ISO dates with or without a time, day numbers (a fraction is dropped by a date-only
// format), short German dates and plain times. "mmmm" writes the German month name. Empty text and
// day 0 give an empty text. Text that is not a date, and an impossible date such as 30 February,
// come back as stored.
TEST(DateCellText, DateValuesInTheColumnFormat) {
    struct Case {
        const char* value;
        const char* format;
        const char* shown;
    };
    const Case cases[] = {
        {"2018-01-25", "dd.mm.yyyy", "25.01.2018"},
        {"2018-01-25 14:07:09", "dd.mm.yyyy hh:nn", "25.01.2018 14:07"},
        {"2018-01-25", "mmmm yyyy", "Januar 2018"},
        {"43125", "dd.mm.yyyy", "25.01.2018"},  // a day number
        {"43125.75", "dd.mm.yyyy", "25.01.2018"},
        {"25.01.18", "yyyy-mm-dd", "2018-01-25"},
        {"08:30", "hh:nn", "08:30"},
        {"", "dd.mm.yyyy", ""},
        {"0", "dd.mm.yyyy", ""},  // day 0 is no date
        {"kein Datum", "dd.mm.yyyy", "kein Datum"},
        {"2018-02-30", "dd.mm.yyyy", "2018-02-30"},
    };
    for (const Case& c : cases) EXPECT_EQ(DateCellText(c.value, c.format), c.shown) << c.value << " " << c.format;
}

// Only "0", "1", "-" and "+" have their own image indexes; any other value, including an empty
// one, gives -10.
TEST(CheckImageForValue, ImagesOfTheValues) {
    const std::pair<const char*, int> cases[] = {{"0", 0}, {"1", 1}, {"-", 20}, {"+", 21}, {"", -10}, {"ja", -10}};
    for (const auto& [value, image] : cases) EXPECT_EQ(CheckImageForValue(value), image) << value;
}

// Row writes the given texts into columns 0, 1, ... of a new item with identifier 1. It appends
// the item under parent, or at the top level when parent is null.
class QuickListDisplay : public ::testing::Test {
protected:
    CQuickListItem* Row(std::initializer_list<const char*> texts, CQuickListItem* parent = nullptr) {
        auto item = list.NewItem(1);
        size_t column = 0;
        for (const char* text : texts) item->SetText(column++, text);
        return list.AppendItem(parent, std::move(item));
    }

    CQuickList list;
};

// The column format decides the display. "" shows the stored text, "number" formats it as an
// integer column and "double2" uses two decimals. NumberFormatting::Skip returns the stored text
// as is, and a non-number stays unchanged in any column.
TEST_F(QuickListDisplay, NumberColumnsShowGermanTextAndOthersStayUnchanged) {
    list.AddColumn(-1, "Name", "", 80);
    list.AddColumn(-1, "Menge", "number", 60);
    list.AddColumn(-1, "Preis", "double2", 60);
    const CQuickListItem* row = Row({"1234.50", "1234.50", "3.5"});
    EXPECT_EQ(list.DisplayText(*row, 0), "1234.50");
    EXPECT_EQ(list.DisplayText(*row, 1), "1.234,5");
    EXPECT_EQ(list.DisplayText(*row, 2), "3,50");
    EXPECT_EQ(list.DisplayText(*row, 1, NumberFormatting::Skip), "1234.50");
    EXPECT_EQ(list.DisplayText(*Row({"", "abc", "abc"}), 2), "abc");
}

// "%%count" is replaced by the number of the row's children (3 here, 0 for a row without any)
// before number formatting. So "%%count000" first becomes 3000 and is then shown as "3.000". A
// "%%" not followed by "count" is left alone.
TEST_F(QuickListDisplay, CountMarkerShowsTheNumberOfChildren) {
    list.AddColumn(-1, "Gruppe", "", 80);
    list.AddColumn(-1, "Anzahl", "number", 80);
    CQuickListItem* group = Row({"%%count items", "%%count000"});
    for (int i = 0; i < 3; ++i) Row({"kind"}, group);
    EXPECT_EQ(list.DisplayText(*group, 0), "3 items");
    EXPECT_EQ(list.DisplayText(*group, 1), "3.000");  // counted first, then shown as a number
    EXPECT_EQ(list.DisplayText(*Row({"%%count"}), 0), "0");
    EXPECT_EQ(list.DisplayText(*Row({"100 %%"}), 0), "100 %%");
}

// A format in braces lists value:text pairs. The stored value is compared as a number, so "7.0"
// finds 7. Values that are not listed, or not numeric, show as stored, and such a column is edited
// with a choice editor.
TEST_F(QuickListDisplay, ValueListsShowTheListedText) {
    list.AddColumn(-1, "Status", "{0:offen;1:erledigt;7:storniert}", 80);
    EXPECT_EQ(list.DisplayText(*Row({"1"}), 0), "erledigt");
    EXPECT_EQ(list.DisplayText(*Row({"7.0"}), 0), "storniert");
    EXPECT_EQ(list.DisplayText(*Row({"3"}), 0), "3");
    EXPECT_EQ(list.DisplayText(*Row({"x"}), 0), "x");
    EXPECT_EQ(list.EditorFor(0), EditorKind::Choice);
}

// A format starting with ":" names two source columns, by header or by index, and an operator.
// "//" divides (10 / 4 gives 2,50), and "%%" gives the first source as a percentage of the second
// (4 of 10 gives 40,00). A zero divisor shows "-". With both sources empty, the cell's own value
// is shown with two decimals.
TEST_F(QuickListDisplay, RatioColumnsDivideTheirSources) {
    list.AddColumn(-1, "Umsatz", "double2", 60);
    list.AddColumn(-1, "Menge", "number", 60);
    list.AddColumn(-1, "Preis", ": Umsatz // Menge", 60);
    list.AddColumn(-1, "Anteil", ": 1 %% 0", 60);
    const CQuickListItem* row = Row({"10", "4"});
    EXPECT_EQ(list.DisplayText(*row, 2), "2,50");
    EXPECT_EQ(list.DisplayText(*row, 3), "40,00");
    EXPECT_EQ(list.DisplayText(*Row({"10", "0"}), 2), "-");
    EXPECT_EQ(list.DisplayText(*Row({"", "", "7.5"}), 2), "7,50");  // no sources: its own value
}

// Only column 0 is laid out this way. Text after the separator byte spills over the following
// columns. A tab splits the text into a left and a right part, placed at the tab position, which
// is -1 until SetTabPosition. A text starting with the two marker bytes is hidden and displays as
// empty.
TEST_F(QuickListDisplay, FirstColumnLayoutSpillsSplitsAndHides) {
    list.AddColumn(-1, "A", "", 80);
    list.AddColumn(-1, "B", "", 80);
    const CQuickListItem* spill = Row({"Kopf\x01über alle Spalten", "x\x01y"});
    EXPECT_EQ(list.DisplayLayout(*spill, 0).text, "Kopf");
    EXPECT_EQ(list.DisplayLayout(*spill, 0).spill, "über alle Spalten");
    EXPECT_EQ(list.DisplayLayout(*spill, 1).text, "x\x01y");  // only the first column spills

    const CQuickListItem* tab = Row({"links\trechts"});
    EXPECT_EQ(list.DisplayLayout(*tab, 0).text, "links");
    EXPECT_EQ(list.DisplayLayout(*tab, 0).right_text, "rechts");
    EXPECT_EQ(list.DisplayLayout(*tab, 0).right_position, -1);
    list.SetTabPosition(140);
    EXPECT_EQ(list.DisplayLayout(*tab, 0).right_position, 140);

    const CellLayout hidden = list.DisplayLayout(*Row({"\xFE\xFFsortkey"}), 0);
    EXPECT_TRUE(hidden.hidden);
    EXPECT_EQ(hidden.text, "");
}

// Only a date format gets the date picker; a pure time format such as "hh:nn" uses the plain text
// editor.
TEST_F(QuickListDisplay, EditorsByColumnKind) {
    list.AddColumn(-1, "Text", "", 80);
    list.AddColumn(-1, "Datum", "dd.mm.yyyy", 80);
    list.AddColumn(-1, "Zeit", "hh:nn", 80);
    EXPECT_EQ(list.EditorFor(0), EditorKind::Text);
    EXPECT_EQ(list.EditorFor(1), EditorKind::DatePicker);
    EXPECT_EQ(list.EditorFor(2), EditorKind::Text);
}

// Row height is the font height times 1.18, with a minimum of 18. The default 15 gives 17.7, below
// the minimum, so 18 is used. Height 20 gives 23.6, which is cut to 23. A drop-down InitList then
// keeps the face but sets the height to 10.
TEST_F(QuickListDisplay, FontsAndRowHeight) {
    list.AddColumn(-1, "A", "", 80);
    CQuickListItem* row = Row({"x"});
    row->SetAttributes(0, {.font = 3});
    EXPECT_EQ(list.CellFont(*row, 0), 3);
    EXPECT_EQ(list.RowHeight(), 18);  // 15 x 1.18 is below the minimum
    list.SetFont("Arial", 20);
    EXPECT_EQ(list.RowHeight(), 23);
    list.InitList(ListStyle::DropDown, kNoColour);
    EXPECT_EQ(list.FontFace(), "Arial");
    EXPECT_EQ(list.FontHeight(), 10);
}

}  // namespace
}  // namespace kavelo
