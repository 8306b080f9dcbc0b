// The query design view as a user works in it, offscreen, through the real
// main window: the table tree with two relations between one pair of tables,
// a date range and an output format set in the date panel, a distinct-value
// selection, the language switched while a panel is open, the row menu, the
// criterion groups, formula fields and undo and redo of each step.

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include "panel_session.h"
#include "query/query_tree_ids.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"
#include "ui/dialogs/open_save_dialog.h"
#include "ui/panels/filter_panel_page.h"
#include "ui/panels/filter_panel_stack.h"
#include "ui/panels/formula_panel_widget.h"
#include "window_driver.h"

using namespace kavelo;
using namespace kavelo::test;

namespace {

// A session on its own copies of a database and the settings, in the real window.
struct Session {
    CScriptedPrompt user;
    CTempFolder folder;
    CVelmarApp app{RealWindow()};
    CVelmar_GUI* window = nullptr;

    explicit Session(const std::filesystem::path& database, UiLanguage language = UiLanguage::German) {
        std::filesystem::copy_file(database, folder.File("target.db3"));
        std::filesystem::copy_file(ProgramFolder() / "Kavelo Settings.settings", folder.File("settings.settings"));
        app.SetSettingsDatabasePath(folder.File("settings.settings"));
        app.SetLanguage(language);
        ConnectionChoice choice = GermanDemoConnection();
        choice.database_file = folder.File("target.db3");
        app.StartUp(choice);
        window = &Gui(app);
        window->show();
        window->activateWindow();  // focus moves as a user's clicks move it
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
    ui::CDesignView& Design() { return window->DesignView(); }
    CQueryDesigner& Designer() { return window->Logic().Designer(); }
    QString Status() { return window->statusBar()->findChild<QLabel*>("joinPath")->text(); }
    std::vector<const CQuickListItem*> Rows(const CQuickList& tree, int node) {
        std::vector<const CQuickListItem*> rows;
        for (const auto& row : tree.FindTopLevelItem(node)->Children()) rows.push_back(row.get());
        return rows;
    }
    std::vector<const CQuickListItem*> Columns() { return Rows(Designer().QueryTree(), kSelectedColumnsNode); }
    QWidget* Panel() { return window->FilterPanels().currentWidget(); }
    QString Sql() {
        ClickTab(*window, RibbonTab::SqlViews);
        const QString text = window->SqlEdit().toPlainText();
        ClickTab(*window, RibbonTab::Query);
        return text;
    }
    void Save(const QString& name) {
        const QString path = QString::fromStdString((ScreenshotFolder() / name.toStdString()).string());
        QVERIFY2(window->grab().save(path), qPrintable(path));
    }
};

// Films in two languages: the language a film is in and the one it was first
// made in (empty for most films).
std::filesystem::path FilmDatabase(CTempFolder& folder) {
    const std::string file = folder.File("films.db3");
    CDBSQLite::CDatabase writer(file, false, true);
    for (const char* sql : {"CREATE TABLE language (id INTEGER PRIMARY KEY, name TEXT, code TEXT, note TEXT)",
                            "CREATE TABLE film (id INTEGER PRIMARY KEY, title TEXT, "
                            "language_id INTEGER NOT NULL REFERENCES language(id), "
                            "original_language_id INTEGER REFERENCES language(id))",
                            "INSERT INTO language VALUES (1, 'English', 'en', ''), (2, 'German', 'de', '')",
                            "INSERT INTO film VALUES (1, 'Alpha', 1, NULL), (2, 'Beta', 2, NULL), (3, 'Gamma', 1, 2)"}) {
        writer.ExecSQL(sql);
    }
    return file;
}

// Right-clicks the row showing `text` and picks `action` (a path of menu texts) from the menu.
void ChooseFromRowMenu(ui::CQuickListView* view, const QString& text, const QStringList& action) {
    const int row = view->FindRow(text);
    QVERIFY2(row >= 0, qPrintable(text));
    bool chosen = false;
    // The menu opens in its own event loop: wait for it to show, then choose.
    QTimer picker;
    int tries = 0;
    QObject::connect(&picker, &QTimer::timeout, view, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu && ++tries < 200) return;
        picker.stop();
        for (const QString& step : action) {
            QAction* found = nullptr;
            for (QAction* candidate : menu ? menu->actions() : QList<QAction*>{}) {
                if (candidate->text() == step) found = candidate;
            }
            if (!found) break;
            if (found->menu()) {
                menu = found->menu();
                continue;
            }
            found->trigger();
            chosen = true;
        }
        if (auto* popup = QApplication::activePopupWidget()) popup->close();
    });
    picker.start(10);
    const QPoint at = RowRect(view, row).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &event);
    QVERIFY2(chosen, qPrintable(action.join(" > ")));
}

}  // namespace

