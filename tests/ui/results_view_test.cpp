// The results view driven as a user drives it: runs beside the window with
// progress, Cancel and failures that keep the previous result, the grouped and
// pivot views from the ribbon, and the keys, right clicks and copying of the
// result grid. Renders results-list, results-grouped and results-pivot under
// build/screenshots.

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QPushButton>

#include "support/scripted_prompt.h"
#include "window_driver.h"

using namespace kavelo;
using namespace kavelo::test;

namespace {

// Builds the PNG path in a screenshots folder beside the parent of the program folder. The folder
// is created first because saving a grab does not create missing directories; mkpath also succeeds
// when the folder already exists.
QString Screenshot(const QString& name) {
    const QString folder = QString::fromStdString((ProgramFolder().parent_path() / "screenshots").string());
    QDir().mkpath(folder);
    return folder + "/" + name + ".png";
}

// A session on the German demonstration database with the query Land, Ort and
// the sum of the ordered quantities, its list shown.
struct ResultSession {
    // Collects the messages the program shows to the user and answers queued questions. The tests
    // read Messages() either to prove no message appeared or to check the one that did.
    CScriptedPrompt user;
    // Members are built in declaration order, so the prompt exists before the application is
    // created and outlives it.
    CVelmarApp app{RealWindow()};
    // Points at the application's own main window. It is set in the constructor and is not owned
    // here.
    CVelmar_GUI* window = nullptr;

    // Starts on the demonstration connection and shows the window at a fixed size. Clicks located
    // through visualRect then land on shown rows, and the grabbed screenshots keep the same size.
    ResultSession() {
        app.StartUp(GermanDemoConnection());
        window = &Gui(app);
        window->resize(1100, 640);
        window->show();
    }
    ui::CQuickListView* Grid() const { return window->ResultsView().Grid(); }
    // Reads the model's display text, which is the formatted value rather than the stored one.
    // headerClicksSortTheRows parses this text back into numbers.
    QString Cell(int row, int column) const { return Grid()->model()->index(row, column).data().toString(); }

    // Builds the query through the designer as a user would. It picks the main table, then adds
    // Land and Ort from the customer table with command 37 and the quantity with command 50. Then
    // it switches to the output tab. Each Press first waits until the run started by the previous
    // press has ended.
    void ShowSumsByPlace() {
        ui::CDesignView& design = window->DesignView();
        QVERIFY(Choose(design.MainTableList(), "Bestellpositionen"));
        QVERIFY(ClickRow(design.TableTree(), "Kunden"));
        for (const char* column : {"Land", "Ort"}) {
            QVERIFY(ClickRow(design.ColumnList(), column));
            Press(*window, 37);
        }
        QVERIFY(ClickRow(design.TableTree(), "Bestellpositionen"));
        QVERIFY(ClickRow(design.ColumnList(), "Menge"));
        Press(*window, 50);
        ClickTab(*window, RibbonTab::Output);
        // Both conditions are needed. Right after the tab switch no run may be active yet, so
        // !RunActive alone could pass before the list is filled.
        QTRY_VERIFY(!window->Logic().RunActive() && Grid()->model()->rowCount() > 0);
    }
    // The statement typed in the SQL view runs on the next list run.
    void RunTyped(const std::string& statement) {
        // Only stores the statement; nothing runs until the button press that follows. Press waits
        // for any current run before it clicks.
        window->Logic().SetTypedSql(statement);
        Press(*window, 56);
    }
};

// A grid of the kind dialogs use: editable text, a value list and a date,
// rows with identifiers 1 to 3.
struct StandaloneGrid {
    CQuickList list;
    // Declared after list, so the view is destroyed before the list it was built from.
    std::unique_ptr<ui::CQuickListView> view;

