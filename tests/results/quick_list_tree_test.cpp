// Tree expansion, visible rows and the keyboard of the grid.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "results/quick_list.h"
#include "support/scripted_prompt.h"

namespace kavelo {
namespace {

// Records each Enter and typed character as a string, in call order, and counts selection changes,
// so the key tests can check what reached the owner.
class CRecordingOwner : public CQuickListOwner {
public:
    void EnterPressed(CQuickList&, CQuickListItem* row, int column) override {
        // A null row is written as "-", so an Enter with no current row still leaves a readable
        // record.
        calls.push_back("enter " + (row ? std::string(row->Text(0)) : "-") + " " + std::to_string(column));
    }
    void CharacterTyped(CQuickList&, std::string_view character) override {
        calls.push_back("typed " + std::string(character));
    }
    void SelectionChanged(CQuickList&) override { ++selection_changes; }

    std::vector<std::string> calls;
    int selection_changes = 0;
};

// A            (1)
//   A1         (11)
//     A1a      (111)
//     A1b      (112)
//   A2         (12)
// B            (2)
//   B1         (21)
// C            (3)
class QuickListTree : public ::testing::Test {
protected:
    // Builds the tree drawn above, with every group collapsed. The owner is set last, so building
    // the tree reaches no owner.
    void SetUp() override {
        list.InitList(ListStyle::Tree, kResultGroupColour);
        list.AddColumn(-1, "Name", "", 80);
        // Width 0 hides column 1, which the column key test relies on.
        list.AddColumn(-1, "Hidden", "", 0);
        list.AddColumn(-1, "Wert", "", 60);
        list.AddColumn(-1, "Letzte", "", 60);
        a = Add(nullptr, 1, "A");
        a1 = Add(a, 11, "A1");
        Add(a1, 111, "A1a");
        Add(a1, 112, "A1b");
        Add(a, 12, "A2");
        b = Add(nullptr, 2, "B");
        Add(b, 21, "B1");
        Add(nullptr, 3, "C");
        list.SetOwner(&owner);
    }

    // Returns the pointer that AppendItem hands back, so the fixture can keep the groups it uses
    // later.
    CQuickListItem* Add(CQuickListItem* parent, int identifier, const char* name) {
        auto item = list.NewItem(identifier);
        item->SetText(0, name);
        return list.AppendItem(parent, std::move(item));
    }

    // The visible rows as "name/depth".
    std::vector<std::string> Shown() const {
        std::vector<std::string> rows;
        for (int row = 0; row < list.VisibleRowCount(); ++row) {
            // depth is 0 for top-level rows and grows by one per level.
            const VisibleRow visible = list.GetVisibleRow(row);
            rows.push_back(std::string(visible.item->Text(0)) + "/" + std::to_string(visible.depth));
        }
        return rows;
    }

    std::string Current() const { return list.CurrentItem() ? std::string(list.CurrentItem()->Text(0)) : "-"; }

    void Press(QuickListKey key, unsigned modifiers = kNoModifiers) { list.HandleKey(key, modifiers); }

    CQuickList list;
    CRecordingOwner owner;
    CQuickListItem* a = nullptr;
    CQuickListItem* a1 = nullptr;
    CQuickListItem* b = nullptr;
};

TEST_F(QuickListTree, VisibleRowsFollowExpansion) {
    EXPECT_EQ(Shown(), (std::vector<std::string>{"A/0", "B/0", "C/0"}));
    // CountRows(false) counts all eight items, hidden ones included, while only the three
    // top-level rows are visible.
    EXPECT_EQ(list.CountRows(false), 8);
    list.Expand(a);
    list.Expand(a1);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"A/0", "A1/1", "A1a/2", "A1b/2", "A2/1", "B/0", "C/0"}));
    // With A and A1 open, only B1 is hidden, so 7 of the 8 rows are counted.
    EXPECT_EQ(list.CountRows(true), 7);
    EXPECT_EQ(list.VisibleIndexOf(b), 5);
    EXPECT_EQ(list.VisibleIndexOf(b->Children()[0].get()), -1);  // hidden under a collapsed row
    // Indexes outside 0 to 6 give a VisibleRow with no item instead of failing.
    EXPECT_EQ(list.GetVisibleRow(7).item, nullptr);
    EXPECT_EQ(list.GetVisibleRow(-1).item, nullptr);

    list.Collapse(a);  // A1 keeps its flag, hidden with A
    EXPECT_EQ(Shown(), (std::vector<std::string>{"A/0", "B/0", "C/0"}));
    // Toggle opens A again. A1 kept its expanded flag, so its children show too and the count is
    // back to 7.
    list.Toggle(a);
    EXPECT_EQ(list.VisibleRowCount(), 7);

    list.CollapseAll();
    list.ExpandWithChildren(a);
    EXPECT_EQ(list.VisibleRowCount(), 7);
    // CollapseChildren closes A's descendants but leaves A itself open.
    list.CollapseChildren(a);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"A/0", "A1/1", "A2/1", "B/0", "C/0"}));
}

