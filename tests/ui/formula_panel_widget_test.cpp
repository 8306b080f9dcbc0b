// The formula panel as a user drives it: typing a name and a formula, the
// function list, columns chosen in the main window's column list, the two
// modes, saving, and carets that stand after umlauts.

#include <QtTest>

#include "filters/formula_fields.h"
#include "panel_session.h"
#include "ui/panels/formula_panel_widget.h"
#include "window_logic/formula_panel.h"

using kavelo::FormulaPanelField;
using kavelo::FormulaSaveResult;
using kavelo::UiLanguage;
using kavelo::test::Control;

namespace {

struct Formulas {
    // collection is declared first, so it exists when logic is given it. It is loaded only in the
    // constructor body, after logic has been built.
    explicit Formulas(kavelo::test::CPanelSession& session, UiLanguage language = UiLanguage::German)
        : logic(session.container, session.settings, language, collection, session.designer.get()),
          widget(logic, language) {
        // The collection is loaded from the session's settings in the panel's language, so saved
        // and edited fields come from there.
        collection.Load(session.settings, language);
        widget.resize(800, 360);
        widget.show();
        widget.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&widget));
    }
    kavelo::CFormulaCollection collection;
    kavelo::CFormulaPanel logic;
    CFormulaPanelWidget widget;
};

}  // namespace

class FormulaPanelWidgetTest : public QObject {
    Q_OBJECT

private slots:
    void createsAFormulaFieldFromWhatWasTyped() {
        kavelo::test::CPanelSession session;
        Formulas panel(session);
        panel.logic.New();  // the ribbon's "Berechnungsfeld erstellen"
        // Changes made through the logic reach the widget only through Reload, so every test calls
        // it after New, Edit, Save or ChooseColumn.
        panel.widget.Reload();
        auto* name = Control<QLineEdit>(&panel.widget, "Bezeichnung des Berechnungsfeldes");
        auto* formula = Control<QPlainTextEdit>(&panel.widget, "Formel");
        QVERIFY(name && formula);
        // After New, the focus is on the name field.
        QCOMPARE(QApplication::focusWidget(), name);
        kavelo::test::Type(name, "Größe mit Aufschlag");
        QTest::mouseClick(formula->viewport(), Qt::LeftButton);
        QTest::keyClicks(formula, "Artikel.Preis + 10%");
        QCOMPARE(panel.logic.Save(), FormulaSaveResult::Saved);  // the ribbon's "Berechnungsfeld speichern"
        // The field is stored under a name that differs from the typed "Größe mit Aufschlag":
        // spaces and umlauts do not survive as typed, and the lookup uses "Gr_e_mit_Aufschlag".
        const kavelo::FormulaFieldRow* saved = panel.collection.Find("Gr_e_mit_Aufschlag");
        QVERIFY(saved);
        // Saving rewrites "+ 10%" as a factor: the stored formula is " Artikel.Preis * 1.10", with
        // a leading blank.
        QCOMPARE(kavelo::ui::ToQString(saved->formula), QStringLiteral(" Artikel.Preis * 1.10"));
        QVERIFY(session.designer->SelectMainTable(session.Table("Artikel")));
        // The saved field can be chosen as a column of the main table without reloading anything.
        QVERIFY(session.designer->SelectColumn("Gr_e_mit_Aufschlag"));  // offered in the column list at once

        // A missing name moves the focus to it.
        panel.logic.New();
        panel.widget.Reload();
        QTest::mouseClick(formula->viewport(), Qt::LeftButton);
        QTest::keyClicks(formula, "1");
        // Save refuses a formula without a name, and the next Reload puts the focus on the name
        // field while keeping the typed formula.
        QCOMPARE(panel.logic.Save(), FormulaSaveResult::MissingField);
        panel.widget.Reload();
        QCOMPARE(QApplication::focusWidget(), name);
        QCOMPARE(formula->toPlainText(), QStringLiteral("1"));
    }

