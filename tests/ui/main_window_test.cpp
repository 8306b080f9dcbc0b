// The session on the desktop: start-up on the demonstration database and the
// switch to another SQLite file, with the real main window.

#include <QPointer>
#include <QComboBox>
#include <QtTest>

#include "app/velmar_app.h"
#include "common/program_folder.h"
#include "support/scripted_prompt.h"
#include "support/settings_copy.h"
#include "support/temp_folder.h"
#include "ui/main_window.h"

using kavelo::CVelmarApp;

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    static CVelmarApp::WindowFactory RealWindow() {
        // The factory builds the real CVelmar_GUI, so StartUp shows the actual main window.
        return [](CVelmarApp& app) { return std::make_unique<CVelmar_GUI>(app); };
    }
    // The result is null when the app has no main window, as after a start-up that ended.
    static QWidget* Window(CVelmarApp& app) { return dynamic_cast<QWidget*>(app.MainWindow()); }

private slots:
    void startsOnTheGermanDemonstrationDatabase() {
        kavelo::test::CScriptedPrompt user;
        kavelo::test::CSettingsCopy settings;
        CVelmarApp app(RealWindow());
        // Each test gives the app its own settings file before StartUp.
        app.SetSettingsDatabasePath(settings.Path());
        QCOMPARE(CVelmarApp::Instance(), &app);
        const auto started = app.StartUp(kavelo::GermanDemoConnection());
        QVERIFY(started.run_message_loop);
        QVERIFY(user.Messages().empty());
        QVERIFY(app.SQLiteDatabase().IsOpen());
        QVERIFY(!app.IsOdbcSession());
        // A SQLite session makes the SQLite database its current database.
        QCOMPARE(&app.CurrentDatabase(), static_cast<CDBBasisclass::CDatabase*>(&app.SQLiteDatabase()));
        QCOMPARE(app.WorkContainer()->SqlDialect(), 6);
        QCOMPARE(Window(app)->windowTitle(), QStringLiteral("Deutsch Demo-Datenbank: DemoDB Deutsch.db3"));
        QCOMPARE(app.SavedQueriesRoot(), kavelo::ProgramFolder() / "Gespeicherte Anfragen");
        QCOMPARE(app.SQLiteDatabase().Path(), (kavelo::ProgramFolder() / "DemoDB Deutsch.db3").string());
        // The main-table list offers the visible tables, the virtual one among them, not the hidden one.
        auto* tables = Window(app)->findChild<QComboBox*>(QStringLiteral("mainTableList"));
        QVERIFY(tables != nullptr);
        QVERIFY(tables->findText("Offene Bestellungen") >= 0);
        QVERIFY(tables->findText("Kunden") >= 0);
        QCOMPARE(tables->findText("Lagerbestand"), -1);
        // Opened read-write: the session may write to its database.
        QCOMPARE(app.SQLiteDatabase().ExecSQL("CREATE TEMP TABLE scratch (a)"), 0);
    }

    void savedQueriesRootFollowsTheLanguageAtStartUp() {
        kavelo::test::CScriptedPrompt user;
        kavelo::test::CSettingsCopy settings;
        CVelmarApp app(RealWindow());
        app.SetSettingsDatabasePath(settings.Path());
        app.SetLanguage(kavelo::UiLanguage::English);
        app.StartUp(kavelo::GermanDemoConnection());
        app.SetLanguage(kavelo::UiLanguage::German);
        // The root is fixed by the language at start-up: English gives "Saved Queries", and
        // switching to German afterwards does not move it.
        QCOMPARE(app.SavedQueriesRoot(), kavelo::ProgramFolder() / "Saved Queries");
    }

    void titleWithoutAccessInformation() {
        kavelo::ConnectionChoice choice;
        choice.row = {"SQLite", "", ""};
        // With an empty second part the title keeps a trailing blank; with a path it becomes
        // "SQLite : /data/x.db3".
        QCOMPARE(kavelo::MainWindowTitle(choice), std::string("SQLite "));
        choice.row = {"SQLite", "/data/x.db3", ""};
        QCOMPARE(kavelo::MainWindowTitle(choice), std::string("SQLite : /data/x.db3"));
    }

    void unknownKindsAndACancelledChooserEndQuietly() {
        // Each kind gets a fresh prompt, settings copy and app, so no run sees messages or
        // settings from the one before.
        for (int kind : {0, 4, 7, 8, -1}) {
            kavelo::test::CScriptedPrompt user;
            kavelo::test::CSettingsCopy settings;
            CVelmarApp app(RealWindow());
            app.SetSettingsDatabasePath(settings.Path());
            auto choice = kavelo::GermanDemoConnection();
            choice.kind = kind;
            const auto started = app.StartUp(choice);
            QVERIFY(!started.run_message_loop);
            QCOMPARE(started.exit_code, 0);
            QVERIFY(app.MainWindow() == nullptr);
            QVERIFY(user.Messages().empty());
        }
        kavelo::test::CSettingsCopy settings;
        CVelmarApp app(RealWindow());
        app.SetSettingsDatabasePath(settings.Path());
        // With no choice at all, the app does not enter the message loop either.
        QVERIFY(!app.StartUp(std::nullopt).run_message_loop);
    }

    void aMissingFileLeavesTheProgramRunningWithItsMessage() {
        kavelo::test::CScriptedPrompt user;
        kavelo::test::CTempFolder folder;
        kavelo::test::CSettingsCopy settings;
        CVelmarApp app(RealWindow());
        app.SetSettingsDatabasePath(settings.Path());
        auto choice = kavelo::GermanDemoConnection();
        choice.database_file = folder.File("gone.db3");
        // A missing file still leaves the message loop and the window running. The user gets one
        // message captioned "Fehler beim Öffnen", and the file is not created.
        QVERIFY(app.StartUp(choice).run_message_loop);
        QCOMPARE(user.Captions(), std::vector<std::string>{"Fehler beim Öffnen"});
        QVERIFY(!app.SQLiteDatabase().IsOpen());
        QVERIFY(!std::filesystem::exists(folder.File("gone.db3")));  // not created
        QVERIFY(Window(app) != nullptr);
    }

    void reopenReplacesTheSessionByOneOnTheNewFile() {
        kavelo::test::CScriptedPrompt user;
        kavelo::test::CTempFolder folder;
        const std::string imported = folder.File("import.db3");
        {
            CDBSQLite::CDatabase writer(imported, false, true);
            QCOMPARE(writer.ExecSQL("CREATE TABLE items (a)"), 0);
        }
        CVelmarApp app(RealWindow());
        // The settings file lies in the temporary folder, so the connection row written on
        // reopening can be read back below.
        app.SetSettingsDatabasePath(folder.File("Kavelo Settings.settings"));
        app.StartUp(kavelo::GermanDemoConnection());
        QCOMPARE(app.ConnectionID(), -1);  // the German demonstration's rows
        // The QPointer becomes null when the old window is deleted, which shows that reopening
        // replaced the window.
        QPointer<QWidget> old_window = Window(app);

        app.ReopenWithSQLiteFile(imported);
        QVERIFY(old_window.isNull());
        QVERIFY(app.WorkContainer() != nullptr);
        // Its own rows, not the demonstration's: a new row of the connections used before.
        QVERIFY(app.ConnectionID() > 0);
        CDBSQLite::CDatabase settings(folder.File("Kavelo Settings.settings"), true);
        // The new connection's ID must be the one stored in the LastConnections row that this
        // query selects.
        QCOMPARE(settings.ScalarQuery("SELECT ConnectionID FROM LastConnections WHERE database = 6"),
                 app.ConnectionID());
        QCOMPARE(Window(app)->windowTitle(), QString::fromStdString("Kavelo 2.0 - SQLite - " + imported));
        QCOMPARE(app.SQLiteDatabase().Path(), imported);
        QCOMPARE(app.SQLiteDatabase().ScalarQuery("SELECT COUNT(*) FROM sqlite_master WHERE name = 'items'"), 1);
        // The imported database is opened read-only.
        QCOMPARE(app.SQLiteDatabase().ExecSQL("CREATE TABLE more (a)"), -1);
        // The refused write leaves a message whose text contains "readonly".
        QVERIFY(user.Messages().back().text.find("readonly") != std::string::npos);
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
