// The filter panels as a user drives them: a column of the German
// demonstration database is opened through the filter-box choice, the panel
// is filled with clicks and typing, "Übernehmen" applies it, and the query's
// filter row and rows are checked; reopening the column shows the filter again.

#include <QLabel>
#include <QRadioButton>
#include <QtTest>

#include "panel_session.h"
#include "ui/panels/filter_panel_page.h"
#include "ui/panels/filter_panel_stack.h"
#include "window_logic/filter_box_choice.h"

using kavelo::FilterBoxKind;
using kavelo::UiLanguage;
using kavelo::test::CPanelSession;
using kavelo::test::Control;

namespace {

// The session, its filter panels and the stack on screen.
struct Panels {
    explicit Panels(CPanelSession& session, UiLanguage language = UiLanguage::German)
        : logic(session.container, *session.database, false, language), stack(logic, language) {
        // The size gives the date page room for its tables, and the window must be active before
        // the test types, because QTest key clicks go to the focused widget of the active window.
        stack.resize(1100, 460);
        stack.show();
        stack.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&stack));
    }
    // The logic picks the kind of box for the column of the given table and fills it from any
    // filter already set. ShowOpened then brings that page to the front, so the page and Heading
    // only match the column after this call. The kind is returned so that each test can check
    // which box the column got.
    FilterBoxKind Open(CPanelSession& session, const std::string& table, const std::string& column) {
        const FilterBoxKind kind = logic.OpenColumn(*session.designer, session.Table(table), column);
        stack.ShowOpened();
        return kind;
    }
    QWidget* Page() { return stack.currentWidget(); }
    // The cast needs the current widget to be a filter page, which holds after Open.
    QString Heading() { return static_cast<kavelo::ui::CFilterPanelPage*>(stack.currentWidget())->Heading(); }
    // The "Übernehmen" button of the main window.
    bool Apply(CPanelSession& session) {
        // CommitToLogic has to come before Apply, because it carries what is on screen into the
        // logic, including a cell whose editor is still open. Without it, the half-typed maximum
        // in the date test would not reach the query. The result is true when the logic took the
        // filter.
        stack.CommitToLogic();
        return logic.Apply(*session.designer);
    }

    // Declared before stack and so built first, because the stack's constructor is given this
    // logic. Swapping the two declarations would hand the stack a logic that has not been built
    // yet.
    kavelo::CFilterPanels logic;
    CFilterPanelStack stack;
};

}  // namespace

class FilterPanelsTest : public QObject {
    Q_OBJECT

private slots:
    // Column 0 of the range table is the "(not)" check, column 1 the minimum and column 2 the
    // maximum, as the language test's header check and the number test's check cell show.
    void dateRangeReachesTheQueryAndComesBack() {
        CPanelSession session;
        QVERIFY(session.designer->SelectMainTable(session.Table("Bestellungen")));
        Panels panels(session);
        QCOMPARE(panels.Open(session, "Bestellungen", "Lieferdatum"), FilterBoxKind::Date);
        QCOMPARE(panels.Heading(), QStringLiteral("Filterbox für Datum: Lieferdatum"));

        // Controls are found by the name each page gives them, which the language test shows is
        // the accessible name, so a renamed control breaks this lookup.
        auto* ranges = Control<QTableWidget>(panels.Page(), "ab Datum / bis Datum");
        QVERIFY(ranges);
        // The range starts on a Sunday, when nothing is delivered: the rows
        // do not hang on how the first day's bound is written.
        kavelo::test::TypeIntoCell(ranges, 0, 1, "26.2.23");
        // The maximum is still being typed when "Übernehmen" is pressed.
        kavelo::test::TypeIntoCell(ranges, 0, 2, "31.03.23", /*leave_open=*/true);
        QVERIFY(panels.Apply(session));
        // After applying, the typed "26.2.23" is written back in the box's own format with
        // two-digit day and month.
        QCOMPARE(ranges->item(0, 1)->text(), QStringLiteral("26.02.23"));  // the box keeps dates as dates

        const auto rows = session.FilterRows();
        QCOMPARE(rows.size(), size_t{1});
        // The shown description is inclusive ("bis 31.03.23"), while the expected SQL on the next
        // line ends with "< 2023-04-01", so every delivery on the 31st is counted.
        QCOMPARE(rows[0].first, QString("Lieferdatum: zwischen 26.02.23 und 31.03.23"));
        QVERIFY(session.SameRows(
            "SELECT Lieferdatum FROM Bestellungen WHERE Lieferdatum >= '2023-02-26' AND Lieferdatum < '2023-04-01'"));
        // A valid range must be applied without a single message to the user.
        QVERIFY(session.user.Messages().empty());

        // Opened again, the panel shows the filter.
        QCOMPARE(panels.Open(session, "Bestellungen", "Lieferdatum"), FilterBoxKind::Date);
        // The table is looked up again after reopening, and it must show both bounds in the stored
        // format.
        ranges = Control<QTableWidget>(panels.Page(), "ab Datum / bis Datum");
        QCOMPARE(ranges->item(0, 1)->text(), QStringLiteral("26.02.23"));
        QCOMPARE(ranges->item(0, 2)->text(), QStringLiteral("31.03.23"));
    }