TEST_F(QuickListTree, CollapsingMovesTheCursorToTheRowThatStaysVisible) {
    list.ExpandWithChildren(a);
    list.SetCurrentRow(3);  // A1b
    // A1b becomes hidden, so the cursor moves to its nearest visible ancestor, A at row 0.
    list.Collapse(a);
    EXPECT_EQ(Current(), "A");
    EXPECT_EQ(list.CurrentRow(), 0);

    list.ExpandWithChildren(a);
    list.SetCurrentRow(2);  // A1a
    // A stays open here, so the nearest visible ancestor of A1a is A1.
    list.CollapseChildren(a);
    EXPECT_EQ(Current(), "A1");
}

TEST_F(QuickListTree, CtrlPlusExpandsTheGroupThenItsChildren) {
    list.SetCurrentItem(a);
    // The first Ctrl+Plus opens only A, and the second opens A's children that have children of
    // their own.
    Press(QuickListKey::Plus, kControl);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"A/0", "A1/1", "A2/1", "B/0", "C/0"}));
    Press(QuickListKey::Plus, kControl);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"A/0", "A1/1", "A1a/2", "A1b/2", "A2/1", "B/0", "C/0"}));
    Press(QuickListKey::Plus);  // without Ctrl nothing happens
    EXPECT_EQ(list.VisibleRowCount(), 7);
}

TEST_F(QuickListTree, CtrlMinusCollapsesChildrenThenTheGroupThenEverything) {
    list.ExpandWithChildren(a);
    list.Expand(b);
    list.SetCurrentRow(2);  // A1a, a row without children: its group is A1
    // A1a has no children, so Ctrl+Minus acts on its group A1 and moves the cursor there. B stays
    // open.
    Press(QuickListKey::Minus, kControl);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"A/0", "A1/1", "A2/1", "B/0", "B1/1", "C/0"}));
    EXPECT_EQ(Current(), "A1");

    list.ExpandWithChildren(a);
    list.SetCurrentItem(a);
    Press(QuickListKey::Minus, kControl);  // the expanded children of A
    EXPECT_EQ(Shown(), (std::vector<std::string>{"A/0", "A1/1", "A2/1", "B/0", "B1/1", "C/0"}));
    Press(QuickListKey::Minus, kControl);  // no child expanded: A itself
    EXPECT_EQ(Shown(), (std::vector<std::string>{"A/0", "B/0", "B1/1", "C/0"}));
    Press(QuickListKey::Minus, kControl);  // first row, collapsed: every top-level group
    EXPECT_EQ(Shown(), (std::vector<std::string>{"A/0", "B/0", "C/0"}));
}

TEST_F(QuickListTree, RowKeysMoveTheCursor) {
    list.Expand(a);  // A, A1, A2, B, C
    // The page keys move two visible rows at a time.
    list.SetPageRows(2);
    struct Step {
        QuickListKey key;
        unsigned modifiers;
        const char* current;
    };
    // The visible rows are A, A1, A2, B and C (rows 0 to 4). PageDown from A1 at row 1 reaches B
    // at row 3. The next one would reach row 5, so it stops at C. PageUp from B at row 3 reaches
    // A1.
    const Step steps[] = {
        {QuickListKey::Down, kNoModifiers, "A"},  // no current row yet: the first
        {QuickListKey::Down, kNoModifiers, "A1"},
        {QuickListKey::PageDown, kNoModifiers, "B"},
        {QuickListKey::PageDown, kNoModifiers, "C"},  // stops at the last row
        {QuickListKey::Up, kNoModifiers, "B"},
        {QuickListKey::PageUp, kNoModifiers, "A1"},
        {QuickListKey::Down, kControl, "A2"},  // next row on the same level
        {QuickListKey::Down, kControl, "A2"},  // the last sibling
        {QuickListKey::Up, kControl, "A1"},
        {QuickListKey::Left, kNoModifiers, "A"},  // first column: to the parent row
        {QuickListKey::End, kControl, "C"},
        {QuickListKey::Home, kControl, "A"},
        {QuickListKey::Down, kControl, "B"},
    };
    for (const Step& step : steps) {
        Press(step.key, step.modifiers);
        EXPECT_EQ(Current(), step.current);
    }
    // Over these steps the owner is expected to be told of more than five selection changes.
    EXPECT_GT(owner.selection_changes, 5);
}