    // Three columns: plain text, a value list mapping 0 and 1 to texts, and a date. The rows have
    // identifiers 1, 2 and 3. The view is shown and focused so that key clicks and mouse positions
    // reach it.
    explicit StandaloneGrid(bool multi_selection = false) {
        // The last argument is the width. The Ctrl+Shift+W report checked in
        // columnWidthsAndTheScrollCaption starts with these 120 and 80.
        list.AddColumn(-1, "Name", "", 120);
        list.AddColumn(-1, "Aktiv", "{0:nein;1:ja}", 80);
        list.AddColumn(-1, "Datum", "dd.mm.yyyy", 120);
        // The value-list cells are "0", "1" and empty. deletingRowsAsksAndHonoursTheGuard relies
        // on the second row's "1" in column 1. multiSelectionCopiesTheSelectedIdentifiers expects
        // these identifiers on the clipboard.
        for (const auto& [id, name, active] : {std::tuple{1, "Anna", "0"}, {2, "Bert", "1"}, {3, "Cleo", ""}}) {
            CQuickListItem* row = list.AppendItem(nullptr, list.NewItem(id));
            list.SetCellText(row, 0, name);
            list.SetCellText(row, 1, active);
            list.SetCellText(row, 2, "01.02.2024");
        }
        // Set on the list before the view is built over it.
        list.SetMultiSelection(multi_selection);
        view = std::make_unique<ui::CQuickListView>(list, QStringLiteral("Testliste"));
        view->resize(400, 200);
        view->show();
        view->setFocus();
    }
    void Select(int row, int column) { view->setCurrentIndex(view->model()->index(row, column)); }
    // Reads the stored cell text from the list, not the view. So a value-list cell gives "1" here
    // while the view displays "ja".
    QString Text(int row, int column) const { return QString::fromStdString(list.TopLevelItems()[row]->Text(column)); }
    // Sends the context-menu event straight to the viewport at the cell's centre, with both local
    // and global positions. sendEvent returns only after the event is handled. So a row menu
    // opened by it must be closed by a timer set up beforehand, as
    // rowMenusNameCellsAndReportTheCommand does.
    void RightClick(int row, int column) {
        const QPoint at = view->visualRect(view->model()->index(row, column)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &event);
    }
};

}  // namespace