class DesignViewTest : public QObject {
    Q_OBJECT

private slots:
    void theTableTreeTellsTwoRelationsApartAndJoinsByTheChosenOne() {
        CTempFolder source;
        Session s(FilmDatabase(source));
        ui::CDesignView& design = s.Design();
        QVERIFY(Choose(design.MainTableList(), "film"));
        const QString original = QStringLiteral("language (original_language_id)");
        QVERIFY(design.TableTree()->FindRow("language (language_id)") >= 0);
        QVERIFY(ClickRow(design.TableTree(), original));
        QCOMPARE(s.Status(), QString::fromUtf8("film \u2192 language (original_language_id)"));
        QCOMPARE(design.findChild<QLabel*>("columnListCaption")->text(),
                 QStringLiteral("Tabellenfelder der Tabelle language"));
        QVERIFY(DoubleClickRow(design.ColumnList(), "name"));
        QCOMPARE(s.Columns().size(), size_t{1});
        QCOMPARE(s.Columns()[0]->Text(kCellJoinPath), "film \u2192 language (original_language_id)");

        // The same table under its other relation: refused, the query unchanged.
        QVERIFY(ClickRow(design.TableTree(), "language (language_id)"));
        QCOMPARE(s.Status(), QString::fromUtf8("film \u2192 language (language_id)"));
        QVERIFY(ClickRow(design.ColumnList(), "code"));
        Press(*s.window, 37);
        QCOMPARE(s.user.Captions(), std::vector<std::string>{"Tabelle bereits verknüpft"});
        QCOMPARE(s.Columns().size(), size_t{1});

        QVERIFY(s.Sql().contains("original_language_id"));
        ClickTab(*s.window, RibbonTab::Output);
        QTRY_COMPARE(s.window->ResultsView().Grid()->model()->rowCount(), 1);  // only Gamma has an original language

        // Undo and redo keep the chosen row of the tree, and the status bar follows it.
        ClickTab(*s.window, RibbonTab::Query);
        QVERIFY(ClickRow(design.TableTree(), original));
        Press(*s.window, kCommandUndo);
        QVERIFY(s.Columns().empty());
        QCOMPARE(design.TableTree()->CurrentItem()->Text(0), original.toStdString());
        QCOMPARE(s.Status(), QString::fromUtf8("film \u2192 language (original_language_id)"));
        Press(*s.window, kCommandRedo);
        QCOMPARE(s.Columns().size(), size_t{1});
        s.Save("design-parallel-relations.png");

        // A new query: nothing of the old selection stays in the status bar.
        s.user.QueueYesNo(false);
        Press(*s.window, 83);
        QCOMPARE(s.Status(), QStringLiteral("film"));
    }

