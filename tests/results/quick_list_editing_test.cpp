// Row deletion, in-place edits and the texts the grid copies.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "db/sqlite_database.h"
#include "results/quick_list.h"
#include "results/quick_list_editing.h"
#include "support/scripted_prompt.h"

namespace kavelo {
namespace {

// The owner records the text it is asked about in seen: the cell text for a cell change, or
// "deleting " plus the first cell for a row. It records each deleted identifier in deleted. It
// answers with accept_cells or accept_rows, so that a test can make it refuse.
class CVetoOwner : public CQuickListOwner {
public:
    bool AcceptCellChange(CQuickList&, CQuickListItem& row, int column) override {
        // This reads the cell at the moment of asking, which shows whether the list has already
        // written the new text.
        seen.push_back(std::string(row.Text(static_cast<size_t>(column))));
        return accept_cells;
    }
    bool AcceptRowDeletion(CQuickList&, CQuickListItem& row) override {
        seen.push_back("deleting " + std::string(row.Text(0)));
        return accept_rows;
    }
    void RowDeleted(CQuickList&, int identifier) override { deleted.push_back(identifier); }

    bool accept_cells = true;
    bool accept_rows = true;
    std::vector<std::string> seen;
    std::vector<int> deleted;
};

// The list is declared last, so it is destroyed before the owner whose address SetOwner gives it.
// The user prompt records each message and answers queued yes/no questions in order.
class QuickListEditing : public ::testing::Test {
protected:
    void SetUp() override {
        list.AddColumn(-1, "Name", "", 80);
        list.AddColumn(-1, "Aufträge", "", 60);
        list.SetOwner(&owner);
    }

    // Row fills the Name and Aufträge cells of a new item with the given identifier and appends it
    // under parent, or at the top level.
    CQuickListItem* Row(int identifier, const char* name, const char* orders = "", CQuickListItem* parent = nullptr) {
        auto item = list.NewItem(identifier);
        item->SetText(0, name);
        item->SetText(1, orders);
        return list.AppendItem(parent, std::move(item));
    }

    // Names reads column 0 of the visible rows only, in display order, so the rows of a collapsed
    // group are left out.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int row = 0; row < list.VisibleRowCount(); ++row) names.push_back(list.GetVisibleRow(row).item->Text(0));
        return names;
    }