TEST_F(QuickListTree, ColumnKeysSkipHiddenColumnsAndTabWraps) {
    list.SetCurrentRow(0);
    // Right from column 0 skips the hidden column 1.
    Press(QuickListKey::Right);
    EXPECT_EQ(list.CurrentColumn(), 2);  // column 1 has width 0
    Press(QuickListKey::End);
    EXPECT_EQ(list.CurrentColumn(), 3);
    Press(QuickListKey::Right);
    EXPECT_EQ(list.CurrentColumn(), 3);
    Press(QuickListKey::Left);
    EXPECT_EQ(list.CurrentColumn(), 2);
    Press(QuickListKey::Home);
    EXPECT_EQ(list.CurrentColumn(), 0);

    list.SetCurrentColumn(3);
    // A is collapsed, so the next visible row after it is B.
    Press(QuickListKey::Tab);  // wraps to the next row
    EXPECT_EQ(Current(), "B");
    EXPECT_EQ(list.CurrentColumn(), 0);
    // Column 0 is current now. With tab_leaves set, Tab returns NextControl instead of moving the
    // cursor.
    list.Column(0).tab_leaves = true;
    EXPECT_EQ(list.HandleKey(QuickListKey::Tab).action, KeyAction::NextControl);
}

TEST_F(QuickListTree, SpaceAndCtrlArrowsOpenAndCloseGroupRows) {
    list.SetCurrentItem(a);
    Press(QuickListKey::Space);
    EXPECT_TRUE(a->Expanded());
    Press(QuickListKey::Space, kControl);
    EXPECT_FALSE(a->Expanded());
    Press(QuickListKey::Right, kControl);
    EXPECT_TRUE(a->Expanded());
    Press(QuickListKey::Left, kControl);
    EXPECT_FALSE(a->Expanded());
    list.SetCurrentColumn(2);
    // Ctrl+Right opens a group only while the cursor is in column 0.
    Press(QuickListKey::Right, kControl);  // only from the first column
    EXPECT_FALSE(a->Expanded());
}

TEST_F(QuickListTree, EnterAndTypingEditOrTellTheOwner) {
    list.SetCurrentItem(b);
    // With editing off, Enter and a typed character are passed to the owner and reported as
    // Handled, while F2 is not handled.
    EXPECT_EQ(list.HandleKey(QuickListKey::Enter).action, KeyAction::Handled);
    EXPECT_EQ(list.HandleKey(QuickListKey::Character, kNoModifiers, "x").action, KeyAction::Handled);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"enter B 0", "typed x"}));
    EXPECT_EQ(list.HandleKey(QuickListKey::F2).action, KeyAction::NotHandled);

    list.SetEditingAllowed(true);
    // With editing on, Enter, F2 and a typed character start an edit instead of reaching the
    // owner, and the character comes back in the result text.
    EXPECT_EQ(list.HandleKey(QuickListKey::Enter).action, KeyAction::StartEdit);
    EXPECT_EQ(list.HandleKey(QuickListKey::F2).action, KeyAction::StartEdit);
    const KeyResult typed = list.HandleKey(QuickListKey::Character, kNoModifiers, "ä");
    EXPECT_EQ(typed.action, KeyAction::StartEdit);
    EXPECT_EQ(typed.text, "ä");

    list.SetEditingAllowed(false);
    // Re-initialising the list as a drop-down makes Enter return HideList.
    list.InitList(ListStyle::DropDown, kNoColour);
    EXPECT_EQ(list.HandleKey(QuickListKey::Enter).action, KeyAction::HideList);
}

TEST_F(QuickListTree, ScrollbarTextByLanguage) {
    // The row index counts from 0 but is shown counting from 1. German is the language until
    // SetLanguage changes it.
    EXPECT_EQ(list.ScrollbarText(2), "3 von 4");
    list.SetLanguage(UiLanguage::English);
    EXPECT_EQ(list.ScrollbarText(0), "1 of 4");
}

TEST_F(QuickListTree, LargeFlatListCountsAndFindsRowsDirectly) {
    CQuickList flat;
    flat.AddColumn(-1, "n", "number", 40);
    // 100000 flat rows, each with its index as identifier, check that counting and finding visible
    // rows work at this size.
    for (int i = 0; i < 100000; ++i) flat.AppendItem(nullptr, flat.NewItem(i));
    EXPECT_EQ(flat.VisibleRowCount(), 100000);
    EXPECT_EQ(flat.GetVisibleRow(99999).item->Identifier(), 99999);
    flat.SetCurrentRow(99998);
    flat.HandleKey(QuickListKey::Down);
    EXPECT_EQ(flat.CurrentRow(), 99999);
    // Ctrl+C on the last row is expected to return "99999", that row's identifier as text.
    EXPECT_EQ(flat.HandleKey(QuickListKey::C, kControl).text, "99999");
}

}  // namespace
}  // namespace kavelo