    void dateRelativePeriodCombinedCellsAndARefusedDate() {
        CPanelSession session;
        QVERIFY(session.designer->SelectMainTable(session.Table("Bestellungen")));
        Panels panels(session);
        panels.Open(session, "Bestellungen", "Lieferdatum");
        QWidget* page = panels.Page();
        const QString relative = "Zeitraum relativ zum aktuellen Datum";
        auto* choice = Control<QComboBox>(page, relative);
        auto* first = Control<QLineEdit>(page, relative + " (1)");
        auto* second = Control<QLineEdit>(page, relative + " (2)");
        QVERIFY(choice && first && second);
        // The two number fields of the relative period stay hidden until a period that needs
        // numbers is chosen.
        QVERIFY(!first->isVisible());
        choice->setFocus();
        // The keys walk the choices in their list order: End goes to the last one and Up to the
        // one before it. Reordering the choices changes which one the test lands on.
        QTest::keyClick(choice, Qt::Key_End);  // the last choice, "heute in ..."
        QTest::keyClick(choice, Qt::Key_Up);   // "heute vor ..."
        QCOMPARE(choice->currentText(), QStringLiteral("heute vor ..."));
        QVERIFY(first->isVisible());
        // These two numbers become the "3-5" of "heute vor 3-5 Kalendermonaten" in the
        // description.
        QTest::keyClicks(first, "3");
        QTest::keyClicks(second, "5");

        auto* combined = Control<QTableWidget>(page, "Kombi-Filter (z.B.: 2000, 2005, 2010-2015)");
        // Cells of one combined row are joined with " + ", as in "Jahr: 2023, 2024 + Wochentag:
        // Sa, So". Column 0 holds the year and column 4 the weekday.
        kavelo::test::TypeIntoCell(combined, 0, 0, "2023, 2024");
        kavelo::test::TypeIntoCell(combined, 0, 4, "Sa, So");
        // A text that is no date is refused with a message; the cell keeps what it had.
        auto* exact = Control<QTableWidget>(page, "genaues Datum");
        kavelo::test::TypeIntoCell(exact, 0, 1, "25.01.24");
        kavelo::test::TypeIntoCell(exact, 0, 1, "irgendwann");
        // The second, non-date text raises exactly one message and is not stored.
        QCOMPARE(session.user.Messages().size(), size_t{1});
        QCOMPARE(exact->item(0, 1)->text(), QStringLiteral("25.01.24"));
        // The message is cleared so that it is not counted as a message of the apply below.
        session.user.Clear();

        QVERIFY(panels.Apply(session));
        // The parts are separated by " ; " in this order: the exact date, then the relative
        // period, then the combined cells.
        QCOMPARE(session.FilterRows().at(0).first,
                 QString("Lieferdatum: 25.01.24 ; * heute vor 3-5 Kalendermonaten ; Jahr: 2023, 2024 + "
                             "Wochentag: Sa, So"));

        panels.Open(session, "Bestellungen", "Lieferdatum");
        // The test keeps its old control pointers after reopening, so it expects the date page's
        // controls to be refilled in place rather than rebuilt.
        QCOMPARE(choice->currentText(), QStringLiteral("heute vor ..."));
        QCOMPARE(first->text(), QStringLiteral("3"));
        QCOMPARE(second->text(), QStringLiteral("5"));
        QCOMPARE(combined->item(0, 4)->text(), QStringLiteral("Sa, So"));
        QCOMPARE(exact->item(0, 1)->text(), QStringLiteral("25.01.24"));
    }