    void functionsAndColumnsGoToTheCaretAfterUmlauts() {
        kavelo::test::CPanelSession session;
        Formulas panel(session);
        panel.logic.New();
        panel.widget.Reload();
        auto* formula = Control<QPlainTextEdit>(&panel.widget, "Formel");
        auto* functions = Control<QListWidget>(&panel.widget, "Funktionen");
        QVERIFY(formula && functions);
        QTest::mouseClick(formula->viewport(), Qt::LeftButton);
        kavelo::test::Type(formula, "\"Größe\" || ");
        // The logic counts the caret in UTF-8 bytes. The text has 11 characters, and ö and ß take
        // two bytes each, so the caret is at 13.
        QCOMPARE(panel.logic.Field(FormulaPanelField::Formula).Caret(), size_t{13});  // bytes; Qt counts 11

        // Clicking a function inserts "SQRT(  )" at the caret. The caret then lands between the
        // blanks: 11 characters, plus 5 for "SQRT(", plus one blank gives 17.
        QTest::mouseClick(functions->viewport(), Qt::LeftButton, {},
                          functions->visualItemRect(functions->item(0)).center());  // "Wurzel von ()"
        QCOMPARE(formula->toPlainText(), QStringLiteral("\"Größe\" || SQRT(  )"));
        QCOMPARE(formula->textCursor().position(), 17);  // between the two blanks
        QCOMPARE(QApplication::focusWidget(), formula);
        QTest::keyClicks(formula, "x");
        QCOMPARE(formula->toPlainText(), QStringLiteral("\"Größe\" || SQRT( x )"));

        // A column chosen in the main window's column list goes to the caret.
        QTest::keyClick(formula, Qt::Key_End);
        // Before the ")" at position 19, the column is inserted as "Artikel.Größe ".
        QTest::keyClick(formula, Qt::Key_Left);  // before the closing ")"
        QVERIFY(panel.logic.ChooseColumn(session.Table("Artikel"), "Größe"));
        panel.widget.Reload();
        QCOMPARE(formula->toPlainText(), QStringLiteral("\"Größe\" || SQRT( x Artikel.Größe )"));
        // 19 plus the 14 inserted characters gives 33. The two "Größe" add two bytes each in the
        // logic, which gives 37.
        QCOMPARE(formula->textCursor().position(), 33);  // byte 37 in the logic
        QTest::keyClicks(formula, "/ 2");
        // Typing alone updates the logic's formula text; no Save is needed for that.
        QCOMPARE(kavelo::ui::ToQString(panel.logic.Field(FormulaPanelField::Formula).text),
                 QStringLiteral("\"Größe\" || SQRT( x Artikel.Größe / 2)"));
    }

    void ifThenElseFieldsAndTheirSelection() {
        kavelo::test::CPanelSession session;
        Formulas panel(session);
        // Lieferstatus is loaded in if-then-else mode with its condition in field (1) and a value
        // in field (4).
        QVERIFY(panel.logic.Edit("Lieferstatus"));
        panel.widget.Reload();
        auto* condition = Control<QLineEdit>(&panel.widget, "wenn diese Bedingung zutrifft (1)");
        auto* value = Control<QLineEdit>(&panel.widget, "dann diesen Wert ausgeben (1)");
        auto* otherwise = Control<QLineEdit>(&panel.widget, "dann diesen Wert ausgeben (4)");
        QVERIFY(condition && value && otherwise);
        QVERIFY(Control<QRadioButton>(&panel.widget, "Wenn-Dann-Sonst-Feld")->isChecked());
        QVERIFY(condition->isVisible());
        QCOMPARE(condition->text(), QStringLiteral("Bestellungen.Lieferdatum IS NULL"));
        QCOMPARE(otherwise->text(), QStringLiteral("'geliefert'"));

        // Select "nicht" in "'nicht geliefert'" and let a column replace it.
        value->setFocus();
        value->setText(QStringLiteral("'nicht geliefert' für Größe"));
        // The selection covers the five characters of "nicht" after the quote.
        value->setSelection(1, 5);
        QVERIFY(panel.logic.ChooseColumn(session.Table("Bestellungen"), "Status"));
        panel.widget.Reload();
        QCOMPARE(value->text(), QStringLiteral("' Bestellungen.Status  geliefert' für Größe"));
        // The column is inserted as " Bestellungen.Status " (21 characters) in place of the
        // selection, so the caret is at 1 + 21 = 22 and two blanks stand before "geliefert".
        QCOMPARE(value->cursorPosition(), 22);

        // Back in formula mode the first condition is the formula.
        QTest::mouseClick(Control<QRadioButton>(&panel.widget, "Formelfeld"), Qt::LeftButton);
        auto* formula = Control<QPlainTextEdit>(&panel.widget, "Formel");
        QVERIFY(formula->isVisible());
        QCOMPARE(formula->toPlainText(), QStringLiteral("Bestellungen.Lieferdatum IS NULL"));
        QCOMPARE(panel.logic.Mode(), kavelo::FormulaMode::Formula);
    }

    void languageAndAccessibleNames() {
        kavelo::test::CPanelSession session;
        Formulas panel(session);
        panel.logic.New();
        panel.widget.Reload();
        // The names are checked again after the switch to English and to if-then-else mode,
        // because that mode shows fields that are hidden in formula mode.
        QVERIFY2(kavelo::test::UnnamedControls(&panel.widget).isEmpty(),
                 qPrintable(kavelo::test::UnnamedControls(&panel.widget).join(", ")));
        panel.widget.SetLanguage(UiLanguage::English);
        QVERIFY(Control<QLineEdit>(&panel.widget, "Name of the formula field"));
        auto* functions = Control<QListWidget>(&panel.widget, "functions");
        QVERIFY(functions);
        QCOMPARE(functions->item(0)->text(), QStringLiteral("Square root of ()"));
        QTest::mouseClick(Control<QRadioButton>(&panel.widget, "if-then-else field"), Qt::LeftButton);
        QVERIFY(Control<QLineEdit>(&panel.widget, "this output this value (4)"));
        QVERIFY2(kavelo::test::UnnamedControls(&panel.widget).isEmpty(),
                 qPrintable(kavelo::test::UnnamedControls(&panel.widget).join(", ")));
    }
};

QTEST_MAIN(FormulaPanelWidgetTest)
#include "formula_panel_widget_test.moc"