class ResultsViewTest : public QObject {
    Q_OBJECT

private slots:
    void groupsOpenAndCloseWithTheKeys() {
        ResultSession s;
        s.ShowSumsByPlace();
        // Checks the row-count caption of the list run before anything is grouped.
        QVERIFY(s.window->ResultsView().Caption()->text().contains(" Zeilen  /  "));
        // The window must be exposed before grab() renders real content.
        QVERIFY(QTest::qWaitForWindowExposed(s.window));
        QVERIFY(s.window->grab().save(Screenshot("results-list")));

        // After command 57 the test expects top-level rows with children and a last column headed
        // Zeilenanzahl.
        Press(*s.window, 57);
        QTRY_VERIFY(!s.window->Logic().RunActive());
        ui::CQuickListView* grid = s.Grid();
        const int groups = grid->model()->rowCount();
        QVERIFY(groups > 0);
        QCOMPARE(grid->horizontalHeader()->model()->headerData(grid->model()->columnCount() - 1, Qt::Horizontal),
                 QVariant(QStringLiteral("Zeilenanzahl")));
        // A country with several places opens a level.
        int group = 0;
        // Finds the first top-level row that has children. Countries with a single place may have
        // none, so row 0 is not enough.
        while (group < groups && !grid->model()->index(group, 0).data(ui::CQuickListModel::HasChildrenRole).toBool()) {
            ++group;
        }
        QVERIFY(group < groups);
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(group, 0));
        QTest::keyClick(grid, Qt::Key_Right, Qt::ControlModifier);
        // Opening inserts the child rows into the model, so the row count grows. For example, 5
        // groups with 3 children under the chosen one give 8 rows.
        const int opened = grid->model()->rowCount();
        QVERIFY2(opened > groups, "Ctrl+Right opens the group");
        QVERIFY(grid->model()->index(group, 0).data(ui::CQuickListModel::ExpandedRole).toBool());
        // Down goes into the group; Left in the first column back to the group row.
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(grid->currentIndex().row(), group + 1);
        // In the first column, Left on a child row moves to its group row instead of closing
        // anything.
        QTest::keyClick(grid, Qt::Key_Left);
        QCOMPARE(grid->currentIndex().row(), group);
        QVERIFY(s.window->grab().save(Screenshot("results-grouped")));
        QTest::keyClick(grid, Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(grid->model()->rowCount(), groups);
        // Space opens the closed group again, giving back exactly the row count seen after
        // Ctrl+Right.
        QTest::keyClick(grid, Qt::Key_Space);
        QCOMPARE(grid->model()->rowCount(), opened);
        // Ctrl+Minus closes the group and leaves the current row on the group row.
        QTest::keyClick(grid, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(grid->model()->rowCount(), groups);
        QCOMPARE(grid->currentIndex().row(), group);
        // Ctrl+End and Ctrl+Home: the last and the first row.
        QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(grid->currentIndex().row(), groups - 1);
        QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(grid->currentIndex().row(), 0);
        // Key handling and grouping must not have shown any message.
        QVERIFY(s.user.Messages().empty());
    }

    void pivotTableAndPercentagesFromTheRibbon() {
        ResultSession s;
        s.ShowSumsByPlace();
        // Kept to prove later that leaving the pivot view restores the list's columns.
        const QString list_header = s.Grid()->model()->headerData(0, Qt::Horizontal).toString();
        // Combo 74 picks the column whose values become pivot columns, and combo 75 the number
        // shown. The variable names follow what the test does with them.
        QComboBox* columns = s.window->Ribbon().Combo(74);
        QComboBox* numbers = s.window->Ribbon().Combo(75);
        QVERIFY(columns->isEnabled());
        QCOMPARE(columns->itemText(0), QStringLiteral("- keine Pivotansicht -"));
        QStringList offered;
        for (int i = 0; i < columns->count(); ++i) offered << columns->itemText(i);
        // The offered entries are gathered only for the failure message, so a missing KUNDEN_LAND
        // entry shows what was there instead.
        QVERIFY2(Choose(columns, "KUNDEN_LAND"), qPrintable(offered.join(" | ")));
        QVERIFY(numbers->count() > 1);
        numbers->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, which Qt emits only on user interaction. So the
        // signal is emitted by hand, as Choose does.
        emit numbers->activated(1);
        QTRY_VERIFY(!s.window->Logic().RunActive());
        ui::CQuickListView* grid = s.Grid();
        QStringList headers;
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            headers << grid->model()->headerData(c, Qt::Horizontal).toString();
        }
        // Each country value becomes a column header, next to a total column named Gesamt.
        QVERIFY2(headers.contains("Gesamt"), qPrintable(headers.join(", ")));
        QVERIFY(headers.contains("Deutschland"));
        QVERIFY(QTest::qWaitForWindowExposed(s.window));
        QVERIFY(s.window->grab().save(Screenshot("results-pivot")));

        // Press waits for the pivot run to end before clicking command 73. PivotPercent is then
        // checked at once.
        Press(*s.window, 73);
        QVERIFY(s.window->Logic().PivotPercent());
        bool percent_seen = false;
        // Every cell in the Deutschland column must be empty or end with " %". At least one must
        // be non-empty, so an all-empty column cannot pass.
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            const QString cell = s.Cell(row, headers.indexOf("Deutschland"));
            QVERIFY2(cell.isEmpty() || cell.endsWith(" %"), qPrintable(cell));
            percent_seen = percent_seen || !cell.isEmpty();
        }
        QVERIFY(percent_seen);
        // Back to the list: the first entry leaves the pivot view.
        QVERIFY(Choose(columns, "- keine Pivotansicht -"));
        QTRY_VERIFY(!s.window->Logic().RunActive());
        QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), list_header);
        QVERIFY(s.user.Messages().empty());
    }

    void aLongRunShowsProgressAndCancelKeepsThePreviousResult() {
        ResultSession s;
        s.ShowSumsByPlace();
        const int rows = s.Grid()->model()->rowCount();
        const QString first = s.Cell(0, 1);
        const QString caption = s.window->ResultsView().Caption()->text();
        QPushButton* cancel = s.window->ResultsView().CancelButton();
        // The cancel button is shown only while a run is active.
        QVERIFY(!cancel->isVisible());

        // The recursive query has no stop condition, so it runs until it is cancelled.
        s.RunTyped("*WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT i FROM n");
        // Checked right after the press: the run goes on beside the window instead of blocking the
        // press.
        QVERIFY(s.window->Logic().RunActive());
        QVERIFY(cancel->isVisible());
        // QTRY because the progress caption may appear only after the run has started.
        QTRY_VERIFY(s.window->ResultsView().Caption()->text().startsWith("Berechnung läuft  /  "));
        // The previous rows stay readable while the database works.
        QCOMPARE(s.Grid()->model()->rowCount(), rows);
        QTest::mouseClick(cancel, Qt::LeftButton);
        QTRY_VERIFY(!s.window->Logic().RunActive());
        QVERIFY(!cancel->isVisible());
        QCOMPARE(s.Grid()->model()->rowCount(), rows);
        QCOMPARE(s.Cell(0, 1), first);
        // After cancelling, the caption must be the previous result's caption, not the progress
        // text.
        QCOMPARE(s.window->ResultsView().Caption()->text(), caption);

        // Esc does the same.
        s.RunTyped("*WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT i FROM n");
        // Waits until more than 1000 rows have been fetched, so Esc meets a run that is already
        // fetching rows.
        QTRY_VERIFY(s.window->Logic().Execution().RowsFetched() > 1000);
        // The window is activated before the grid gets focus, so the Esc key goes to the grid.
        s.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.window));
        s.Grid()->setFocus();
        QTest::keyClick(s.Grid(), Qt::Key_Escape);
        QTRY_VERIFY(!s.window->Logic().RunActive());
        QCOMPARE(s.Grid()->model()->rowCount(), rows);
        QVERIFY(s.user.Messages().empty());
    }

    void aFailingStatementSaysWhyAndKeepsThePreviousResult() {
        ResultSession s;
        s.ShowSumsByPlace();
        const int rows = s.Grid()->model()->rowCount();
        const QString first = s.Cell(0, 1);
        // The unknown column makes the statement fail. The message must name it and the previous
        // rows must stay.
        s.RunTyped("*SELECT nonsense");
        QTRY_VERIFY(!s.window->Logic().RunActive());
        QCOMPARE(s.Grid()->model()->rowCount(), rows);
        QCOMPARE(s.Cell(0, 1), first);
        QVERIFY(!s.user.Messages().empty());
        // On failure, QVERIFY2 prints the message actually shown.
        QVERIFY2(QString::fromStdString(s.user.Messages().back().text).contains("nonsense"),
                 s.user.Messages().back().text.c_str());
    }

    void copyingAndReadingCells() {
        ResultSession s;
        s.ShowSumsByPlace();
        ui::CQuickListView* grid = s.Grid();
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 1));
        // Ctrl+C copies the row's identifier; result rows have none.
        QApplication::clipboard()->clear();
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        // Result rows carry the identifier 0, and Ctrl+C copies that instead of the cell text.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("0"));
        // A right click on a grid without a row menu copies the cell's text.
        const QPoint at = grid->visualRect(grid->model()->index(1, 1)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &event);
        // The right click both copies the clicked cell's display text and makes its row current.
        QCOMPARE(QApplication::clipboard()->text(), s.Cell(1, 1));
        QCOMPARE(grid->currentIndex().row(), 1);

        // Screen readers read the cells.
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
        // tableInterface() must exist, so screen readers get table navigation rather than a plain
        // widget.
        QVERIFY(table && table->tableInterface());
        QAccessibleInterface* cell = table->tableInterface()->cellAt(1, 1);
        QVERIFY(cell);
        QCOMPARE(cell->text(QAccessible::Name), s.Cell(1, 1));
        // Checked while the button is hidden: the name is set independently of a run.
        QVERIFY(!s.window->ResultsView().CancelButton()->accessibleName().isEmpty());
    }

    void headerClicksSortTheRows() {
        ResultSession s;
        s.ShowSumsByPlace();
        ui::CQuickListView* grid = s.Grid();
        // The sum is the last column of the list.
        const int sum_column = grid->model()->columnCount() - 1;
        const auto numbers = [&] {
            std::vector<double> values;
            for (int row = 0; row < grid->model()->rowCount(); ++row) {
                // Turns German number text into a double by dropping thousands dots and turning
                // the decimal comma into a point. For example, "1.234,5" becomes "1234.5". Text
                // that does not parse gives 0.
                values.push_back(s.Cell(row, sum_column).remove('.').replace(',', '.').toDouble());
            }
            return values;
        };
        // A point 10 pixels into the sum column's header section, 5 pixels below its top edge.
        const QPoint header = QPoint(grid->horizontalHeader()->sectionViewportPosition(sum_column) + 10, 5);
        QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {}, header);
        const auto ascending = numbers();
        QVERIFY(std::is_sorted(ascending.begin(), ascending.end()));
        QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {}, header);
        const auto descending = numbers();
        QVERIFY(std::is_sorted(descending.rbegin(), descending.rend()));
        // Smallest before largest. This also fails if both clicks left the rows in the same order
        // with equal values.
        QVERIFY(ascending.front() < descending.front());
    }

    void editingTheThreeKindsOfCells() {
        CScriptedPrompt user;
        StandaloneGrid g;
        // Editing is switched on before any key is sent; otherwise F2 would open no editor.
        g.list.SetEditingAllowed(true);
        g.Select(0, 0);
        QTest::keyClick(g.view.get(), Qt::Key_F2);
        auto* line = qobject_cast<QLineEdit*>(g.view->indexWidget(g.view->currentIndex()));
        QVERIFY2(line, "F2 opens a line edit");
        QCOMPARE(line->text(), QStringLiteral("Anna"));
        // Selecting all first makes the typed text replace the old entry rather than extend it.
        line->selectAll();
        QTest::keyClicks(line, "Anke");
        QTest::keyClick(line, Qt::Key_Return);
        QApplication::processEvents();  // the cell takes the entry on a queued call
        QCOMPARE(g.Text(0, 0), QStringLiteral("Anke"));
        // A typed character starts the edit with it.
        g.Select(1, 0);
        // A plain letter key opens the editor already holding that character in lower case. The
        // typed "aver" then follows it.
        QTest::keyClick(g.view.get(), Qt::Key_X);
        line = qobject_cast<QLineEdit*>(g.view->indexWidget(g.view->currentIndex()));
        QVERIFY(line);
        QCOMPARE(line->text(), QStringLiteral("x"));
        QTest::keyClicks(line, "aver");
        QTest::keyClick(line, Qt::Key_Return);
        QApplication::processEvents();  // the cell takes the entry on a queued call
        QCOMPARE(g.Text(1, 0), QStringLiteral("xaver"));

        // The value list: the list shows the texts, the cell keeps the number.
        g.Select(0, 1);
        // The view displays the text mapped to the stored "0".
        QCOMPARE(g.view->model()->index(0, 1).data().toString(), QStringLiteral("nein"));
        QTest::keyClick(g.view.get(), Qt::Key_Return);
        auto* choice = qobject_cast<QComboBox*>(g.view->indexWidget(g.view->currentIndex()));
        QVERIFY2(choice, "a value-list column opens a choice list");
        QCOMPARE(choice->currentText(), QStringLiteral("nein"));
        choice->setCurrentIndex(choice->findText("ja"));
        // Return confirms the choice. The cell then stores the number "1", while the view shows
        // "ja".
        QTest::keyClick(choice, Qt::Key_Return);
        QApplication::processEvents();  // the cell takes the entry on a queued call
        QCOMPARE(g.Text(0, 1), QStringLiteral("1"));
        QCOMPARE(g.view->model()->index(0, 1).data().toString(), QStringLiteral("ja"));

        // The date picker shows "ddd, dd.MM.yy"; the cell takes the German date.
        g.Select(2, 2);
        QTest::keyClick(g.view.get(), Qt::Key_F2);
        auto* date = qobject_cast<QDateEdit*>(g.view->indexWidget(g.view->currentIndex()));
        QVERIFY2(date, "a date column opens a date picker");
        // The stored "01.02.2024" is read day first, giving the first of February.
        QCOMPARE(date->date(), QDate(2024, 2, 1));
        QCOMPARE(date->displayFormat(), QStringLiteral("ddd, dd.MM.yy"));
        date->setDate(QDate(2025, 12, 24));
        QTest::keyClick(date, Qt::Key_Return);
        QApplication::processEvents();  // the cell takes the entry on a queued call
        // The picked date is written back in the column's day.month.year form.
        QCOMPARE(g.Text(2, 2), QStringLiteral("24.12.2025"));
        // Backspace empties a cell.
        g.Select(2, 0);
        // Backspace clears the cell directly, without opening an editor.
        QTest::keyClick(g.view.get(), Qt::Key_Backspace);
        QCOMPARE(g.Text(2, 0), QString());
        QVERIFY(user.Messages().empty());
    }

    void deletingRowsAsksAndHonoursTheGuard() {
        CScriptedPrompt user;
        StandaloneGrid g;
        // The %s in the question is replaced by the first-column text of the row to be deleted.
        QVERIFY(g.list.AllowDeleteRows("Soll %s gelöscht werden?"));
        // Column 1 becomes the guard. A row whose guard cell is "1" is refused, while the first
        // row's "0" lets it be deleted.
        g.list.SetDeleteGuardColumn(1);
        g.Select(0, 0);
        // The queued answer "no" is taken by the next question, so all three rows stay.
        user.QueueYesNo(false);
        QTest::keyClick(g.view.get(), Qt::Key_Delete);
        QCOMPARE(g.view->model()->rowCount(), 3);
        QCOMPARE(user.Messages().back().text, std::string("Soll Anna gelöscht werden?"));
        QCOMPARE(user.Messages().back().caption, std::string("Löschen bestätigen"));
        user.QueueYesNo(true);
        QTest::keyClick(g.view.get(), Qt::Key_Delete);
        QCOMPARE(g.view->model()->rowCount(), 2);
        // After deletion the former second row moves up to row 0.
        QCOMPARE(g.Text(0, 0), QStringLiteral("Bert"));
        // Bert's guard cell is "1": the row stays, the user is told why.
        QCOMPARE(g.view->currentIndex().row(), 0);
        QTest::keyClick(g.view.get(), Qt::Key_Delete);
        QCOMPARE(g.view->model()->rowCount(), 2);
        QCOMPARE(user.Messages().back().caption, std::string("Zeile kann nicht gelöscht werden."));
    }

    void multiSelectionCopiesTheSelectedIdentifiers() {
        CScriptedPrompt user;
        StandaloneGrid g(true);
        const auto click = [&](int row, Qt::KeyboardModifiers modifiers) {
            QTest::mouseClick(g.view->viewport(), Qt::LeftButton, modifiers,
                              g.view->visualRect(g.view->model()->index(row, 0)).center());
        };
        click(0, {});
        // Ctrl adds row 2 to row 0 without clearing it.
        click(2, Qt::ControlModifier);
        QTest::keyClick(g.view.get(), Qt::Key_C, Qt::ControlModifier);
        // The identifiers of the selected rows are joined by commas without spaces.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1,3"));
        // Ctrl+A selects every row and also puts all identifiers on the clipboard.
        QTest::keyClick(g.view.get(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1,2,3"));
        QCOMPARE(g.view->selectionModel()->selectedRows().size(), 3);
    }

    void rowMenusNameCellsAndReportTheCommand() {
        CScriptedPrompt user;
        StandaloneGrid g;
        // Each entry pairs a command number with a text. %%column0 and %%column2 are replaced by
        // the clicked row's cells in those columns.
        g.view->SetRowMenu({{7, "%%column0 anrufen"}, {8, "Datum %%column2 zeigen"}});
        QSignalSpy commands(g.view.get(), &ui::CQuickListView::contextCommand);
        QStringList texts;
        // The context menu stays open inside the sendEvent call. So a timer set beforehand reads
        // the menu's entries, picks the second one and confirms it.
        QTimer::singleShot(50, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            for (QAction* action : menu->actions()) texts << action->text();
            menu->setActiveAction(menu->actions().at(1));
            QTest::keyClick(menu, Qt::Key_Return);
        });
        g.RightClick(1, 0);
        QCOMPARE(texts, (QStringList{"Bert anrufen", "Datum 01.02.2024 zeigen"}));
        QCOMPARE(commands.size(), 1);
        // The signal carries the chosen entry's command number, 8.
        QCOMPARE(commands.front().at(0).toInt(), 8);
        // The right click also makes the clicked row current.
        QCOMPARE(g.view->currentIndex().row(), 1);
    }

    void columnWidthsAndTheScrollCaption() {
        CScriptedPrompt user;
        StandaloneGrid g;
        // Ctrl+Shift+W reports the column widths in a message. Its text starts with each width
        // padded and followed by two spaces.
        QTest::keyClick(g.view.get(), Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(user.Messages().back().caption, std::string("Column-Widths"));
        QCOMPARE(user.Messages().back().text.substr(0, 10), std::string(" 120  80  "));

        // Narrowed to 150 pixels, the three columns no longer fit and a horizontal scroll bar
        // appears. QTRY waits for the layout to set its maximum.
        g.view->resize(150, 200);
        QScrollBar* bar = g.view->horizontalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        QLabel* caption = g.view->ScrollCaption();
        QVERIFY(!caption->isVisible());
        // The caption shows only while the slider is held down.
        bar->setSliderDown(true);
        bar->setValue(bar->maximum());
        QVERIFY(caption->isVisible());
        // Scrolled to the end, the position text ends with " von 3" and is not the first position.
        QVERIFY2(caption->text().endsWith(" von 3"), qPrintable(caption->text()));
        QVERIFY(caption->text() != QStringLiteral("1 von 3"));
        bar->setSliderDown(false);
        QVERIFY(!caption->isVisible());
        // The language is switched on the list, and the next caption is in English.
        g.list.SetLanguage(UiLanguage::English);
        bar->setSliderDown(true);
        bar->setValue(0);
        QCOMPARE(caption->text(), QStringLiteral("1 of 3"));
    }
};

// Creates the application object and runs every private slot as a test.
QTEST_MAIN(ResultsViewTest)
#include "results_view_test.moc"