    void distinctValuesTickedInBothLists() {
        CPanelSession session;
        QVERIFY(session.designer->SelectMainTable(session.Table("Artikel")));
        Panels panels(session);
        // Ort belongs to Lieferanten while the main table is Artikel, so a box can also be opened
        // on a column of another table.
        QCOMPARE(panels.Open(session, "Lieferanten", "Ort"), FilterBoxKind::DistinctValues);
        QCOMPARE(panels.Heading(), QStringLiteral("Filterbox für Auswahl: Ort"));
        auto* left = Control<QListWidget>(panels.Page(), "Werte 1-16");
        auto* right = Control<QListWidget>(panels.Page(), "Werte 17-32");
        // The values are split 16 per list, and the right list is only visible when there are more
        // than 16 distinct values.
        QCOMPARE(left->count(), 16);
        QVERIFY(right->isVisible());
        kavelo::test::ToggleListItem(left, QStringLiteral("Köln"));
        // The last value is read from the list instead of being named, because it depends on the
        // data.
        const QString last = right->item(right->count() - 1)->text();
        kavelo::test::ToggleListItem(right, last);
        QVERIFY(panels.Apply(session));
        // Each ticked value is quoted and joined with " ; ", starting with the value from the left
        // list.
        const QString description = "Ort: 'Köln' ; '" + last + "'";
        QCOMPARE(session.FilterRows().at(0).first, description);

        panels.Open(session, "Lieferanten", "Ort");
        QCOMPARE(left->findItems("Köln", Qt::MatchExactly).front()->checkState(), Qt::Checked);
        QCOMPARE(right->item(right->count() - 1)->checkState(), Qt::Checked);
        // A value that was never ticked must stay unticked, so reopening restores only the ticked
        // values.
        QCOMPARE(left->item(0)->checkState(), Qt::Unchecked);
    }

    void numberRangeAndOutputFormat() {
        CPanelSession session;
        QVERIFY(session.designer->SelectMainTable(session.Table("Artikel")));
        Panels panels(session);
        QCOMPARE(panels.Open(session, "Artikel", "Preis"), FilterBoxKind::Number);
        QWidget* page = panels.Page();
        auto* ranges = Control<QTableWidget>(page, "von / bis");
        QVERIFY(ranges);
        // Row 0 has both bounds and becomes "zwischen 10 und 20" (BETWEEN). Row 1 has only a
        // maximum of 5, and with its "(not)" check set it becomes "nicht <= 5" (NOT Preis <= 5).
        // The rows are joined with OR.
        kavelo::test::TypeIntoCell(ranges, 0, 1, "10");
        kavelo::test::TypeIntoCell(ranges, 0, 2, "20");
        kavelo::test::TypeIntoCell(ranges, 1, 2, "5");
        kavelo::test::ToggleCheckCell(ranges, 1);
        QVERIFY(panels.Apply(session));
        QCOMPARE(session.FilterRows().at(0).first, QString("Preis: zwischen 10 und 20 ; nicht <= 5"));
        QVERIFY(session.SameRows("SELECT Preis FROM Artikel WHERE Preis BETWEEN 10 AND 20 OR NOT Preis <= 5"));

        // The rounding shapes the formats; each rounding and a chosen format are handed on.
        QSignalSpy chosen(&panels.stack, &CFilterPanelStack::OutputFormatChosen);
        auto* rounding = Control<QTableWidget>(page, "Rundung");
        auto* formats = Control<QTableWidget>(page, "Ausgabeformat");
        kavelo::test::ClickRow(rounding, 4);  // "2 Kommastellen"
        QCOMPARE(rounding->item(rounding->currentRow(), 0)->text(), QStringLiteral("2 Kommastellen"));
        // A click on the heading row selects no heading; the selection goes to the row below it
        // instead.
        kavelo::test::ClickRow(rounding, 1);  // the heading "Kommastellen" passes on to the row below
        QCOMPARE(panels.logic.NumberBox().SelectedRounding(), 2);
        kavelo::test::ClickRow(rounding, 4);
        const auto format_row = formats->findItems("#.###,00 EUR", Qt::MatchExactly);
        QCOMPARE(format_row.size(), 1);
        kavelo::test::ClickRow(formats, format_row.front()->row());
        // The count of four is made of the clicks on rows 4, 1 and 4 plus the format. Clicking the
        // rounding that is already selected still sends the signal.
        QCOMPARE(chosen.count(), 4);  // three roundings and the format
        QCOMPARE(kavelo::ui::ToQString(panels.logic.NumberBox().GetOutputFormat()), QStringLiteral("#.###,00 EUR"));
        // Column 1 of the format table shows a sample value in that format, with the two decimals
        // of the selected rounding.
        QCOMPARE(formats->item(format_row.front()->row(), 1)->text(), QStringLiteral("1.234,57 EUR"));

        panels.Open(session, "Artikel", "Preis");
        QCOMPARE(ranges->item(0, 2)->text(), QStringLiteral("20"));
        // Reopening restores the maximum of row 0 and the "(not)" check of row 1.
        QCOMPARE(ranges->item(1, 0)->checkState(), Qt::Checked);
    }

