// The main window driven as a user would, offscreen: choose the main table,
// double-click columns, pick Sum from the ribbon, look at the SQL, undo and
// redo, delete a filter row, switch the language, run and see rows.

#include <QAbstractButton>
#include <QHeaderView>
#include <QLineEdit>
#include <QStatusBar>
#include <QTabBar>

#include "query/build_and_translate.h"
#include "query/query_tree_ids.h"
#include "support/scripted_prompt.h"
#include "support/settings_copy.h"
#include "support/shared_data.h"
#include "support/temp_folder.h"
#include "ui/panels/filter_panel_page.h"
#include "ui/panels/filter_panel_stack.h"
#include "window_driver.h"

using namespace kavelo;
using namespace kavelo::test;

class QueryDesignTest : public QObject {
    Q_OBJECT

private:
    // The members are built in declaration order, so the prompt and the settings copy exist before
    // the app and are destroyed after it. window points at the app's own window and is only set
    // once startup is done.
    struct Session {
        CScriptedPrompt user;
        CSettingsCopy settings;
        CVelmarApp app{RealWindow()};
        CVelmar_GUI* window = nullptr;

        // The settings path and the language are set before StartUp, so startup reads the copied
        // settings in the chosen language. The window must be exposed before any test clicks into
        // it.
        explicit Session(const ConnectionChoice& choice, UiLanguage language = UiLanguage::German) {
            app.SetSettingsDatabasePath(settings.Path());
            app.SetLanguage(language);
            app.StartUp(choice);
            window = &Gui(app);
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
        }
        ui::CDesignView& Design() { return window->DesignView(); }
        // Counts the columns in the designer's query tree, which is the logic's model rather than
        // the widget, so the checks don't depend on how the view draws rows.
        size_t Columns() {
            return window->Logic().Designer().QueryTree().FindTopLevelItem(kSelectedColumnsNode)->Children().size();
        }
    };

private slots:
    void buildsAQueryWithTheMouseAndTheRibbon() {
        Session s(GermanDemoConnection());
        ui::CDesignView& design = s.Design();
        QVERIFY(design.MainTableList()->isVisible());
        // The main table is chosen from its list, and then the same table is selected in the tree
        // so that the column list shows its columns, as the caption check confirms.
        QVERIFY(Choose(design.MainTableList(), "Kunden"));
        QVERIFY(ClickRow(design.TableTree(), "Kunden"));
        QCOMPARE(design.findChild<QLabel*>("columnListCaption")->text(), QStringLiteral("Tabellenfelder der Tabelle Kunden"));

        // A double-click shows the column and opens its filter panel.
        QVERIFY(DoubleClickRow(design.ColumnList(), "Ort"));
        QCOMPARE(s.Columns(), size_t{1});
        // Once a column is shown, the main table list is hidden and the tree caption changes.
        QVERIFY(!design.MainTableList()->isVisible());
        QCOMPARE(design.findChild<QLabel*>("tableTreeCaption")->text(), QStringLiteral("Hierarchische Tabellenansicht"));
        // The logic reports which panel kind is shown, and the widget stack's page for that kind
        // must carry the column name in its heading.
        QVERIFY(s.window->FilterPanels().Page(s.window->Logic().FilterPanels().Shown())->Heading().contains("Ort"));
        QVERIFY(!design.PanelHeading()->isVisible());  // the panel's own heading only
        QVERIFY(design.ApplyButton()->isVisible());

        // Selects KundenNr, then presses button 50, which the language test finds labelled Sum.
        // The query then has two columns.
        QVERIFY(ClickRow(design.ColumnList(), "KundenNr"));
        Press(*s.window, 50);
        QCOMPARE(s.Columns(), size_t{2});

        ClickTab(*s.window, RibbonTab::SqlViews);
        const QString shown = s.window->SqlEdit().toPlainText();
        const std::string expected = BuildAndTranslate(s.window->Logic().Designer(), *s.app.WorkContainer());
        // The SQL view must show exactly a freshly built statement. Its line ends are turned into
        // \n to match the editor's plain text.
        QCOMPARE(shown, QString::fromStdString(expected).replace("\r\n", "\n"));
        QVERIFY(shown.contains("SUM("));
        Press(*s.window, 61);  // Kavelo-JAVA
        // QTRY waits, because the translated text reaches the editor only after events are
        // processed.
        QTRY_VERIFY(s.window->SqlEdit().toPlainText().startsWith("\"CSELECT"));

        // Undo and redo with the keyboard in the design view.
        ClickTab(*s.window, RibbonTab::Query);
        // The focus must be on the column list so that Ctrl+Z and Ctrl+Y reach the design view.
        // Undo removes the column just added and redo brings it back.
        design.ColumnList()->setFocus();
        QTest::keyClick(design.ColumnList(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(s.Columns(), size_t{1});
        QTest::keyClick(design.ColumnList(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(s.Columns(), size_t{2});

        // Run: the results tab shows rows and the caption.
        ClickTab(*s.window, RibbonTab::Output);
        // QTRY waits for the run to fill the grid. The caption must hold the German row count text
        // with its double spaces around the slash.
        QTRY_VERIFY(s.window->ResultsView().Grid()->model()->rowCount() > 0);
        QVERIFY(s.window->ResultsView().Caption()->text().contains(" Zeilen  /  "));
        // No prompt may have appeared during the whole run.
        QVERIFY(s.user.Messages().empty());
    }

    void emptyFilterRowsAreDeletedWithTheDeleteKey() {
        Session s(GermanDemoConnection());
        ui::CDesignView& design = s.Design();
        QVERIFY(Choose(design.MainTableList(), "Kunden"));
        QVERIFY(ClickRow(design.TableTree(), "Kunden"));
        QVERIFY(ClickRow(design.ColumnList(), "Fax"));
        // Button 69 on Fax puts Fax into the filter rows, as the next check confirms.
        Press(*s.window, 69);
        const QString row = QStringLiteral("Fax");
        QVERIFY(design.FilterTree()->FindRow(row) >= 0);
        QVERIFY(ClickRow(design.FilterTree(), row));
        // Delete on the user row removes it from the view and from the logic's filtered-columns
        // node alike.
        QTest::keyClick(design.FilterTree(), Qt::Key_Delete);
        QCOMPARE(design.FilterTree()->FindRow(row), -1);
        const CQuickListItem* node = s.window->Logic().Designer().FilterTree().FindTopLevelItem(kFilteredColumnsNode);
        QVERIFY(node->Children().empty());
        // The node rows are no user rows: Delete leaves them.
        QVERIFY(ClickRow(design.FilterTree(), "Gefilterte Tabellenspalten"));
        QTest::keyClick(design.FilterTree(), Qt::Key_Delete);
        QVERIFY(design.FilterTree()->FindRow("Gefilterte Tabellenspalten") >= 0);
    }

    void anEmptyQueryStaysInTheDesignViewWithItsWarning() {
        Session s(GermanDemoConnection());
        // With no column selected, opening the SQL views raises a warning prompt, and the ribbon
        // goes back to the Query tab.
        ClickTab(*s.window, RibbonTab::SqlViews);
        QCOMPARE(s.user.Captions(), std::vector<std::string>{"Keine Anzeigelist festgelegt"});
        QCOMPARE(s.window->Ribbon().CurrentTab(), RibbonTab::Query);
    }

    void switchingTheLanguageRelabelsEverything() {
        Session s(GermanDemoConnection());
        ui::CDesignView& design = s.Design();
        QVERIFY(Choose(design.MainTableList(), "Kunden"));
        QVERIFY(ClickRow(design.TableTree(), "Kunden"));
        QVERIFY(ClickRow(design.ColumnList(), "Ort"));
        Press(*s.window, 37);
        // The German label joins its words with a no-break space, U+00A0.
        QCOMPARE(s.window->Ribbon().Button(49)->text(), QString::fromUtf8("Hilfe\u00A0öffnen"));
        // Choosing English in the ribbon's language combo switches the app's language and relabels
        // the ribbon, the tabs, the design view and the query tree, while the selected column
        // stays.
        QVERIFY(Choose(s.window->Ribbon().Combo(kCommandLanguage), "English"));
        QCOMPARE(s.app.Language(), UiLanguage::English);
        QCOMPARE(s.window->Ribbon().Button(49)->text(), QStringLiteral("Help"));
        QCOMPARE(s.window->Ribbon().Button(50)->text(), QStringLiteral("Sum"));
        QCOMPARE(s.window->Ribbon().Tabs()->tabText(0), QStringLiteral("Database query"));
        QCOMPARE(design.ApplyButton()->text(), QStringLiteral("Apply"));
        QCOMPARE(design.findChild<QLabel*>("columnListCaption")->text(), QStringLiteral("Columns of the table Kunden"));
        QVERIFY(design.QueryTree()->FindRow("selected tablecolumns") >= 0);
        QCOMPARE(s.Columns(), size_t{1});
        // Switching back must bring the German labels, with their no-break spaces, to the ribbon
        // and the tree again.
        QVERIFY(Choose(s.window->Ribbon().Combo(kCommandLanguage), "Deutsch"));
        QCOMPARE(s.window->Ribbon().Button(68)->text(), QString::fromUtf8("Filter\u00A0festlegen"));
        QVERIFY(design.QueryTree()->FindRow("Angezeigte Tabellenspalten") >= 0);
    }

    void everyControlHasAnAccessibleName() {
        Session s(GermanDemoConnection());
        // Each widget of the window is checked. Only buttons, combo boxes, line edits, item views,
        // plain-text edits and tab bars count as controls.
        QStringList unnamed;
        for (QWidget* widget : s.window->findChildren<QWidget*>()) {
            const bool control = qobject_cast<QAbstractButton*>(widget) || qobject_cast<QComboBox*>(widget) ||
                                 qobject_cast<QLineEdit*>(widget) || qobject_cast<QAbstractItemView*>(widget) ||
                                 qobject_cast<QPlainTextEdit*>(widget) || qobject_cast<QTabBar*>(widget);
            // Parts inside a combo box, a tab bar or a view belong to that control.
            bool part = qobject_cast<QHeaderView*>(widget) != nullptr;
            // Walks up the parents until one is a combo box, a tab bar or an item view, or until
            // the top is reached. Header views and such inner parts are named through the control
            // that owns them.
            for (const QObject* above = widget->parent(); above && !part; above = above->parent()) {
                part = qobject_cast<const QComboBox*>(above) || qobject_cast<const QTabBar*>(above) ||
                       qobject_cast<const QAbstractItemView*>(above);
            }
            if (control && !part && widget->accessibleName().isEmpty()) {
                // Each control without a name is reported by class and object name, so that one
                // failure lists them all.
                unnamed << QString::fromLatin1(widget->metaObject()->className()) + " " + widget->objectName();
            }
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
    }

    void chinookInvoiceLinesJoinTracksAndAlbums() {
        // The slot is skipped, with the returned message, when the shared file is missing. The
        // message is empty when the file is present.
        const std::string missing = kavelo::test::MissingSharedData("Chinook_Sqlite.sqlite");
        if (!missing.empty()) QSKIP(missing.c_str());
        const std::string chinook = SharedDataFile("Chinook_Sqlite.sqlite");
        CTempFolder folder;
        // The database is copied into a temporary folder so the shared file is never changed. The
        // German demonstration connection is reused with only its file replaced, and the interface
        // runs in English.
        std::filesystem::copy_file(chinook, folder.File("Chinook.sqlite"));
        ConnectionChoice choice = GermanDemoConnection();
        choice.database_file = folder.File("Chinook.sqlite");
        Session s(choice, UiLanguage::English);
        ui::CDesignView& design = s.Design();
        QVERIFY(Choose(design.MainTableList(), "InvoiceLine"));
        QVERIFY(ClickRow(design.TableTree(), "Album"));
        // With InvoiceLine as the main table, clicking Album shows the join path through Track in
        // the status bar, joined with U+2192 arrows.
        QCOMPARE(s.window->statusBar()->findChild<QLabel*>("joinPath")->text(),
                 QString::fromUtf8("InvoiceLine \u2192 Track \u2192 Album"));
        QVERIFY(ClickRow(design.ColumnList(), "Title"));
        Press(*s.window, 37);
        QVERIFY(ClickRow(design.TableTree(), "InvoiceLine"));
        QVERIFY(ClickRow(design.ColumnList(), "Quantity"));
        Press(*s.window, 50);
        ClickTab(*s.window, RibbonTab::Output);
        QTRY_VERIFY(s.window->ResultsView().Grid()->model()->rowCount() > 0);
        const int rows = s.window->ResultsView().Grid()->model()->rowCount();
        // The caption must start with the same row count the grid holds, followed by " rows  /  ".
        QVERIFY(s.window->ResultsView().Caption()->text().startsWith(QString::number(rows) + " rows  /  "));
    }
};

QTEST_MAIN(QueryDesignTest)
#include "query_design_test.moc"
