// The open/save dialog driven as a user drives it: typing a name, clicking
// the buttons, choosing files and renaming them in place.

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <fstream>

#include "support/scripted_prompt.h"
#include "support/temp_folder.h"
#include "ui/dialogs/open_save_dialog.h"

using kavelo::UiLanguage;
using kavelo::ui::CVelmar_GUI_OpenSaveDlg;
using kavelo::ui::OpenSaveMode;
using kavelo::ui::OpenSaveOutcome;
namespace fs = std::filesystem;

// The temporary folder is a member, so it lasts for every slot of this object: files made in one
// slot are still there in later ones, and MakeRoot only adds or overwrites its own files.
class OpenSaveDialogTest : public QObject {
    Q_OBJECT

private:
    // Finds a push button by its visible caption, so the lookup depends on the dialog's language.
    // It returns nullptr when no caption matches.
    static QPushButton* Button(QWidget& dialog, const QString& text) {
        for (auto* button : dialog.findChildren<QPushButton*>()) {
            if (button->text() == text) return button;
        }
        return nullptr;
    }

    // Gives the root one query file at the top and one inside the subfolder Vertrieb. Only the
    // .kavelo names matter, not the contents. The save test expects Vertrieb to list exactly one
    // file, shown without its extension. The open test expects Umsatz as the first file of the
    // root.
    void MakeRoot() {
        root = folder.Path() / "Gespeicherte Anfragen";
        fs::create_directories(root / "Vertrieb");
        std::ofstream(root / "Umsatz.kavelo") << "x";
        std::ofstream(root / "Vertrieb" / "Kunden.kavelo") << "x";
    }

    // KAVELO_BUILD_DIR is pasted in as a string literal. mkpath creates the folder when it is
    // missing, and the image format follows from the .png suffix.
    static void SaveScreenshot(QWidget& widget, const QString& name) {
        const QString folder = QStringLiteral(KAVELO_BUILD_DIR "/screenshots");
        QDir().mkpath(folder);
        widget.grab().save(folder + "/" + name + ".png");
    }

    // The open tests click inside the list and type keys, so the dialog must be the active window
    // before they start.
    static void Show(QDialog& dialog) {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
    }

    kavelo::test::CTempFolder folder;
    fs::path root;

private slots:
    void savesTheTypedNameInTheChosenFolder() {
        kavelo::test::CScriptedPrompt user;
        MakeRoot();
        fs::path saved_to;
        // The callback receives the full target path and returns whether saving worked. Returning
        // true is what lets the dialog accept, as the failing callback in the next slot shows.
        CVelmar_GUI_OpenSaveDlg dialog(root, OpenSaveMode::Save, UiLanguage::German, [&](const fs::path& path) {
            saved_to = path;
            return true;
        });
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Anfrage speichern"));
        auto* tree = dialog.findChild<QTreeWidget*>();
        // The tree's single top item is the root folder, and its first child is Vertrieb.
        tree->setCurrentItem(tree->topLevelItem(0)->child(0));  // Vertrieb
        auto* files = dialog.findChild<QListWidget*>();
        QCOMPARE(files->count(), 1);
        QCOMPARE(files->item(0)->text(), QStringLiteral("Kunden"));
        SaveScreenshot(dialog, "open_save_dialog");

        QPushButton* save = Button(dialog, "Speichern");
        QTest::mouseClick(save, Qt::LeftButton);  // no name yet: nothing happens
        QVERIFY(dialog.isVisible());
        // The typed name has no extension. The dialog appends .kavelo and puts the file in the
        // folder selected in the tree, not in the root.
        QTest::keyClicks(dialog.findChild<QLineEdit*>(), "Umsatz 2017");
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Outcome(), OpenSaveOutcome::Saved);
        QCOMPARE(saved_to, root / "Vertrieb" / "Umsatz 2017.kavelo");
    }

    void aFailedSaveKeepsTheDialogOpen() {
        kavelo::test::CScriptedPrompt user;
        MakeRoot();
        // This callback always reports failure. The dialog must stay visible, and while nothing
        // has succeeded its outcome reads Cancelled.
        CVelmar_GUI_OpenSaveDlg dialog(root, OpenSaveMode::Save, UiLanguage::English, [](const fs::path&) { return false; });
        dialog.show();
        QTest::keyClicks(dialog.findChild<QLineEdit*>(), "x");
        QTest::mouseClick(Button(dialog, "Save query"), Qt::LeftButton);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.Outcome(), OpenSaveOutcome::Cancelled);
    }

    void opensTheChosenFileOrOffersANewQuery() {
        kavelo::test::CScriptedPrompt user;
        MakeRoot();
        CVelmar_GUI_OpenSaveDlg dialog(root, OpenSaveMode::Open, UiLanguage::English);
        Show(dialog);
        // The queued false is the answer to the prompt this click raises. The dialog must stay
        // open, and the prompt's caption is checked afterwards.
        user.QueueOkCancel(false);  // no file chosen: stay
        QTest::mouseClick(Button(dialog, "Open query"), Qt::LeftButton);
        QVERIFY(dialog.isVisible());
        QCOMPARE(user.Messages().at(0).caption, std::string("No query selected"));

        auto* files = dialog.findChild<QListWidget*>();
        // Item 0 is Umsatz: the root holds only Umsatz.kavelo, because Vertrieb appears in the
        // tree and not in the list. The first click selects the row, and the double-click opens it
        // with the full path, extension included.
        const QRect cell = files->visualItemRect(files->item(0));
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(files->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(dialog.Outcome(), OpenSaveOutcome::Opened);
        QCOMPARE(dialog.SelectedPath(), root / "Umsatz.kavelo");
    }

    void renamingInPlaceRenamesTheFileAndRefusesExistingNames() {
        kavelo::test::CScriptedPrompt user;
        MakeRoot();
        // Alt.kavelo is added so the root holds two files, and the list is expected to show Alt
        // first, ahead of Umsatz.
        std::ofstream(root / "Alt.kavelo") << "x";
        CVelmar_GUI_OpenSaveDlg dialog(root, OpenSaveMode::Open, UiLanguage::English);
        Show(dialog);
        auto* files = dialog.findChild<QListWidget*>();
        QCOMPARE(files->item(0)->text(), QStringLiteral("Alt"));
        files->setCurrentRow(0);
        files->editItem(files->item(0));
        // editItem creates a QLineEdit inside the list. selectAll makes the typed text replace the
        // old name instead of adding to it.
        auto* editor = files->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->selectAll();
        // Umsatz.kavelo already exists, so the rename must be refused with a "Name in use" prompt.
        // The file stays as it was and the item keeps its text.
        QTest::keyClicks(editor, "Umsatz");
        QTest::keyClick(editor, Qt::Key_Return);
        // The view commits the edit once control returns to the event loop.
        QTRY_COMPARE(user.Captions(), std::vector<std::string>{"Name in use"});
        QVERIFY(fs::exists(root / "Alt.kavelo"));
        QCOMPARE(files->item(0)->text(), QStringLiteral("Alt"));

        // A second attempt with a free name. QTRY waits for the commit on the event loop, and then
        // the old file must be gone.
        files->editItem(files->item(0));
        editor = files->findChild<QLineEdit*>();
        editor->selectAll();
        QTest::keyClicks(editor, "Neu");
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(fs::exists(root / "Neu.kavelo"));
        QVERIFY(!fs::exists(root / "Alt.kavelo"));
    }
};

QTEST_MAIN(OpenSaveDialogTest)
#include "open_save_dialog_test.moc"