    void textValuesAndPatterns() {
        CPanelSession session;
        QVERIFY(session.designer->SelectMainTable(session.Table("Kunden")));
        Panels panels(session);
        QCOMPARE(panels.Open(session, "Kunden", "Kunde"), FilterBoxKind::Text);
        QWidget* page = panels.Page();
        auto* values = Control<QTableWidget>(page, "exakter Wortlaut");
        auto* patterns = Control<QTableWidget>(page, "beginnt mit / endet mit");
        QVERIFY(values && patterns);
        kavelo::test::TypeIntoCell(values, 0, 1, "Hotel Scholz");
        // A text in column 2 of the pattern table is wrapped in "*" on both sides, and its " + "
        // becomes AND. So "Catering + GmbH" turns into "LIKE '%Catering%' AND LIKE '%GmbH%'".
        kavelo::test::TypeIntoCell(patterns, 0, 2, "Catering + GmbH");
        // A text in column 1 gets a trailing "*" ('B*', i.e. LIKE 'B%'), and the row's "(not)"
        // check makes it "<> 'B*'" and NOT LIKE.
        kavelo::test::TypeIntoCell(patterns, 1, 1, "B");
        kavelo::test::ToggleCheckCell(patterns, 1);
        QVERIFY(panels.Apply(session));
        QCOMPARE(session.FilterRows().at(0).first,
                 QString("Kunde: 'Hotel Scholz' ; '*Catering + GmbH*' ; <> 'B*'"));
        QVERIFY(session.SameRows("SELECT Firma FROM Kunden WHERE Firma = 'Hotel Scholz' OR (Firma LIKE "
                                 "'%Catering%' AND Firma LIKE '%GmbH%') OR Firma NOT LIKE 'B%'"));

        panels.Open(session, "Kunden", "Kunde");
        QCOMPARE(values->item(0, 1)->text(), QStringLiteral("Hotel Scholz"));
        QCOMPARE(patterns->item(0, 2)->text(), QStringLiteral("Catering + GmbH"));
        QCOMPARE(patterns->item(1, 0)->checkState(), Qt::Checked);
    }

