// Each filter panel and the formula panel rendered in both languages to PNG
// files under build/screenshots, with real contents of the German
// demonstration database (for the user guide and for looking at them).

#include <QtTest>

#include "panel_session.h"
#include "ui/panels/filter_panel_page.h"
#include "ui/panels/filter_panel_stack.h"
#include "ui/panels/formula_panel_widget.h"
#include "window_logic/filter_box_choice.h"
#include "window_logic/formula_panel.h"

using kavelo::FilterBoxKind;
using kavelo::UiLanguage;

namespace {

// Only German maps to "de"; every other language maps to "en".
QString LanguageName(UiLanguage language) { return language == UiLanguage::German ? "de" : "en"; }

// ScreenshotFolder creates the folder when needed. If grabbing or saving fails, QVERIFY2 reports
// the full path.
void Save(QWidget& widget, const QString& name) {
    const QString path = QString::fromStdString((kavelo::test::ScreenshotFolder() / name.toStdString()).string());
    QVERIFY2(widget.grab().save(path), qPrintable(path));
}

}  // namespace

class PanelScreenshotsTest : public QObject {
    Q_OBJECT

private slots:
    // Each language builds a fresh session from the demonstration database, so choices made on the
    // panels in the German pass don't carry into the English one.
    void filterPanels() {
        for (UiLanguage language : {UiLanguage::German, UiLanguage::English}) {
            kavelo::test::CPanelSession session(kavelo::ProgramFolder() / "DemoDB Deutsch.db3", language);
            // The main table is chosen before any column is opened. The pass stops here if the
            // designer rejects the table.
            QVERIFY(session.designer->SelectMainTable(session.Table("Bestellungen")));
            kavelo::CFilterPanels panels(session.container, *session.database, false, language);
            CFilterPanelStack stack(panels, language);
            stack.resize(1100, 440);
            stack.show();
            // Each shot names a column and the kind of panel it must open. The QCOMPARE below
            // fails when a column leads to another panel, so each file name keeps matching the
            // panel it shows.
            const struct {
                const char* table;
                const char* column;
                FilterBoxKind kind;
                const char* file;
            } shots[] = {
                {"Bestellungen", "Lieferdatum", FilterBoxKind::Date, "panel_date"},
                {"Bestellpositionen", "Menge", FilterBoxKind::Number, "panel_number"},
                {"Kunden", "Kunde", FilterBoxKind::Text, "panel_text"},
                {"Kunden", "Land", FilterBoxKind::DistinctValues, "panel_distinct"},
            };
            for (const auto& shot : shots) {
                QCOMPARE(panels.OpenColumn(*session.designer, session.Table(shot.table), shot.column), shot.kind);
                // A few choices, so that the picture shows a panel in use.
                if (shot.kind == FilterBoxKind::Date) {
                    // Dates are given as text in the day.month.year form with two-digit years, as
                    // the range 01.03.23 to 31.03.23 shows.
                    panels.DateBox().SetRangeMinimum(0, "01.03.23");
                    panels.DateBox().SetRangeMaximum(0, "31.03.23");
                    panels.DateBox().SelectQuickPeriod(kavelo::kQuickPeriodAgo);
                    panels.DateBox().SetFirstCount("3");
                    panels.DateBox().SetSecondCount("5");
                    panels.DateBox().SetCombinedCell(0, kavelo::kCombinedWeekdays, "Sa, So");
                } else if (shot.kind == FilterBoxKind::Number) {
                    panels.NumberBox().SetRangeMinimum(0, "10");
                    panels.NumberBox().SetRangeMaximum(0, "20");
                    panels.NumberBox().SelectRounding(4);
                } else if (shot.kind == FilterBoxKind::Text) {
                    panels.TextBox().ValueRow(0).value = "Hotel Scholz";
                    panels.TextBox().PatternRow(0) = {true, "B", "", ""};
                } else {
                    // Ticks the second value of the left list; at() throws when the list holds
                    // fewer than two values.
                    panels.DistinctBox().LeftList().at(1).ticked = true;
                }
                // Brings the page just filled to the front before the stack is grabbed.
                stack.ShowOpened();
                // The name becomes, for example, panel_date_de.png.
                Save(stack, QString("%1_%2.png").arg(shot.file, LanguageName(language)));
            }
            // The yes/no panel has no column of the demonstration database of its own.
            stack.setCurrentWidget(stack.Page(FilterBoxKind::YesNo));
            Save(stack, QString("panel_yes_no_%1.png").arg(LanguageName(language)));
        }
    }

    // The formula collection is loaded from the session's own settings copy. The widget is
    // reloaded after each change to the panel logic, so each grab shows the new texts.
    void formulaPanel() {
        for (UiLanguage language : {UiLanguage::German, UiLanguage::English}) {
            kavelo::test::CPanelSession session(kavelo::ProgramFolder() / "DemoDB Deutsch.db3", language);
            kavelo::CFormulaCollection collection;
            collection.Load(session.settings, language);
            kavelo::CFormulaPanel panel(session.container, session.settings, language, collection);
            CFormulaPanelWidget widget(panel, language);
            widget.resize(800, 340);
            widget.show();
            // New starts an empty formula. The name and the formula text, which refers to columns
            // as table.column, are then set on the logic and not on the widget.
            panel.New();
            panel.Field(kavelo::FormulaPanelField::Name).SetText("Marge");
            panel.Field(kavelo::FormulaPanelField::Formula).SetText("Artikel.Preis - Artikel.Einkaufspreis");
            widget.Reload();
            Save(widget, QString("panel_formula_%1.png").arg(LanguageName(language)));
            // Edit loads a stored formula by name. The pass fails when the settings copy holds no
            // formula named Lieferstatus.
            QVERIFY(panel.Edit("Lieferstatus"));
            widget.Reload();
            Save(widget, QString("panel_formula_if_then_else_%1.png").arg(LanguageName(language)));
        }
    }
};

QTEST_MAIN(PanelScreenshotsTest)
#include "panel_screenshots_test.moc"