    void aDateRangeAndAnOutputFormatFromTheDatePanel() {
        Session s(ProgramFolder() / "DemoDB Deutsch.db3");
        ui::CDesignView& design = s.Design();
        QVERIFY(Choose(design.MainTableList(), "Bestellungen"));
        QVERIFY(ClickRow(design.TableTree(), "Bestellungen"));
        QVERIFY(DoubleClickRow(design.ColumnList(), "Lieferdatum"));
        QCOMPARE(s.window->Logic().FilterPanels().Shown(), FilterBoxKind::Date);
        auto* ranges = Control<QTableWidget>(s.Panel(), "ab Datum / bis Datum");
        QVERIFY(ranges && ranges->isVisible());
        TypeIntoCell(ranges, 0, 1, "26.02.23");
        TypeIntoCell(ranges, 0, 2, "31.03.23");
        QTest::mouseClick(design.ApplyButton(), Qt::LeftButton);
        QVERIFY(!design.ApplyButton()->isVisible());  // applied: the panel closes
        const auto filters = s.Rows(s.Designer().FilterTree(), kFilteredColumnsNode);
        QCOMPARE(filters.size(), size_t{1});
        QCOMPARE(filters[0]->Text(kCellDescription), "Lieferdatum: zwischen 26.02.23 und 31.03.23");
        QVERIFY(design.FilterTree()->FindRow("Lieferdatum") >= 0);
        const QString filtered = s.Sql();
        QVERIFY2(filtered.contains(QRegularExpression("WHERE[\\s\\S]*Bestellungen.Lieferdatum>= '2023-02-26'\\s*"
                                                      "AND Bestellungen.Lieferdatum< '2023-04-01'")),
                 qPrintable(filtered));
        QVERIFY(!filtered.contains("dateFormated", Qt::CaseInsensitive));

        // Opened again: the range is back, no second column; a month format changes the SQL.
        QVERIFY(DoubleClickRow(design.ColumnList(), "Lieferdatum"));
        QCOMPARE(s.Columns().size(), size_t{1});
        ranges = Control<QTableWidget>(s.Panel(), "ab Datum / bis Datum");
        QCOMPARE(ranges->item(0, 2)->text(), QStringLiteral("31.03.23"));
        auto* formats = Control<QTableWidget>(s.Panel(), "Ausgabeformat");
        const auto month = formats->findItems("yyyy / mm", Qt::MatchExactly);
        QCOMPARE(month.size(), 1);
        ClickRow(formats, month.front()->row());
        QCOMPARE(s.Columns().size(), size_t{1});
        QCOMPARE(s.Columns()[0]->Text(kCellFormat), "yyyy / mm");
        QCOMPARE(s.Columns()[0]->Text(kCellAlias), "Bestellungen_Lieferdatum_yyyymm");
        s.Save("design-date-panel.png");
        const QStringList unnamed = UnnamedControls(s.window);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
        QVERIFY(s.Sql().contains("dateFormated(Bestellungen.Lieferdatum, 'yyyy / mm')", Qt::CaseInsensitive));

        // Reopened, the panel shows the column's format; each step undoes alone.
        QVERIFY(DoubleClickRow(design.ColumnList(), "Lieferdatum"));
        formats = Control<QTableWidget>(s.Panel(), "Ausgabeformat");
        QCOMPARE(formats->item(formats->currentRow(), 0)->text(), QStringLiteral("yyyy / mm"));
        Press(*s.window, kCommandUndo);
        QCOMPARE(s.Columns()[0]->Text(kCellFormat), "");
        QVERIFY(!s.Sql().contains("dateFormated", Qt::CaseInsensitive));
        Press(*s.window, kCommandUndo);
        QVERIFY(s.Rows(s.Designer().FilterTree(), kFilteredColumnsNode).empty());
        Press(*s.window, kCommandRedo);
        Press(*s.window, kCommandRedo);
        QVERIFY(s.Sql().contains("dateFormated(Bestellungen.Lieferdatum, 'yyyy / mm')", Qt::CaseInsensitive));
        QVERIFY(s.user.Messages().empty());
    }

    void aNumberFormatFromTheNumberPanel() {
        Session s(ProgramFolder() / "DemoDB Deutsch.db3");
        ui::CDesignView& design = s.Design();
        QVERIFY(Choose(design.MainTableList(), "Bestellpositionen"));
        QVERIFY(ClickRow(design.TableTree(), "Bestellpositionen"));
        QVERIFY(ClickRow(design.ColumnList(), "Menge"));
        Press(*s.window, 50);  // Sum
        QVERIFY(DoubleClickRow(design.ColumnList(), "Menge"));
        QCOMPARE(s.window->Logic().FilterPanels().Shown(), FilterBoxKind::Number);
        QCOMPARE(s.Columns().size(), size_t{1});  // the sum shows the column already
        ClickRow(Control<QTableWidget>(s.Panel(), "Rundung"), 4);  // 2 Kommastellen
        auto* formats = Control<QTableWidget>(s.Panel(), "Ausgabeformat");
        ClickRow(formats, formats->findItems("#.###,00 EUR", Qt::MatchExactly).front()->row());
        QCOMPARE(s.Columns()[0]->Text(kCellFormat), "#.###,00 EUR");
        QCOMPARE(s.Columns()[0]->Text(kCellAggregate), "Summe");
        const QString sql = s.Sql();
        QVERIFY2(sql.contains("numberFormated(SUM(Bestellpositionen.Menge), '#.###,00 EUR')", Qt::CaseInsensitive),
                 qPrintable(sql));
        ClickTab(*s.window, RibbonTab::Output);
        QTRY_VERIFY(s.window->ResultsView().Grid()->model()->rowCount() > 0);
        QVERIFY(s.window->ResultsView().Grid()->model()->index(0, 0).data().toString().endsWith(" EUR"));
    }