    // A yes/no column that the distinct-value box cannot serve: more than
    // 6,000 rows and no index on it.
    void yesNoOnALargeTable() {
        kavelo::test::CTempFolder folder;
        // The file is built in a temporary folder, so the large table never touches the
        // demonstration database.
        const std::string file = folder.File("rechnungen.db3");
        {
            // The writer lives in its own block so that it is closed before the session opens the
            // same file.
            CDBSQLite::CDatabase writer(file, false, true);
            QCOMPARE(writer.ExecSQL("CREATE TABLE Rechnungen (RechnungNr INTEGER PRIMARY KEY, Bezahlt BOOLEAN)"), 0);
            // There are 6,500 rows, more than the 6,000 that the distinct-value box can serve, and
            // "i % 3 = 0" makes every third invoice paid.
            QCOMPARE(writer.ExecSQL("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6500) "
                                    "INSERT INTO Rechnungen SELECT i, i % 3 = 0 FROM n"),
                     0);
        }
        CPanelSession session(file);
        QVERIFY(session.designer->SelectMainTable(session.Table("Rechnungen")));
        Panels panels(session);
        QCOMPARE(panels.Open(session, "Rechnungen", "Bezahlt"), FilterBoxKind::YesNo);
        auto* no = Control<QRadioButton>(panels.Page(), "NEIN");
        // JA is the checked choice when the box opens on a column without a filter.
        QVERIFY(no && Control<QRadioButton>(panels.Page(), "JA")->isChecked());
        // The click lands near the left edge, at half the button's height, where a radio button
        // draws its indicator.
        QTest::mouseClick(no, Qt::LeftButton, {}, QPoint(8, no->height() / 2));
        QVERIFY(panels.Apply(session));
        QCOMPARE(session.FilterRows().at(0).first, QString("Bezahlt: NEIN"));
        QVERIFY(session.SameRows("SELECT Bezahlt FROM Rechnungen WHERE NOT Bezahlt"));
        panels.Open(session, "Rechnungen", "Bezahlt");
        QVERIFY(no->isChecked());
    }

    void languageSwitchesAtRunTime() {
        CPanelSession session;
        QVERIFY(session.designer->SelectMainTable(session.Table("Bestellungen")));
        Panels panels(session);
        panels.Open(session, "Bestellungen", "Lieferdatum");
        auto* ranges = Control<QTableWidget>(panels.Page(), "ab Datum / bis Datum");
        // The minimum is left open in its editor while the language changes, to show that what was
        // typed survives the switch.
        kavelo::test::TypeIntoCell(ranges, 0, 1, "01.03.23", /*leave_open=*/true);
        panels.stack.SetLanguage(UiLanguage::English);
        QCOMPARE(panels.Heading(), QStringLiteral("Filterbox for date: Lieferdatum"));
        QCOMPARE(ranges->accessibleName(), QStringLiteral("minimum / maximum"));
        QCOMPARE(ranges->horizontalHeaderItem(0)->text(), QStringLiteral("(not)"));
        QCOMPARE(ranges->item(0, 1)->text(), QStringLiteral("01.03.23"));  // what was typed stays
        QVERIFY(Control<QComboBox>(panels.Page(), "Timeframe relative to the current date"));
        QVERIFY(panels.Apply(session));
        // With only a minimum given, the description is ">= 01.03.23".
        QCOMPARE(session.FilterRows().at(0).first, QString("Lieferdatum: >= 01.03.23"));

        panels.Open(session, "Lieferanten", "Ort");
        // A page opened after the switch is in the new language as well, down to the accessible
        // names of its lists.
        QVERIFY(Control<QListWidget>(panels.Page(), "values 1-16"));
        panels.stack.SetLanguage(UiLanguage::German);
        QCOMPARE(panels.Heading(), QStringLiteral("Filterbox für Auswahl: Ort"));
    }

    void everyControlHasAnAccessibleName() {
        CPanelSession session;
        QVERIFY(session.designer->SelectMainTable(session.Table("Artikel")));
        Panels panels(session);
        for (FilterBoxKind kind : {FilterBoxKind::DistinctValues, FilterBoxKind::Text, FilterBoxKind::YesNo,
                                   FilterBoxKind::Date, FilterBoxKind::Number}) {
            // Each page is brought to the front in turn before its controls are checked.
            panels.stack.setCurrentWidget(panels.stack.Page(kind));
            // On failure the message lists the controls that have no name.
            QVERIFY2(kavelo::test::UnnamedControls(panels.stack.Page(kind)).isEmpty(),
                     qPrintable(kavelo::test::UnnamedControls(panels.stack.Page(kind)).join(", ")));
        }
    }
};

QTEST_MAIN(FilterPanelsTest)
#include "filter_panels_test.moc"