    test::CScriptedPrompt user;
    CVetoOwner owner;
    CQuickList list;
};

// Deleting needs a current row: with none set, even an existing row is refused. After a deletion
// the current index stays the same (1, now Cleo) unless it passes the end, in which case it moves
// to the last row. The owner hears each identifier, and no message is shown.
TEST_F(QuickListEditing, DeleteNeedsACurrentRowAndKeepsTheRowIndex) {
    CQuickListItem* anna = Row(1, "Anna");
    Row(2, "Ben");
    Row(3, "Cleo");
    EXPECT_FALSE(list.DeleteItem(anna, true, true));
    EXPECT_EQ(list.CountRows(false), 3);

    list.SetCurrentRow(1);
    EXPECT_TRUE(list.DeleteItem(list.CurrentItem(), true, true));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Anna", "Cleo"}));
    EXPECT_EQ(list.CurrentRow(), 1);  // the same index, now Cleo
    EXPECT_TRUE(list.DeleteItem(list.CurrentItem(), true, true));
    EXPECT_EQ(list.CurrentRow(), 0);  // the last row
    EXPECT_EQ(owner.deleted, (std::vector<int>{2, 3}));
    EXPECT_TRUE(user.Messages().empty());
}

// A guard column blocks a deletion while its cell is neither empty nor "0". Anna's "3" is refused
// with a message that names the column header and follows the list's language. Ben's "0" and
// Cleo's empty cell can go. Each language pass starts from a cleared list and prompt.
TEST_F(QuickListEditing, GuardColumnKeepsRowsWithEntries) {
    for (const UiLanguage language : {UiLanguage::German, UiLanguage::English}) {
        user.Clear();
        list.SetLanguage(language);
        list.ClearItems();
        Row(1, "Anna", "3");
        Row(2, "Ben", "0");
        Row(3, "Cleo", "");
        list.SetDeleteGuardColumn(1);
        list.SetCurrentRow(0);
        EXPECT_FALSE(list.DeleteItem(list.CurrentItem(), false, false));
        ASSERT_EQ(user.Messages().size(), 1u);
        if (language == UiLanguage::German) {
            EXPECT_EQ(user.Messages()[0].text, "Zeile kann nicht gelöscht werden, das die Spalte 'Aufträge' nicht leer ist.");
            EXPECT_EQ(user.Messages()[0].caption, "Zeile kann nicht gelöscht werden.");
        } else {
            EXPECT_EQ(user.Messages()[0].text, "This row can not be removed since the column 'Aufträge' is not empty.");
            EXPECT_EQ(user.Messages()[0].caption, "The row can't be removed.");
        }
        // Deleting visible row 1 (Ben) moves Cleo up to index 1, so the same index finds her next.
        EXPECT_TRUE(list.DeleteItem(list.GetVisibleRow(1).item, false, false));  // "0"
        EXPECT_TRUE(list.DeleteItem(list.GetVisibleRow(1).item, false, false));  // empty
        EXPECT_EQ(Names(), (std::vector<std::string>{"Anna"}));
    }
}

// The question takes the first cell text once. A "%" in that text stays as it is, while "%%" in
// the template becomes "%". With a question set and asking on, a row with identifier 0 is refused
// without any question. Answering no keeps the row, and the caption follows the language.
TEST_F(QuickListEditing, QuestionAsksWithTheFirstCellText) {
    Row(0, "Kopf");
    Row(7, "100% Müller");
    ASSERT_TRUE(list.AllowDeleteRows("Soll '%s' gelöscht werden (100%%)?"));
    list.SetCurrentRow(0);
    EXPECT_FALSE(list.DeleteItem(list.CurrentItem(), true, true));  // identifier 0: not deleted, not asked
    EXPECT_TRUE(user.Messages().empty());

    list.SetCurrentRow(1);
    user.QueueYesNo(false);
    EXPECT_FALSE(list.DeleteItem(list.CurrentItem(), true, true));
    ASSERT_EQ(user.Messages().size(), 1u);
    EXPECT_EQ(user.Messages()[0].kind, "yesno");
    EXPECT_EQ(user.Messages()[0].text, "Soll '100% Müller' gelöscht werden (100%)?");
    EXPECT_EQ(user.Messages()[0].caption, "Löschen bestätigen");
    EXPECT_EQ(list.CountRows(false), 2);

    list.SetLanguage(UiLanguage::English);
    user.QueueYesNo(true);
    EXPECT_TRUE(list.DeleteItem(list.CurrentItem(), true, true));
    EXPECT_EQ(user.Messages()[1].caption, "Comform delete");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Kopf"}));
    // With asking off, the identifier-0 row is deleted like any other.
    EXPECT_TRUE(list.DeleteItem(list.CurrentItem(), false, true));  // without asking, identifier 0 goes too
}

// A refusal in AcceptRowDeletion keeps the row and reports no deletion. The owner is asked again
// on every later attempt, so seen holds two entries.
TEST_F(QuickListEditing, OwnerMayRefuseADeletion) {
    Row(4, "Anna");
    list.SetCurrentRow(0);
    owner.accept_rows = false;
    EXPECT_FALSE(list.DeleteItem(list.CurrentItem(), true, true));
    EXPECT_EQ(list.CountRows(false), 1);
    EXPECT_TRUE(owner.deleted.empty());
    owner.accept_rows = true;
    EXPECT_TRUE(list.DeleteItem(list.CurrentItem(), true, true));
    EXPECT_EQ(owner.seen, (std::vector<std::string>{"deleting Anna", "deleting Anna"}));
    EXPECT_EQ(owner.deleted, (std::vector<int>{4}));
}

// The statement template takes the first cell text for '%s' or the identifier for %i. The quote in
// O'Brien still matches the stored name, and the "%s" inside "Anna %s" is not filled again. The
// statement is skipped when the third argument is false, and for identifier 0, but in both cases
// the row still leaves the list.
TEST_F(QuickListEditing, DeleteStatementRunsOnTheDatabaseWithTheTextAsArgument) {
    CDBSQLite::CDatabase db(":memory:");
    ASSERT_EQ(db.ExecSQL("CREATE TABLE kunden (id INTEGER, name TEXT)"), 0);
    ASSERT_EQ(db.ExecSQL("INSERT INTO kunden VALUES (1, 'O''Brien'), (2, 'Anna %s'), (3, 'Ben'), (4, 'Cleo')"), 0);
    Row(1, "O'Brien");
    Row(2, "Anna %s");
    Row(3, "Ben");
    Row(0, "Cleo");

    ASSERT_TRUE(list.SetDeleteStatement("DELETE FROM kunden WHERE name = '%s'", &db));
    list.SetCurrentRow(0);
    // The current index stays 0, so the second call deletes "Anna %s", which has moved up.
    EXPECT_TRUE(list.DeleteItem(list.CurrentItem(), true, true));
    EXPECT_TRUE(list.DeleteItem(list.CurrentItem(), true, true));
    EXPECT_EQ(db.QueryText("SELECT group_concat(name, ',') FROM kunden"), "Ben,Cleo");

    ASSERT_TRUE(list.SetDeleteStatement("DELETE FROM kunden WHERE id = %i", &db));
    // Ben leaves the list while the database keeps both Ben and Cleo, so the count stays at 2.
    EXPECT_TRUE(list.DeleteItem(list.CurrentItem(), true, false));  // without the statement
    EXPECT_EQ(db.ScalarQuery("SELECT count(*) FROM kunden"), 2);
    EXPECT_TRUE(list.DeleteItem(list.CurrentItem(), true, true));  // identifier 0: no statement
    EXPECT_EQ(db.ScalarQuery("SELECT count(*) FROM kunden"), 2);
    EXPECT_EQ(list.CountRows(false), 0);
    EXPECT_TRUE(user.Messages().empty());
}

// A trigger aborts the DELETE, so the row stays in both the list and the table, even without
// asking. The user gets a single error message with the SQL error caption.
TEST_F(QuickListEditing, ARefusedDeleteStatementKeepsTheRow) {
    CDBSQLite::CDatabase db(":memory:");
    ASSERT_EQ(db.ExecSQL("CREATE TABLE kunden (id INTEGER)"), 0);
    ASSERT_EQ(db.ExecSQL("CREATE TRIGGER keep BEFORE DELETE ON kunden BEGIN SELECT RAISE(ABORT, 'in use'); END"), 0);
    ASSERT_EQ(db.ExecSQL("INSERT INTO kunden VALUES (7)"), 0);
    Row(7, "Dora");
    ASSERT_TRUE(list.SetDeleteStatement("DELETE FROM kunden WHERE id = %i", &db));
    list.SetCurrentRow(0);
    EXPECT_FALSE(list.DeleteItem(list.CurrentItem(), false, true));
    EXPECT_EQ(list.CountRows(false), 1);
    EXPECT_EQ(db.ScalarQuery("SELECT count(*) FROM kunden"), 1);
    EXPECT_EQ(user.Captions(), std::vector<std::string>{"Fehler beim ausführen des SQL-Statements"});
}

// A template may hold at most one placeholder: '%s' inside quotes, or %i or %d with an optional
// width. "%%" is a literal percent, and a template without placeholders, even an empty one, is
// accepted. Two placeholders, an unquoted %s, other conversions such as %f or %n, length modifiers
// such as %li and a trailing lone "%" are all refused.
TEST_F(QuickListEditing, DeleteStatementTemplatesMustTakeOneTextOrOneNumber) {
    CDBSQLite::CDatabase db(":memory:");
    for (const char* good : {"DELETE FROM t WHERE a = '%s'", "DELETE FROM t WHERE id = %i", "DELETE FROM t WHERE id = %d",
                             "DELETE FROM t WHERE a LIKE '%%x' AND id = %5i", "DELETE FROM t", ""}) {
        EXPECT_TRUE(list.SetDeleteStatement(good, &db)) << good;
    }
    for (const char* bad : {"DELETE FROM t WHERE a = '%s' OR b = '%s'", "DELETE FROM t WHERE a = '%s' AND id = %i",
                            "DELETE FROM t WHERE id = %s", "DELETE FROM t WHERE x = %f", "DELETE FROM t WHERE id = %li",
                            "DELETE FROM t WHERE id = %n", "DELETE FROM t WHERE id = %i AND x = %i", "trailing %"}) {
        EXPECT_FALSE(list.SetDeleteStatement(bad, &db)) << bad;
    }
}

// In the group tree style, deleting the only child of a group also deletes the group's header.
// Köln goes first and then Nord, so the owner hears 11 and then 1.
TEST_F(QuickListEditing, GroupHeaderGoesWithItsLastRowInListStyleFour) {
    list.InitList(ListStyle::GroupTree, kResultGroupColour);
    CQuickListItem* north = Row(1, "Nord");
    CQuickListItem* south = Row(2, "Süd");
    Row(11, "Köln", "", north);
    Row(21, "München", "", south);
    Row(22, "Passau", "", south);
    list.ExpandWithChildren(north);
    list.ExpandWithChildren(south);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Nord", "Köln", "Süd", "München", "Passau"}));

    list.SetCurrentRow(1);
    EXPECT_TRUE(list.DeleteItem(list.CurrentItem(), true, true));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Süd", "München", "Passau"}));
    EXPECT_EQ(owner.deleted, (std::vector<int>{11, 1}));

    // Row 1 is now München. Passau is still under Süd, so the header Süd is kept.
    list.SetCurrentRow(1);
    EXPECT_TRUE(list.DeleteItem(list.CurrentItem(), true, true));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Süd", "Passau"}));  // another row left: the header stays
}

// The delete key is not handled until AllowDeleteRows sets a question. After that it asks about
// the current row and runs the statement, removing Anna from the table as well.
TEST_F(QuickListEditing, DeleteKeysNeedDeletionAllowed) {
    CDBSQLite::CDatabase db(":memory:");
    ASSERT_EQ(db.ExecSQL("CREATE TABLE t (id INTEGER)"), 0);
    ASSERT_EQ(db.ExecSQL("INSERT INTO t VALUES (1), (2), (3)"), 0);
    ASSERT_TRUE(list.SetDeleteStatement("DELETE FROM t WHERE id = %i", &db));
    Row(1, "Anna");
    Row(2, "Ben");
    Row(3, "Cleo");
    list.SetCurrentRow(0);
    EXPECT_EQ(list.HandleKey(QuickListKey::Delete).action, KeyAction::NotHandled);
    EXPECT_EQ(list.CountRows(false), 3);

    ASSERT_TRUE(list.AllowDeleteRows("'%s' löschen?"));
    user.QueueYesNo(true);
    list.HandleKey(QuickListKey::Delete);  // with the statement
    EXPECT_EQ(db.ScalarQuery("SELECT count(*) FROM t"), 2);

    // Ctrl+Delete walks the rows from the last one and asks about each. Answers are used in queue
    // order, so Cleo gets yes and Ben gets no. This path runs no statement, and the table keeps
    // its 2 rows.
    user.QueueYesNo(true);   // Cleo, the last row first
    user.QueueYesNo(false);  // Ben stays
    list.HandleKey(QuickListKey::Delete, kControl);  // every row, asking, without the statement
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ben"}));
    EXPECT_EQ(user.Messages()[1].text, "'Cleo' löschen?");
    EXPECT_EQ(user.Messages()[2].text, "'Ben' löschen?");
    EXPECT_EQ(db.ScalarQuery("SELECT count(*) FROM t"), 2);
}

// The limit is counted in characters, not bytes. 199 ASCII letters and 199 two-byte umlauts both
// pass, while 200 characters are refused with a warning. After DisallowDeleteRows, a refused
// question does not turn deletion back on.
TEST_F(QuickListEditing, AllowDeleteRowsRefusesLongQuestions) {
    EXPECT_TRUE(list.AllowDeleteRows(std::string(199, 'x')));
    std::string umlauts;
    for (int i = 0; i < 199; ++i) umlauts += "ä";  // characters, not bytes
    EXPECT_TRUE(list.AllowDeleteRows(umlauts));
    EXPECT_TRUE(user.Messages().empty());

    list.DisallowDeleteRows();
    EXPECT_FALSE(list.AllowDeleteRows(std::string(200, 'x')));
    EXPECT_FALSE(list.DeletionAllowed());
    ASSERT_EQ(user.Messages().size(), 1u);
    EXPECT_EQ(user.Messages()[0].kind, "warning");
    EXPECT_EQ(user.Messages()[0].text, "Lösch-Frage zu lange !");
    EXPECT_EQ(user.Messages()[0].caption, "Fehler bei AllowDeleteRows !");
}

// An entry of one or two digits up to 23 is hours. From 24 up, it is minutes, so 75 becomes 01:15.
// Three or four digits are hhmm (830 gives 08:30). 2400, 0 and text without leading digits come
// back as typed, and text after the digits is ignored ("8 Uhr").
TEST(NormaliseTimeEntry, TypedTimes) {
    const std::pair<const char*, const char*> cases[] = {
        {"9:30", "09:30"}, {"9:5", "09:05"}, {"8", "08:00"},    {"830", "08:30"}, {"75", "01:15"},
        {"1", "01:00"},    {"23", "23:00"},  {"24", "00:24"},   {"2359", "23:59"}, {"2400", "2400"},
        {"0", "0"},        {"abc", "abc"},   {"8 Uhr", "08:00"}, {"a:b", "a:b"},    {"", ""},
    };
    for (const auto& [entry, stored] : cases) EXPECT_EQ(NormaliseTimeEntry(entry), stored) << entry;
}

// A point is read as a thousands point only when exactly three digits follow each one. So "1.234"
// becomes 1234, while "1.5" and "12.3456" stay decimals. A comma becomes the decimal point. Any
// entry with other characters stays as typed.
TEST(NormaliseNumberEntry, ThousandsPointsAndDecimalComma) {
    const std::pair<const char*, const char*> cases[] = {
        {"1.234", "1234"},       {"1.234,5", "1234.5"}, {"1.234.567", "1234567"}, {"1,5", "1.5"},
        {"1.5", "1.5"},          {"12.3456", "12.3456"}, {"-1.000,25", "-1000.25"}, {"abc,5", "abc,5"},
        {"1.234x", "1.234x"},
    };
    for (const auto& [entry, stored] : cases) EXPECT_EQ(NormaliseNumberEntry(entry), stored) << entry;
}

// Only the first %s takes the text. The filled-in text is not expanded again, "%%" becomes "%",
// and other conversions such as %d stay as written.
TEST(FillOneText, OnlyTheFirstTextPlaceIsFilled) {
    EXPECT_EQ(FillOneText("Delete %s?", "Anna"), "Delete Anna?");
    EXPECT_EQ(FillOneText("%s and %s, 100%%, %d", "%s"), "%s and %s, 100%, %d");
}

// Columns 2 to 4 are added after the two fixture columns. A committed entry is normalised by its
// column's format before the owner sees it. Dates follow the language: dd.mm.yyyy in German and
// yyyy-mm-dd in English. A non-date and any entry in a text column are kept as typed.
TEST_F(QuickListEditing, CommittedEntriesAreNormalisedByColumn) {
    list.AddColumn(-1, "Zeit", "hh:nn", 50);
    list.AddColumn(-1, "Betrag", "double2", 50);
    list.AddColumn(-1, "Datum", "dd.mm.yyyy", 50);
    CQuickListItem* row = Row(1, "Anna");
    EXPECT_TRUE(list.CommitEdit(row, 2, "830"));
    EXPECT_EQ(row->Text(2), "08:30");
    EXPECT_TRUE(list.CommitEdit(row, 3, "1.234,5"));
    EXPECT_EQ(row->Text(3), "1234.5");
    EXPECT_TRUE(list.CommitEdit(row, 4, "25.1.18"));
    EXPECT_EQ(row->Text(4), "25.01.2018");
    list.SetLanguage(UiLanguage::English);
    EXPECT_TRUE(list.CommitEdit(row, 4, "25.1.18"));
    EXPECT_EQ(row->Text(4), "2018-01-25");
    EXPECT_TRUE(list.CommitEdit(row, 4, "irgendwann"));
    EXPECT_EQ(row->Text(4), "irgendwann");
    EXPECT_TRUE(list.CommitEdit(row, 0, "1.234,5"));  // a text column takes the entry as typed
    EXPECT_EQ(row->Text(0), "1.234,5");
    EXPECT_EQ(owner.seen, (std::vector<std::string>{"08:30", "1234.5", "25.01.2018", "2018-01-25", "irgendwann",
                                                     "1.234,5"}));
}

// Committing the text a cell already holds is no change and asks nobody. A refused change is shown
// to the owner with the new text and then undone. Committing "" to a cell without text is no
// change either, and the cell stays without text rather than holding an empty one.
TEST_F(QuickListEditing, UnchangedEntriesAskNobodyAndRefusedOnesComeBack) {
    CQuickListItem* row = Row(1, "Anna");
    EXPECT_FALSE(list.CommitEdit(row, 0, "Anna"));
    EXPECT_TRUE(owner.seen.empty());

    owner.accept_cells = false;
    EXPECT_FALSE(list.CommitEdit(row, 0, "Berta"));
    EXPECT_EQ(owner.seen, (std::vector<std::string>{"Berta"}));  // the owner sees the new text
    EXPECT_EQ(row->Text(0), "Anna");

    row->ClearText(1);
    EXPECT_FALSE(list.CommitEdit(row, 1, ""));
    EXPECT_FALSE(row->HasText(1));  // absent again, not empty
}

// Editing must be allowed first. Backspace clears the current cell. Space toggles the check image
// of a checkbox column between 0 and 1. On a cell without text, Space steps the first image round
// the image count: with 5 images, 3 goes to 4 and then back to 0. Any step the owner refuses
// leaves the cell as it was.
TEST_F(QuickListEditing, BackspaceAndSpaceChangeCellsUnlessRefused) {
    list.AddColumn(-1, "OK", "checkbox", 20);
    CQuickListItem* row = Row(1, "Anna", "");
    row->SetAttributes(2, {.check_image = 0});
    row->SetAttributes(1, {.first_image = 3});
    list.SetEditingAllowed(true);
    list.SetImageCount(5);
    list.SetCurrentRow(0);

    list.HandleKey(QuickListKey::Backspace);
    EXPECT_EQ(row->Text(0), "");
    owner.accept_cells = false;
    row->SetText(0, "Anna");
    list.HandleKey(QuickListKey::Backspace);
    EXPECT_EQ(row->Text(0), "Anna");
    owner.accept_cells = true;

    list.SetCurrentColumn(2);
    list.HandleKey(QuickListKey::Space);
    EXPECT_EQ(row->Attributes(2).check_image, 1);
    list.HandleKey(QuickListKey::Space);
    EXPECT_EQ(row->Attributes(2).check_image, 0);

    list.SetCurrentColumn(1);  // empty cell: its first image steps round the image list
    list.HandleKey(QuickListKey::Space);
    EXPECT_EQ(row->Attributes(1).first_image, 4);
    list.HandleKey(QuickListKey::Space);
    EXPECT_EQ(row->Attributes(1).first_image, 0);
    owner.accept_cells = false;
    list.HandleKey(QuickListKey::Space);
    EXPECT_EQ(row->Attributes(1).first_image, 0);
}

// Ctrl+C copies the current row's identifier, or nothing without a current row, and with single
// selection Ctrl+A copies the same. With multi-selection, CopyText joins the marked identifiers in
// display order with commas and gives "0" before any row is marked. Ctrl+A then copies the
// identifiers of every row.
TEST_F(QuickListEditing, CopyGivesIdentifiersNotTexts) {
    Row(41, "Anna");
    Row(42, "Ben");
    Row(43, "Cleo");
    EXPECT_EQ(list.HandleKey(QuickListKey::C, kControl).text, "");  // no current row
    list.SetCurrentRow(1);
    const KeyResult copied = list.HandleKey(QuickListKey::C, kControl);
    EXPECT_EQ(copied.action, KeyAction::CopyToClipboard);
    EXPECT_EQ(copied.text, "42");
    EXPECT_EQ(list.HandleKey(QuickListKey::A, kControl).text, "42");  // single selection: copies only

    list.SetMultiSelection(true);
    EXPECT_EQ(list.CopyText(), "0");
    list.SetSelected(list.GetVisibleRow(2).item, true);
    list.SetSelected(list.GetVisibleRow(0).item, true);
    EXPECT_EQ(list.CopyText(), "41,43");
    EXPECT_EQ(list.HandleKey(QuickListKey::A, kControl).text, "41,42,43");
}

// Ctrl+Shift+W shows the widths of every column in a message, including zero-width ones.
// RowMenuText replaces "%%column" followed by a column index with that cell's text, and leaves an
// index it cannot read, such as X, unchanged.
TEST_F(QuickListEditing, ColumnWidthsAndRowMenuTexts) {
    list.AddColumn(-1, "Versteckt", "", 0);
    list.HandleKey(QuickListKey::W, kControl | kShift);
    ASSERT_EQ(user.Messages().size(), 1u);
    EXPECT_EQ(user.Messages()[0].text, " 80  60  0 ");
    EXPECT_EQ(user.Messages()[0].caption, "Column-Widths");

    CQuickListItem* row = Row(1, "Anna", "7");
    EXPECT_EQ(list.RowMenuText("Aufträge von %%column0 (%%column1) %%columnX", *row),
              "Aufträge von Anna (7) %%columnX");
}

// Without a row menu, a right click makes the row and column current and copies that cell's text.
// With a row menu and multi-selection, the click is only handled, but the clicked row ends up
// marked, so CopyText gives its identifier 1.
TEST_F(QuickListEditing, RightClickSelectsTheRowAndCopiesWithoutARowMenu) {
    Row(1, "Anna", "3");
    CQuickListItem* ben = Row(2, "Ben", "5");
    const KeyResult copied = list.RightClickRow(ben, 1, false);
    EXPECT_EQ(copied.action, KeyAction::CopyToClipboard);
    EXPECT_EQ(copied.text, "5");
    EXPECT_EQ(list.CurrentItem(), ben);
    EXPECT_EQ(list.CurrentColumn(), 1);

    list.SetMultiSelection(true);
    EXPECT_EQ(list.RightClickRow(list.GetVisibleRow(0).item, 0, true).action, KeyAction::Handled);
    EXPECT_EQ(list.CopyText(), "1");
}

}  // namespace
}  // namespace kavelo