    void distinctValuesSumAndALanguageSwitchWithThePanelOpen() {
        Session s(ProgramFolder() / "DemoDB Deutsch.db3");
        ui::CDesignView& design = s.Design();
        QVERIFY(Choose(design.MainTableList(), "Kunden"));
        QVERIFY(ClickRow(design.TableTree(), "Kunden"));
        QVERIFY(DoubleClickRow(design.ColumnList(), "Land"));
        QCOMPARE(s.window->Logic().FilterPanels().Shown(), FilterBoxKind::DistinctValues);
        ToggleListItem(Control<QListWidget>(s.Panel(), "Werte 1-16"), "Schweiz");

        // Switched to English with the panel open: it stays, relabelled, with the tick.
        QVERIFY(Choose(s.window->Ribbon().Combo(kCommandLanguage), "English"));
        QVERIFY(design.ApplyButton()->isVisible());
        QCOMPARE(design.ApplyButton()->text(), QStringLiteral("Apply"));
        auto* values = Control<QListWidget>(s.Panel(), "values 1-16");
        QVERIFY(values && values->isVisible());
        QCOMPARE(values->findItems("Schweiz", Qt::MatchExactly).front()->checkState(), Qt::Checked);
        QCOMPARE(static_cast<ui::CFilterPanelPage*>(s.Panel())->Heading(), QStringLiteral("Filterbox for selection: Land"));
        ToggleListItem(values, "Belgien");
        // Another group and another column chosen before "Apply": the filter
        // still belongs to the opened column, and the user's choice stays.
        QVERIFY(Choose(s.window->Ribbon().Combo(kCommandCriterionGroup), "other criterion 1"));
        QVERIFY(ClickRow(design.ColumnList(), "KundenNr"));
        QTest::mouseClick(design.ApplyButton(), Qt::LeftButton);
        QVERIFY(s.Rows(s.Designer().FilterTree(), kFilteredColumnsNode).empty());
        const auto filters = s.Rows(s.Designer().FilterTree(), 202);
        QCOMPARE(filters.size(), size_t{1});
        QCOMPARE(std::string(filters[0]->Text(kCellDescription)), "Land: 'Belgien' ; 'Schweiz'");

        Press(*s.window, 50);
        QCOMPARE(s.Columns().size(), size_t{2});
        QCOMPARE(s.Columns()[1]->Text(kCellAggregate), "sum");
        const QString sql = s.Sql();
        QVERIFY2(sql.contains("SUM(Kunden.KundenNr)") && sql.contains("'Schweiz'") && sql.contains("'Belgien'"),
                 qPrintable(sql));
        ClickTab(*s.window, RibbonTab::Output);
        QTRY_COMPARE(s.window->ResultsView().Grid()->model()->rowCount(), 2);
        QVERIFY(s.user.Messages().empty());
    }

