// Exports and saved queries from the main window, driven as a user drives
// them: ribbon buttons, the chart bar and the open/save dialog, on a real run
// of the demonstration database. The files are read back with real tools.

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "query/query_tree_ids.h"
#include "results/chart_export.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"
#include "ui/chart_bar.h"
#include "ui/dialogs/open_save_dialog.h"
#include "window_driver.h"

using namespace kavelo;
using namespace kavelo::test;
namespace fs = std::filesystem;

// Each slot builds its own Session, so every test starts from a fresh application, window,
// scripted user and temporary folder, and then checks the written files and the grid contents.
class ExportCommandsTest : public QObject {
    Q_OBJECT

private:
    // One running application on the German demonstration connection, with saved queries
    // redirected into the temporary folder.
    struct Session {
        // Declared before app, so the scripted user is installed for the whole life of the
        // application and window, including start-up and teardown.
        CScriptedPrompt user;
        CVelmarApp app{RealWindow()};
        CVelmar_GUI* window = nullptr;
        // Holds the exports and the Anfragen folder, and is removed with everything in it when the
        // Session ends.
        CTempFolder folder;

        Session() {
            app.StartUp(GermanDemoConnection());
            app.SetSavedQueriesRoot(folder.Path() / "Anfragen");
            // The root is created at once because the temporary folder starts empty; that folder
            // is also the fourth entry counted in csvJsonAndWorkbookOfARunReadBack.
            fs::create_directories(app.SavedQueriesRoot());
            window = &Gui(app);
            window->show();
            // qFatal stops the whole test program here, since every later step drives this window.
            if (!QTest::qWaitForWindowExposed(window)) qFatal("the window does not show");
        }
        // The logic's own result grid, as opposed to the Qt view's model, which some tests compare
        // against it.
        CQuickList& Grid() { return window->Logic().ResultGrid(); }
        // Counts the query's selected columns, which are the children of the kSelectedColumnsNode
        // top-level item.
        size_t Columns() {
            return window->Logic().Designer().QueryTree().FindTopLevelItem(kSelectedColumnsNode)->Children().size();
        }
    };

    // Customers' towns (in their countries) with the sum of their numbers, run into the result grid.
    static void BuildAndRun(Session& s, bool with_country = false) {
        ui::CDesignView& design = s.window->DesignView();
        QVERIFY(Choose(design.MainTableList(), "Kunden"));
        QVERIFY(ClickRow(design.TableTree(), "Kunden"));
        // with_country adds Land as an extra column ahead of Ort; only the XML test asks for it.
        if (with_country) {
            QVERIFY(ClickRow(design.ColumnList(), "Land"));
            Press(*s.window, 37);
        }
        QVERIFY(ClickRow(design.ColumnList(), "Ort"));
        // Command 37 adds the chosen column to the query, and 50 adds KundenNr as a sum, as in the
        // design view tests.
        Press(*s.window, 37);
        QVERIFY(ClickRow(design.ColumnList(), "KundenNr"));
        Press(*s.window, 50);
        ClickTab(*s.window, RibbonTab::Output);
        // The grid fills after the switch to the Output tab, so QTRY_VERIFY keeps polling until
        // rows arrive instead of checking only once.
        QTRY_VERIFY(!s.Grid().TopLevelItems().empty());
    }

    // Acts on the open/save dialog once it runs modally (it blocks the caller until closed).
    static void WhenDialogShows(const std::function<void(ui::CVelmar_GUI_OpenSaveDlg&)>& act) {
        // Allocated on the heap and freed by deleteLater from its own slot, because it must
        // outlive this call: the caller then presses the command, and the timer fires inside that
        // command's modal event loop.
        auto* timer = new QTimer;
        // act is captured by value because the referenced std::function belongs to the caller's
        // full expression, which is gone by the time the timer fires.
        QObject::connect(timer, &QTimer::timeout, [timer, act] {
            auto* dialog = qobject_cast<ui::CVelmar_GUI_OpenSaveDlg*>(QApplication::activeModalWidget());
            // Ticks that come before the dialog is up do nothing; the timer keeps firing every 20
            // ms until the dialog appears.
            if (!dialog) return;
            // Stopped before act runs, so the actions happen only once even if act spins the event
            // loop.
            timer->stop();
            timer->deleteLater();
            act(*dialog);
        });
        timer->start(20);
    }

