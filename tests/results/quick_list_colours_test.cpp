// Back and text colours of cells, in the order their rules apply.

#include <gtest/gtest.h>

#include "results/quick_list.h"

namespace kavelo {
namespace {

// Rows created with kGroup as their back colour are the only rows that the text colour rules set
// by SetTextColourRule apply to.
constexpr int kGroup = kResultGroupColour;

// Every test here starts from a tree-style list in the group colour with two 80-wide columns, A
// and B. Row appends a top-level item with identifier 1, whose first cell holds the text and whose
// back colour is the one given.
class QuickListColours : public ::testing::Test {
protected:
    void SetUp() override {
        list.InitList(ListStyle::Tree, kGroup);
        list.AddColumn(-1, "A", "", 80);
        list.AddColumn(-1, "B", "", 80);
    }

    CQuickListItem* Row(const char* text, int back_colour = kNoColour) {
        auto item = list.NewItem(1, back_colour);
        item->SetText(0, text);
        return list.AppendItem(nullptr, std::move(item));
    }

    CQuickList list;
};

// IsDark is checked from both sides of its limit. Grey 106 has lightness 100 and counts as dark,
// while grey 107 has 101 and does not. So dark means a lightness of at most 100, and pure blue
// falls under it.
TEST(Lightness, DarkBelow101) {
    EXPECT_EQ(Lightness(kWhite), 240);
    EXPECT_EQ(Lightness(kBlack), 0);
    EXPECT_EQ(Lightness(Rgb(70, 70, 70)), 66);
    EXPECT_EQ(Lightness(Rgb(255, 0, 0)), 120);
    EXPECT_TRUE(IsDark(Rgb(106, 106, 106)));    // lightness 100
    EXPECT_FALSE(IsDark(Rgb(107, 107, 107)));   // lightness 101
    EXPECT_TRUE(IsDark(Rgb(0, 0, 200)));
}

// Stripes follow the visible row index passed in, not the item. Even indexes stay white and odd
// ones get kOddRowTint. Once the list's back colour is anything other than white, that colour is
// used for odd rows too.
TEST_F(QuickListColours, WhiteGridTintsOddRows) {
    const CQuickListItem* row = Row("x");
    for (int visible_row : {0, 2, 4}) EXPECT_EQ(list.CellBackColour(*row, visible_row, 1), kWhite) << visible_row;
    for (int visible_row : {1, 3, 5}) EXPECT_EQ(list.CellBackColour(*row, visible_row, 1), kOddRowTint) << visible_row;
    list.SetBackColour(Rgb(250, 250, 200));
    EXPECT_EQ(list.CellBackColour(*row, 1, 1), Rgb(250, 250, 200));  // only white grids are tinted
}

// Traces the back colour lookup for a cell. The cell's own colour comes first, then the column
// colour. The column's filled colour applies once the cell holds image 1 or some text. In column
// 0, a matching text rule applies to rows in the group colour.
TEST_F(QuickListColours, BackColourRulesInOrder) {
    CQuickListItem* row = Row("Summe Nord", kGroup);
    list.SetColumnColours(-1, Rgb(1, 1, 1), kDefaultTextColour);
    EXPECT_EQ(list.CellBackColour(*row, 0, 1), kGroup);  // the cell's own colour before the column's
    // With the cell's own colour cleared, the colour set for all columns (index -1) shows through.
    row->SetAttributes(1, {.back_colour = kNoColour});
    EXPECT_EQ(list.CellBackColour(*row, 0, 1), Rgb(1, 1, 1));

    // The filled colour only replaces the column colour when the cell holds something: first image
    // 1, then text with image 0.
    list.SetColumnFilledColour(1, Rgb(2, 2, 2));
    EXPECT_EQ(list.CellBackColour(*row, 0, 1), Rgb(1, 1, 1));  // empty, no image: not filled
    row->SetAttributes(1, {.back_colour = kNoColour, .first_image = 1});
    EXPECT_EQ(list.CellBackColour(*row, 0, 1), Rgb(2, 2, 2));
    row->SetAttributes(1, {.back_colour = kNoColour, .first_image = 0});
    row->SetText(1, "text");
    EXPECT_EQ(list.CellBackColour(*row, 0, 1), Rgb(2, 2, 2));

    // The rule matches on contained text. "Summe Nord" contains "Summe" and has the group colour,
    // so both of the rule's colours apply. "Summe Süd" contains the same word but has no group
    // colour, so it keeps the column colour.
    ASSERT_TRUE(list.SetTextColourRule("Summe", Rgb(3, 3, 3), Rgb(4, 4, 4)));
    EXPECT_EQ(list.CellBackColour(*row, 0, 0), Rgb(3, 3, 3));  // group colour and matching text
    EXPECT_EQ(list.CellTextColour(*row, 0, 0), Rgb(4, 4, 4));
    EXPECT_EQ(list.CellBackColour(*Row("Summe Süd"), 0, 0), Rgb(1, 1, 1));  // not in the group colour
}

// Four rules fit and a fifth is refused. "Gesamt Nord" matches both of the first two rules, and
// the "Nord" rule, set first, decides.
TEST_F(QuickListColours, FirstMatchingRuleWinsAndAtMostFourRules) {
    const CQuickListItem* row = Row("Gesamt Nord", kGroup);
    EXPECT_TRUE(list.SetTextColourRule("Nord", Rgb(10, 0, 0), kDefaultTextColour));
    EXPECT_TRUE(list.SetTextColourRule("Gesamt", Rgb(20, 0, 0), kDefaultTextColour));
    EXPECT_TRUE(list.SetTextColourRule("x", 0, 0));
    EXPECT_TRUE(list.SetTextColourRule("y", 0, 0));
    EXPECT_FALSE(list.SetTextColourRule("z", 0, 0));
    EXPECT_EQ(list.CellBackColour(*row, 0, 0), Rgb(10, 0, 0));
    // The rule sets no text colour: the back colour is dark, so the text is white.
    EXPECT_EQ(list.CellTextColour(*row, 0, 0), kWhite);
}

// Text colour falls back to black. Over the dark column back colour (grey 20) it turns white. A
// column text colour beats that, and the cell's own text colour beats everything.
TEST_F(QuickListColours, TextColourRulesInOrder) {
    CQuickListItem* row = Row("x");
    EXPECT_EQ(list.CellTextColour(*row, 0, 0), kBlack);
    list.SetColumnColours(0, Rgb(20, 20, 20), kDefaultTextColour);
    EXPECT_EQ(list.CellTextColour(*row, 0, 0), kWhite);  // dark back colour
    list.SetColumnColours(0, kNoColour, Rgb(0, 0, 255));
    EXPECT_EQ(list.CellTextColour(*row, 0, 0), Rgb(0, 0, 255));
    row->SetAttributes(0, {.text_colour = Rgb(0, 128, 0)});
    EXPECT_EQ(list.CellTextColour(*row, 0, 0), Rgb(0, 128, 0));
}

// The total colour is stored as the cell's text colour, with kTotalImage as its first image. It
// shows only after Expand; while the group (which has one child) is collapsed, the text is black.
TEST_F(QuickListColours, GroupTotalColourShowsOnlyWhileExpanded) {
    CQuickListItem* group = Row("Nord");
    list.AppendItem(group, list.NewItem(2));
    group->SetAttributes(1, {.text_colour = Rgb(120, 122, 124), .first_image = kTotalImage});
    EXPECT_EQ(list.CellTextColour(*group, 0, 1), kBlack);
    list.Expand(group);
    EXPECT_EQ(list.CellTextColour(*group, 0, 1), Rgb(120, 122, 124));
}

// With single selection, the current row (index 1, "b") is the selected one. Once multi-selection
// is on, only rows marked through SetSelected count, so "b" stops counting even though it is still
// current.
TEST_F(QuickListColours, SelectedRowIsTheCurrentRowOrTheMarkedRows) {
    CQuickListItem* first = Row("a");
    CQuickListItem* second = Row("b");
    list.SetCurrentRow(1);
    EXPECT_TRUE(list.IsSelectedRow(*second));
    EXPECT_FALSE(list.IsSelectedRow(*first));
    list.SetMultiSelection(true);
    list.SetSelected(first, true);
    EXPECT_TRUE(list.IsSelectedRow(*first));
    EXPECT_FALSE(list.IsSelectedRow(*second));
}

}  // namespace
}  // namespace kavelo