    void rowsGroupsAndFormulaFieldsThroughMenusAndTheRibbon() {
        Session s(ProgramFolder() / "DemoDB Deutsch.db3");
        ui::CDesignView& design = s.Design();
        QVERIFY(Choose(design.MainTableList(), "Kunden"));
        QVERIFY(ClickRow(design.TableTree(), "Kunden"));
        QVERIFY(ClickRow(design.ColumnList(), "Ort"));
        Press(*s.window, 37);
        QVERIFY(ClickRow(design.ColumnList(), "Fax"));
        // The criterion group chosen in the ribbon takes the next filter.
        QVERIFY(Choose(s.window->Ribbon().Combo(kCommandCriterionGroup), "anderes Kriterium 1"));
        Press(*s.window, 69);
        QCOMPARE(s.Rows(s.Designer().FilterTree(), 202).size(), size_t{1});
        QVERIFY(s.Rows(s.Designer().FilterTree(), kFilteredColumnsNode).empty());
        // ... and the row menu moves it to another group, or removes it.
        ChooseFromRowMenu(design.FilterTree(), "Fax", {"In Kriteriengruppe verschieben", "zusätzliches Kriterium"});
        QCOMPARE(s.Rows(s.Designer().FilterTree(), 201).size(), size_t{1});
        ChooseFromRowMenu(design.FilterTree(), "Fax", {"Zeile entfernen"});
        QVERIFY(s.Rows(s.Designer().FilterTree(), 201).empty());
        QCOMPARE(s.Columns().size(), size_t{2});
        ChooseFromRowMenu(design.QueryTree(), "Kunden.Fax", {"Zeile entfernen"});
        QCOMPARE(s.Columns().size(), size_t{1});
        QVERIFY(ClickRow(design.QueryTree(), "Kunden.Ort"));
        QTest::keyClick(design.QueryTree(), Qt::Key_Delete);
        QVERIFY(s.Columns().empty());
        Press(*s.window, kCommandUndo);
        QCOMPARE(s.Columns().size(), size_t{1});

        // A formula field: the panel, a double-click puts a column at the caret, save lists it.
        s.window->activateWindow();  // the closed menus leave the offscreen window inactive
        QVERIFY(QTest::qWaitForWindowActive(s.window));
        Press(*s.window, 66);
        QTRY_VERIFY(s.window->FormulaPanel().isVisible());
        auto* name = Control<QLineEdit>(&s.window->FormulaPanel(), "Bezeichnung des Berechnungsfeldes");
        QVERIFY(name);
        name->setFocus();
        Type(name, "Doppelt");
        auto* formula = s.window->FormulaPanel().findChild<QPlainTextEdit*>();
        formula->setFocus();
        Type(formula, " * 2");
        QTest::keyClick(formula, Qt::Key_Home);
        QVERIFY(DoubleClickRow(design.ColumnList(), "KundenNr"));
        QCOMPARE(formula->toPlainText(), QStringLiteral("Kunden.KundenNr  * 2"));
        QVERIFY2(UnnamedControls(s.window).isEmpty(), qPrintable(UnnamedControls(s.window).join(", ")));
        Press(*s.window, 71);
        QTRY_VERIFY(!s.window->FormulaPanel().isVisible());
        QVERIFY(design.ColumnList()->FindRow("Doppelt") >= 0);
        // Cancel leaves the list as it was.
        Press(*s.window, 66);
        Press(*s.window, 72);
        QTRY_VERIFY(!s.window->FormulaPanel().isVisible());

        // Deleting it asks first; "No" keeps it, "Yes" removes it from the list.
        QVERIFY(ClickRow(design.ColumnList(), "Doppelt"));
        s.user.QueueYesNo(false);
        Press(*s.window, kCommandDeleteFormula);
        QVERIFY(design.ColumnList()->FindRow("Doppelt") >= 0);
        QVERIFY(ClickRow(design.ColumnList(), "Doppelt"));
        s.user.QueueYesNo(true);
        Press(*s.window, kCommandDeleteFormula);
        QCOMPARE(design.ColumnList()->FindRow("Doppelt"), -1);
        QCOMPARE(s.user.Messages().size(), size_t{2});
        for (const PromptRecord& question : s.user.Messages()) {
            QCOMPARE(question.kind, "yesno");
            QCOMPARE(question.caption, "Berechnungsfeld löschen");
        }

        // A new query asks; the English "No" keeps the query.
        QVERIFY(Choose(s.window->Ribbon().Combo(kCommandLanguage), "English"));
        s.user.QueueYesNo(false);
        Press(*s.window, 83);
        QCOMPARE(s.user.Messages().back().caption, "Create a new query");
        QCOMPARE(s.Columns().size(), size_t{1});
        // "Yes" saves the current query first: the save dialog asks for its name.
        s.app.SetSavedQueriesRoot(s.folder.Path() / "Saved Queries");
        QTimer::singleShot(50, s.window, [] {
            auto* dialog = qobject_cast<ui::CVelmar_GUI_OpenSaveDlg*>(QApplication::activeModalWidget());
            if (!dialog) return;
            QTest::keyClicks(dialog->findChild<QLineEdit*>(), "Vorher");
            for (auto* button : dialog->findChildren<QPushButton*>()) {
                if (button->text() == "Save query") button->click();
            }
        });
        s.user.QueueYesNo(true);
        Press(*s.window, 83);
        QVERIFY(std::filesystem::exists(s.folder.Path() / "Saved Queries" / "Vorher.kavelo"));
        QVERIFY(s.Columns().empty());
        QVERIFY(design.MainTableList()->isVisible());
    }
};

QTEST_MAIN(DesignViewTest)
#include "design_view_test.moc"
