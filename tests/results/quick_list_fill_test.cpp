// Filling the grid from real SQLite results.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "db/sqlite_database.h"
#include "results/quick_list.h"
#include "support/scripted_prompt.h"

namespace kavelo {
namespace {

class QuickListFill : public ::testing::Test {
protected:
    // ExecSQL is expected to return 0 on success, and the failing statement is streamed into the
    // message. Because ASSERT_EQ sits in a helper, a failure ends only this helper and the test
    // body keeps running.
    void Exec(const std::string& sql) { ASSERT_EQ(db.ExecSQL(sql), 0) << sql; }

    // Runs the query and hands the whole record set to the grid. With with_identifiers set, the
    // first result column becomes each row's identifier instead of a grid cell.
    void Fill(const std::string& sql, bool with_identifiers = false) {
        auto rows = db.CreateRecordSet(sql);
        // A null record set means the query failed, and stopping here keeps the dereference below
        // from running.
        ASSERT_NE(rows, nullptr) << sql;
        list.FillFromRecordSet(*rows, with_identifiers);
    }

    // at() throws on an index past the last top-level row, so a short fill becomes a test error
    // instead of an out-of-range read.
    const CQuickListItem& Row(size_t index) const { return *list.TopLevelItems().at(index); }

    test::CScriptedPrompt user;
    CDBSQLite::CDatabase db{":memory:"};
    CQuickList list;
};

TEST_F(QuickListFill, CellsAreStoredByColumnKind) {
    Exec("CREATE TABLE t (name TEXT, amount REAL, price REAL, day TEXT, done INTEGER, band INTEGER, note TEXT, n INTEGER)");
    // hex(zeroblob(50000)) gives two hex digits per byte, so the note cell holds 100000 '0'
    // characters, which are checked whole below.
    Exec("INSERT INTO t VALUES ('O''Brien', 1234.5, 3.5, '2018-01-25', 1, 200, hex(zeroblob(50000)), 1)");
    // Every column except the order key n is NULL, to see how each column kind stores NULL.
    Exec("INSERT INTO t VALUES (NULL, NULL, NULL, NULL, NULL, NULL, NULL, 2)");
    // Text '-' in the checkbox column and '43125' in the date column are the less obvious inputs
    // for those kinds.
    Exec("INSERT INTO t VALUES ('Zoë', 7, 2, '43125', '-', 1000, 'kurz', 3)");
    list.AddColumn(-1, "Name", "", 80);
    list.AddColumn(-1, "Betrag", "number", 80);
    list.AddColumn(-1, "Preis", "double2", 80);
    list.AddColumn(-1, "Tag", "dd.mm.yyyy", 80);
    list.AddColumn(-1, "Erledigt", "checkbox", 30);
    list.AddColumn(-1, "Band", "interval;100", 80);
    list.AddColumn(-1, "Notiz", "", 80);
    Fill("SELECT name, amount, price, day, done, band, note FROM t ORDER BY n");
    // CountRows(false) counts every row, shown or not. A flat fill gives one row per record.
    ASSERT_EQ(list.CountRows(false), 3);
    EXPECT_TRUE(user.Messages().empty());

    const CQuickListItem& first = Row(0);
    // Without identifiers, every row gets identifier 0.
    EXPECT_EQ(first.Identifier(), 0);
    EXPECT_EQ(first.Text(0), "O'Brien");
    EXPECT_EQ(first.Text(1), "1234.5");  // stored as read, shown in German
    EXPECT_EQ(list.DisplayText(first, 1), "1.234,5");
    EXPECT_EQ(list.DisplayText(first, 2), "3,50");
    EXPECT_EQ(first.Text(3), "25.01.2018");
    EXPECT_FALSE(first.HasText(4));
    EXPECT_EQ(first.Attributes(4).check_image, 1);
    // With interval width 100, the value 200 falls in the band that starts at 200 / 100 * 100 =
    // 200 and ends 99 later.
    EXPECT_EQ(first.Text(5), "200 - 299");
    EXPECT_EQ(first.Text(6), std::string(100000, '0'));  // never cut

    const CQuickListItem& nulls = Row(1);
    for (size_t column : {0u, 1u, 2u, 3u, 5u, 6u}) EXPECT_EQ(nulls.Text(column), "") << column;
    // A NULL checkbox value gives check image -10. In the other rows, '1' gives 1 and '-' gives
    // 20.
    EXPECT_EQ(nulls.Attributes(4).check_image, -10);

    const CQuickListItem& last = Row(2);
    EXPECT_EQ(last.Text(0), "Zoë");
    EXPECT_EQ(last.Text(3), "25.01.2018");  // a day number
    EXPECT_EQ(last.Attributes(4).check_image, 20);
    // 1000 / 100 * 100 = 1000, so the band is 1000 to 1099, with the German thousands separator on
    // both ends.
    EXPECT_EQ(last.Text(5), "1.000 - 1.099");
    EXPECT_EQ(list.DisplayText(last, 2), "2,00");
}

TEST_F(QuickListFill, WithIdentifiersTheFirstResultColumnIsTheIdentifier) {
    list.AddColumn(-1, "Name", "", 80);
    list.AddColumn(-1, "Stadt", "", 80);
    list.AddColumn(-1, "Leer", "", 80);
    // After the identifier there are only two result columns, so they fill two of the three grid
    // columns.
    Fill("SELECT 17, 'Anna', 'Köln' UNION ALL SELECT 4, 'Ben', 'Bonn'", true);
    ASSERT_EQ(list.TopLevelItems().size(), 2u);
    EXPECT_EQ(Row(0).Identifier(), 17);
    EXPECT_EQ(Row(0).Text(0), "Anna");
    EXPECT_EQ(Row(0).Text(1), "Köln");
    EXPECT_FALSE(Row(0).HasText(2));  // the grid has more columns than the result
    EXPECT_EQ(Row(1).Identifier(), 4);
}

TEST_F(QuickListFill, ResultWithMoreColumnsFillsOnlyTheGridColumns) {
    list.AddColumn(-1, "A", "", 80);
    Fill("SELECT 'a', 'b', 'c'");
    EXPECT_EQ(Row(0).Text(0), "a");
    // Extra result columns are dropped, not kept as further cells.
    EXPECT_EQ(Row(0).CellCount(), 1u);
}

TEST_F(QuickListFill, MultiTextRowValuesGiveOneRowPerLine) {
    list.AddColumn(-1, "Name", "", 80);
    list.AddColumn(-1, "Adresse", "multiTextRow", 80);
    list.AddColumn(-1, "Telefon", "multiTextRow", 80);
    // char(13), char(13, 10) and char(10) each count as one line break, so CR LF gives no empty
    // line in between.
    Fill("SELECT 5, 'Anna', 'Zeile 1' || char(13) || 'Zeile 2', '0221' "
         "UNION ALL SELECT 6, 'Ben', 'A' || char(13, 10) || 'B' || char(10) || 'C', '1' || char(13) || '2' "
         "UNION ALL SELECT 7, 'Cleo', 'eine', NULL",
         true);
    // The row count follows the longest multiTextRow value of each record. Anna gives 2 rows, Ben
    // gives 3 (three address lines, two phone lines) and Cleo gives 1, for 6 in all.
    ASSERT_EQ(list.TopLevelItems().size(), 6u);
    const std::vector<std::vector<std::string>> expected = {
        {"Anna", "Zeile 1", "0221"}, {"", "Zeile 2", ""}, {"Ben", "A", "1"},
        {"", "B", "2"},              {"", "C", ""},       {"Cleo", "eine", ""},
    };
    // Continuation rows repeat the record's identifier, and their plain columns stay empty.
    const std::vector<int> identifiers = {5, 5, 6, 6, 6, 7};
    for (size_t i = 0; i < expected.size(); ++i) {
        for (size_t column = 0; column < 3; ++column) EXPECT_EQ(Row(i).Text(column), expected[i][column]) << i;
        EXPECT_EQ(Row(i).Identifier(), identifiers[i]) << i;
    }
}

TEST_F(QuickListFill, RefillStartsCollapsedWithoutCurrentRow) {
    list.AddColumn(-1, "A", "", 80);
    Fill("SELECT 'a' UNION ALL SELECT 'b'");
    CQuickListItem* first = list.TopLevelItems()[0].get();
    // A child under the first row, expanded, with the current row on it, sets up state that the
    // next fill must reset.
    list.AppendItem(first, list.NewItem(9));
    list.Expand(first);
    list.SetCurrentRow(1);
    EXPECT_EQ(list.VisibleRowCount(), 3);

    Fill("SELECT 'x' UNION ALL SELECT 'y' UNION ALL SELECT 'z'");
    EXPECT_EQ(list.CurrentRow(), -1);
    EXPECT_EQ(list.CurrentItem(), nullptr);
    // After the refill, the three new rows are all top-level and visible, with nothing expanded.
    EXPECT_EQ(list.VisibleRowCount(), 3);
    EXPECT_EQ(list.GetVisibleRow(2).item->Text(0), "z");

    // WHERE 0 gives an empty result, which must leave the grid with no rows.
    Fill("SELECT 'x' WHERE 0");
    EXPECT_EQ(list.CountRows(false), 0);
}

TEST_F(QuickListFill, SortedFillOrdersNumbersNumerically) {
    list.AddColumn(-1, "Wert", "number", 80);
    list.SetSortColumn(0);
    Exec("CREATE TABLE v (x INTEGER)");
    // 7919 is not a multiple of the prime 1009, so (n * 7919) % 1009 reaches every remainder as n
    // runs. For example, n = 1009 gives 0. The 3000 values arrive unordered and with repeats.
    Exec("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < 3000) "
         "INSERT INTO v SELECT (n * 7919) % 1009 FROM s");
    Fill("SELECT x FROM v");
    ASSERT_EQ(list.TopLevelItems().size(), 3000u);
    // Each text is parsed with stod so the check is numeric. A text order would put "1000" before
    // "2".
    double previous = -1;
    for (const auto& item : list.TopLevelItems()) {
        const double value = std::stod(std::string(item->Text(0)));
        ASSERT_LE(previous, value);
        previous = value;
    }
    EXPECT_EQ(Row(0).Text(0), "0");
    EXPECT_EQ(Row(2999).Text(0), "1008");
}

TEST_F(QuickListFill, FilledRowsKeepTheirCellsWhenChangedLater) {
    list.AddColumn(-1, "Name", "", 80);
    list.AddColumn(-1, "OK", "checkbox", 20);
    list.AddColumn(-1, "Notiz", "", 80);
    list.SetColumnFont(2, 2);
    // The checkbox texts '1', '-' and '0' are expected to give check images 1, 20 and 0.
    Fill("SELECT 'Anna', '1', 'a' UNION ALL SELECT 'Ben', '-', 'b' UNION ALL SELECT 'Cleo', '0', 'c'");
    CQuickListItem* anna = list.TopLevelItems()[0].get();
    CQuickListItem* ben = list.TopLevelItems()[1].get();
    CQuickListItem* cleo = list.TopLevelItems()[2].get();

    // The cells are changed in three ways after the fill: through the list, through the item's
    // attributes and by writing a cell directly.
    list.SetCellText(anna, 0, "Anna Maria");
    ben->SetAttributes(0, {.back_colour = 0x00FF00});
    cleo->Cell(0).text = "Cleo C.";
    // Column 4 lies past the three grid columns. The item grows its cells up to it and leaves
    // column 3 without text.
    list.SetCellText(cleo, 4, "neu");

    EXPECT_EQ(anna->Text(0), "Anna Maria");
    EXPECT_EQ(anna->Text(2), "a");
    EXPECT_EQ(anna->Attributes(1).check_image, 1);
    EXPECT_EQ(anna->Attributes(2).font, 2);
    EXPECT_EQ(ben->Attributes(0).back_colour, 0x00FF00);
    EXPECT_EQ(ben->Attributes(1).check_image, 20);
    EXPECT_EQ(ben->Text(2), "b");
    EXPECT_EQ(cleo->Text(0), "Cleo C.");
    EXPECT_EQ(cleo->Attributes(1).check_image, 0);
    EXPECT_EQ(cleo->Attributes(2).font, 2);
    EXPECT_EQ(cleo->Text(4), "neu");
    EXPECT_FALSE(cleo->HasText(3));
}

TEST_F(QuickListFill, ColumnFontsGoIntoTheCells) {
    list.AddColumn(-1, "A", "", 80);
    list.AddColumn(-1, "B", "", 80);
    list.SetColumnFont(0, 1);
    Fill("SELECT 'fett', 'normal'");
    EXPECT_EQ(list.CellFont(Row(0), 0), 1);
    // Column B had no font set, so its cell reads font 0.
    EXPECT_EQ(list.CellFont(Row(0), 1), 0);
}

}  // namespace
}  // namespace kavelo
