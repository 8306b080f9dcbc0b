// Renders the main window in each view, in both languages, to PNG files under
// the build folder (build/screenshots), to be looked at and for the user guide.

#include <QDir>

#include "support/scripted_prompt.h"
#include "support/settings_copy.h"
#include "window_driver.h"

using namespace kavelo;
using namespace kavelo::test;

class WindowScreenshotsTest : public QObject {
    Q_OBJECT

private:
    // The same screenshots folder results_view_test uses, created if missing.
    static QString Folder() {
        const QString folder = QString::fromStdString((ProgramFolder().parent_path() / "screenshots").string());
        QDir().mkpath(folder);
        return folder;
    }

    static void Save(CVelmar_GUI& window, const QString& name) {
        const QString path = Folder() + "/" + name + ".png";
        // The path is printed if the PNG cannot be written.
        QVERIFY2(window.grab().save(path), qPrintable(path));
    }

private slots:
    void eachViewInEachLanguage() {
        // Each pass builds its own prompt, settings copy and application, all destroyed at the end
        // of the loop body before the next language starts.
        for (const UiLanguage language : {UiLanguage::German, UiLanguage::English}) {
            CScriptedPrompt user;
            CSettingsCopy settings;
            CVelmarApp app(RealWindow());
            // The settings path and the language are set before StartUp.
            app.SetSettingsDatabasePath(settings.Path());
            app.SetLanguage(language);
            app.StartUp(GermanDemoConnection());
            CVelmar_GUI& window = Gui(app);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            // The suffix keeps the German and English files apart, for example results-grouped-de
            // and results-grouped-en.
            const QString suffix = language == UiLanguage::English ? "en" : "de";
            Save(window, "empty-query-" + suffix);

            ui::CDesignView& design = window.DesignView();
            QVERIFY(Choose(design.MainTableList(), "Bestellpositionen"));
            QVERIFY(ClickRow(design.TableTree(), "Kunden"));
            QVERIFY(ClickRow(design.ColumnList(), "Ort"));
            Press(window, 37);
            QVERIFY(ClickRow(design.TableTree(), "Bestellpositionen"));
            QVERIFY(ClickRow(design.ColumnList(), "Menge"));
            Press(window, 50);
            QVERIFY(ClickRow(design.TableTree(), "Kunden"));
            QVERIFY(DoubleClickRow(design.ColumnList(), "Land"));
            Save(window, "query-design-" + suffix);

            ClickTab(window, RibbonTab::SqlViews);
            Save(window, "sql-view-" + suffix);
            ClickTab(window, RibbonTab::Output);
            // Switching to the output tab starts a run. The grab waits for rows so it does not
            // capture an empty list.
            QTRY_VERIFY(window.ResultsView().Grid()->model()->rowCount() > 0);
            Save(window, "results-" + suffix);
            // Press waits for any run before clicking command 57, and the grab follows right after
            // the click.
            Press(window, 57);
            Save(window, "results-grouped-" + suffix);
            ClickTab(window, RibbonTab::Formula);
            Save(window, "formula-tab-" + suffix);
            // No pass may have shown a message in either language.
            QVERIFY(user.Messages().empty());
        }
    }
};

QTEST_MAIN(WindowScreenshotsTest)
#include "window_screenshots_test.moc"