    static void Click(QWidget& dialog, const QString& text) {
        for (auto* button : dialog.findChildren<QPushButton*>()) {
            // Matching is exact, and the first button whose text matches is clicked; QFAIL only
            // marks the test failed and returns from this helper.
            if (button->text() == text) return QTest::mouseClick(button, Qt::LeftButton);
        }
        QFAIL(qPrintable("no button " + text));
    }

    static void ChooseFile(QWidget& dialog, const QString& name) {
        auto* files = dialog.findChild<QListWidget*>();
        const auto found = files->findItems(name, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(name));
        // Only selects the entry; the caller's following click on the open button acts on it.
        // Saved queries are listed without the .kavelo extension, as the callers' names show.
        files->setCurrentItem(found.front());
    }

    static void SaveScreenshot(QWidget& widget, const QString& name) {
        // The preprocessor pastes the build directory literal onto the suffix, so screenshots go
        // into the build tree's screenshots folder, which is created if it is absent.
        const QString folder = QStringLiteral(KAVELO_BUILD_DIR "/screenshots");
        QDir().mkpath(folder);
        QVERIFY(widget.grab().save(folder + "/" + name + ".png"));
    }

    static std::string ReadFile(const fs::path& path) {
        // Binary mode reads the bytes unchanged, so the CSV's \r line ends stay visible to the
        // comparison below; a missing file gives an empty string.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Runs a Python check on `file`; the script's output, "failed" when it failed.
    static std::string Python(const std::string& script, const std::string& file) {
        const std::string output = file + ".out";
        // The script sits inside single quotes on the shell line, so it may use only double
        // quotes, as the callers' scripts do; the file becomes sys.argv[1], and stdout and stderr
        // both go to file + ".out".
        const std::string command = "/usr/bin/python3 -c '" + script + "' '" + file + "' > '" + output + "' 2>&1";
        const int status = std::system(command.c_str());
        // On failure the captured output follows "failed: ", so a failed QCOMPARE shows Python's
        // error.
        return status == 0 ? ReadFile(output) : "failed: " + ReadFile(output);
    }

    static std::string Cell(const CQuickList& grid, size_t row, size_t column) {
        // at() throws on a row past the end instead of reading beyond it.
        return std::string(grid.TopLevelItems().at(row)->Text(column));
    }

private slots:
    void csvJsonAndWorkbookOfARunReadBack() {
        Session s;
        BuildAndRun(s);
        const CQuickList& grid = s.Grid();
        const size_t rows = grid.TopLevelItems().size();

        const std::string csv = s.folder.File("Orte.csv");
        // Each export asks the scripted user for a file name, and the queued path answers that one
        // question.
        s.user.QueueFileChoice(csv);
        Press(*s.window, 43);
        QCOMPARE(s.user.Messages().back().caption, std::string("Dateinamen auswählen"));
        std::istringstream lines(ReadFile(csv));
        std::vector<std::string> read;
        for (std::string line; std::getline(lines, line);) read.push_back(line);
        // One header line, plus one line for each grid row.
        QCOMPARE(read.size(), rows + 1);
        // Fields are separated by semicolons and lines end in \r\n; getline strips only the \n, so
        // the expected line keeps the \r.
        QCOMPARE(read.at(1), Cell(grid, 0, 0) + ";" + Cell(grid, 0, 1) + "\r");

        const std::string json = s.folder.File("Orte.json");
        s.user.QueueFileChoice(json);
        Press(*s.window, 46);
        // The JSON is an array of one object per row; the script prints the count, the first row's
        // first value and the type name of its second, so the sum must be written as a number.
        const std::string json_read = Python(
            "import json,sys; rows=json.load(open(sys.argv[1],encoding=\"utf-8\")); "
            "print(len(rows), list(rows[0].values())[0], type(list(rows[0].values())[1]).__name__)",
            json);
        QCOMPARE(json_read, std::to_string(rows) + " " + Cell(grid, 0, 0) + " int\n");

        const std::string workbook = s.folder.File("Orte.xlsx");
        s.user.QueueFileChoice(workbook);
        Press(*s.window, 47);
        const std::string workbook_read = Python(
            "import openpyxl,sys; ws=openpyxl.load_workbook(sys.argv[1])[\"Tabelle1\"]; "
            "print(ws.max_row, ws[\"A2\"].value, type(ws[\"B2\"].value).__name__, ws.freeze_panes)",
            workbook);
        // max_row counts the header, hence rows + 1; the sheet is looked up by the name Tabelle1,
        // and a freeze_panes of A2 means the header row stays frozen.
        QCOMPARE(workbook_read, std::to_string(rows + 1) + " " + Cell(grid, 0, 0) + " int A2\n");
        // Every export wrote its own file whole; nothing half-written stays beside them.
        size_t files = 0;
        // The Python helper leaves .out files beside the exports, so they are skipped; adding the
        // bool counts one for each other entry.
        for (const auto& entry : fs::directory_iterator(s.folder.Path())) files += entry.path().extension() != ".out";
        QCOMPARE(files, size_t{4});  // the three exports and the saved-queries folder
        // Captions lists only warnings, information and errors, so the file questions asked above
        // do not count.
        QCOMPARE(s.user.Captions(), std::vector<std::string>{});
    }

    void theGroupedViewRefusesCsvAndAnXmlExportReadsBack() {
        Session s;
        BuildAndRun(s, true);
        const std::string xml = s.folder.File("Orte.xml");
        s.user.QueueFileChoice(xml);
        Press(*s.window, 44);
        // xmllint --noout exits with 0 only when the file parses as well-formed XML.
        QCOMPARE(std::system(("xmllint --noout '" + xml + "'").c_str()), 0);

        std::vector<std::string> shown;
        for (const auto& item : s.Grid().TopLevelItems()) shown.push_back(item->Text(0) + "|" + item->Text(1));
        Press(*s.window, 56);  // a run of the list view replaces the grid, then the file brings it back
        s.user.QueueFileChoice(xml);
        // Opening asks for a file through the same queue, so the same path is queued again; the
        // loaded grid must then match the one shown before, row for row.
        Press(*s.window, kCommandOpenXmlExport);
        QCOMPARE(s.user.Messages().back().caption, std::string("XML-Datei öffnen"));
        std::vector<std::string> read;
        for (const auto& item : s.Grid().TopLevelItems()) read.push_back(item->Text(0) + "|" + item->Text(1));
        QCOMPARE(read, shown);
        // The view's model must agree in row count, which shows the loaded rows reached the
        // screen.
        QCOMPARE(s.window->ResultsView().Grid()->model()->rowCount(), int(shown.size()));

        Press(*s.window, 57);
        const auto& groups = s.Grid().TopLevelItems();
        // Command 57 builds the grouped view; QTRY_VERIFY waits until some top-level row has
        // children.
        QTRY_VERIFY(std::any_of(groups.begin(), groups.end(), [](const auto& row) { return row->HasChildren(); }));
        // In the grouped view the CSV command answers with a single error and nothing else.
        Press(*s.window, 43);
        QCOMPARE(s.user.Captions(), std::vector<std::string>{"Error"});
        QCOMPARE(s.user.Messages().back().text, std::string("CSV-Export steht nur in der Listenansicht zur Verfügung !"));
    }

    void saveThenOpenRestoresTheQuery() {
        Session s;
        BuildAndRun(s);
        const fs::path saved = s.app.SavedQueriesRoot() / "Umsatz je Ort.kavelo";
        // Armed before pressing Save (85), because its modal dialog blocks Press until it closes.
        WhenDialogShows([](ui::CVelmar_GUI_OpenSaveDlg& dialog) {
            SaveScreenshot(dialog, "open_save_dialog_from_window");
            QTest::keyClicks(dialog.findChild<QLineEdit*>(), "Umsatz je Ort");
            Click(dialog, "Speichern");
        });
        Press(*s.window, 85);
        QVERIFY(fs::exists(saved));
        // Saving makes this the query's file, which lets the later Save write back without a
        // dialog.
        QCOMPARE(s.window->Logic().QueryFile(), saved);

        // A new query, not saving the current one first.
        s.user.QueueYesNo(false);
        // The queued false answers the yes/no question that command 83 asks.
        Press(*s.window, 83);
        QCOMPARE(s.Columns(), size_t{0});
        // A new query also forgets the file, so the next Save would open the dialog again.
        QVERIFY(s.window->Logic().QueryFile().empty());

        WhenDialogShows([](ui::CVelmar_GUI_OpenSaveDlg& dialog) {
            ChooseFile(dialog, "Umsatz je Ort");
            Click(dialog, "Öffnen");
        });
        Press(*s.window, 84);
        // Both columns, Ort and the sum of KundenNr, come back from the file.
        QCOMPARE(s.Columns(), size_t{2});
        const CWorkContainer& container = *s.app.WorkContainer();
        // MainTable gives a key that the work container resolves to the table's record, whose name
        // must be Kunden again.
        QCOMPARE(container.Table(s.window->Logic().Designer().MainTable()).tablename, std::string("Kunden"));
        QVERIFY(!s.window->DesignView().MainTableList()->isVisible());
        // The opened file is put first in the recent-files list.
        QCOMPARE(s.window->Logic().RecentFiles().Files().front(), saved.string());

        // Save goes back into the opened file without a dialog.
        fs::remove(saved);
        // The file was deleted first, so its reappearance proves this Save wrote it; no dialog
        // callback is armed, and no modal widget may remain.
        Press(*s.window, 85);
        QVERIFY(fs::exists(saved));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    void aDamagedFileKeepsTheCurrentQuery() {
        Session s;
        BuildAndRun(s);
        // Saved directly, without the dialog, which also makes Ganz.kavelo the current file that
        // the last check expects to stay.
        QVERIFY(s.window->Logic().SaveQuery(s.app.SavedQueriesRoot() / "Ganz.kavelo"));
        const std::string whole = ReadFile(s.app.SavedQueriesRoot() / "Ganz.kavelo");
        // The temporary stream is flushed and closed at the end of this statement, before the open
        // command reads the half-length file.
        std::ofstream(s.app.SavedQueriesRoot() / "Halb.kavelo", std::ios::binary) << whole.substr(0, whole.size() / 2);
        WhenDialogShows([](ui::CVelmar_GUI_OpenSaveDlg& dialog) {
            ChooseFile(dialog, "Halb");
            Click(dialog, "Öffnen");
        });
        Press(*s.window, 84);
        // The rejection is reported under the open caption only, and the two columns and the
        // current file stay as they were before the attempt.
        QCOMPARE(s.user.Captions(), std::vector<std::string>{"Anfrage öffnen"});
        QVERIFY(s.user.Messages().back().text.find("beschädigt") != std::string::npos);
        QCOMPARE(s.Columns(), size_t{2});
        QCOMPARE(s.window->Logic().QueryFile(), s.app.SavedQueriesRoot() / "Ganz.kavelo");
    }

    void theChartBarWritesTheScriptAndOpensThePage() {
        Session s;
        BuildAndRun(s);
        CQuickList_ExcelChartDlg& bar = s.window->ChartBar();
        QVERIFY(bar.isVisible());
        QCOMPARE(bar.TitleEdit()->text(), QStringLiteral("Chart-Titel"));
        // Ribbon line edit 77 mirrors the bar's title edit; typing into the bar updates it, as
        // checked next.
        QCOMPARE(s.window->Ribbon().LineEdit(77)->text(), QStringLiteral("Chart-Titel"));
        bar.TitleEdit()->selectAll();
        // The apostrophe tests the escaping in the script written below.
        QTest::keyClicks(bar.TitleEdit(), "O'Neils Orte");
        QCOMPARE(s.window->Ribbon().LineEdit(77)->text(), QStringLiteral("O'Neils Orte"));
        // Edit 79's text becomes the third argument of setChartInfos in the script.
        QTest::keyClicks(s.window->Ribbon().LineEdit(79), "Summe");
        SaveScreenshot(*s.window, "chart_bar");

        // Creating the chart writes chartData.js into ChartFolder and asks the scripted user to
        // open the template page with the data file as a query parameter, recorded with kind
        // openwith.
        QTest::mouseClick(bar.CreateButton(), Qt::LeftButton);
        QCOMPARE(s.user.Messages().back().kind, std::string("openwith"));
        QVERIFY(s.user.Messages().back().text.ends_with("/chartTemplate.html?dataFile=chartData.js"));
        const std::string script = ReadFile(ChartFolder() / "chartData.js");
        // The single quote comes out backslash-escaped inside a double-quoted JavaScript string,
        // on a line that starts with a tab.
        QVERIFY(script.find("\tsetChartInfos(\"O\\'Neils Orte\",\"\",\"Summe\");") != std::string::npos);
        // The data array c must start with the first grid row's first cell in single quotes.
        QVERIFY(script.find("var c=['" + Cell(s.Grid(), 0, 0) + "'") != std::string::npos);

        bar.Relabel(UiLanguage::English);
        QCOMPARE(bar.CreateButton()->text(), QStringLiteral("Create chart"));
    }
};

// Generates main, which creates the application object these widget tests need and runs each
// private slot; the moc include after it is needed because the Q_OBJECT class lives in this .cpp.
QTEST_MAIN(ExportCommandsTest)
#include "export_commands_test.moc"
