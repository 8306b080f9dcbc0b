/*
 * Produces the user guide's screenshots by driving a real main window through the guide's example
 * on the demonstration database of the chosen language. TakeScreenshots collects every message
 * box, starts a session with the given settings copy, shows the window and runs Tour. Tour carries
 * out each step through CGuideTour, whose Check stores the first failing step's text in the shared
 * error string and ends the tour there. Afterwards any collected message also counts as a failure,
 * and any failure empties the result, so callers get either every picture or none.
 */
#include "guide_screenshots.h"

#include "app/velmar_app.h"
#include "common/collected_prompt.h"
#include "common/program_folder.h"
#include "window_driver.h"

namespace kavelo::guide {
namespace {

// The tables and columns of the demonstration databases that the guide's example uses.
struct ExampleNames {
    const char* database;
    const char* system;
    const char* description;
    QString order_lines, customers, orders;
    QString city, country, quantity, unit_price, order_date;
};

// Only UiLanguage::English gets the English names; every other language falls back to the German
// database and names.
ExampleNames NamesFor(UiLanguage language) {
    if (language == UiLanguage::English) {
        return {"DemoDB English.db3", "English", "Demo database", "OrderLines", "Customers", "Orders",
                "City", "Country", "Quantity", "UnitPrice", "OrderDate"};
    }
    return {"DemoDB Deutsch.db3", "Deutsch", "Demo-Datenbank", "Bestellpositionen", "Kunden", "Bestellungen",
            "Ort", "Land", "Menge", "Einzelpreis", "Bestelldatum"};
}

ConnectionChoice DemoConnection(const ExampleNames& names) {
    ConnectionChoice choice;
    choice.kind = kConnectionSQLiteFile;
    choice.database_file = ResolveDatabaseFileName(names.database);
    choice.row = {names.system, names.database, names.description};
    return choice;
}

// Each step names what it did, so a failed one says where the window differed from the guide.
class CGuideTour {
public:
    // Keeps references only, so the window, the picture map and the error string must outlive the
    // tour.
    CGuideTour(CVelmar_GUI& window, Screenshots& shots, QString& error)
        : window_(window), shots_(shots), error_(error) {}

    // The first failure wins, and later ones never overwrite it. Returning `done` lets steps chain
    // with && and stop at the first failure.
    bool Check(bool done, const QString& step) {
        if (!done && error_.isEmpty()) error_ = step;
        return done;
    }
    // Pictures are keyed by name plus ".png", the form the Markdown uses. Shooting the same name
    // twice keeps only the later picture.
    void Shoot(const QString& name) {
        QTest::qWait(50);  // let deferred updates draw
        shots_[name + ".png"] = window_.grab().toImage();
    }
    bool Click(int command) {
        QToolButton* button = window_.Ribbon().Button(command);
        if (!Check(button && button->isEnabled(), QStringLiteral("ribbon command %1 not available").arg(command))) {
            return false;
        }
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }
    // && means the column is never tried when the table is missing, so the error names the table.
    bool ClickColumn(const QString& table, const QString& column) {
        ui::CDesignView& design = window_.DesignView();
        return Check(test::ClickRow(design.TableTree(), table), "no table " + table) &&
               Check(test::ClickRow(design.ColumnList(), column), "no column " + column);
    }
    bool DoubleClickColumn(const QString& table, const QString& column) {
        ui::CDesignView& design = window_.DesignView();
        return Check(test::ClickRow(design.TableTree(), table), "no table " + table) &&
               Check(test::DoubleClickRow(design.ColumnList(), column), "no column " + column);
    }
    // Picks the entry that contains `text` (the pivot lists show column names as SQL aliases).
    bool ChooseComboEntry(int command, const QString& text) {
        QComboBox* combo = window_.Ribbon().Combo(command);
        const int index = combo->findText(text, Qt::MatchContains);
        if (!Check(index >= 0, QStringLiteral("no entry %1 in ribbon list %2").arg(text).arg(command))) return false;
        combo->setCurrentIndex(index);
        emit combo->activated(index);
        return true;
    }

private:
    CVelmar_GUI& window_;
    Screenshots& shots_;
    QString& error_;
};

// The steps depend on one another: each works on the query and view that the earlier ones left. On
// any failed step the tour returns early with the error already set.
void Tour(CVelmar_GUI& window, const ExampleNames& names, Screenshots& shots, QString& error) {
    CGuideTour tour(window, shots, error);
    ui::CDesignView& design = window.DesignView();
    tour.Shoot("empty-query");

    if (!tour.Check(test::Choose(design.MainTableList(), names.order_lines), "no main table " + names.order_lines)) return;
    if (!tour.ClickColumn(names.customers, names.city)) return;
    tour.Shoot("table-tree");
    if (!tour.Click(37) || !tour.ClickColumn(names.order_lines, names.quantity) || !tour.Click(50)) return;
    if (!tour.ClickColumn(names.order_lines, names.unit_price) || !tour.Click(51)) return;
    tour.Shoot("query-design");

    if (!tour.DoubleClickColumn(names.customers, names.country)) return;
    tour.Shoot("filter-values");

    test::ClickTab(window, RibbonTab::SqlViews);
    tour.Shoot("sql-view");

    test::ClickTab(window, RibbonTab::Output);
    // The results grid fills asynchronously. qWaitFor polls until it has rows or its default
    // timeout passes, which counts as a failure.
    if (!tour.Check(QTest::qWaitFor([&] { return window.ResultsView().Grid()->model()->rowCount() > 0; }),
                    "the query gave no rows")) {
        return;
    }
    tour.Shoot("results-list");
    if (!tour.Click(57)) return;
    tour.Shoot("results-grouped");
    if (!tour.ChooseComboEntry(74, names.country)) return;
    tour.Shoot("results-pivot");

    test::ClickTab(window, RibbonTab::Formula);
    if (!tour.Click(66)) return;
    tour.Shoot("formula-field");
    if (!tour.Click(72)) return;

    test::ClickTab(window, RibbonTab::Query);
    if (!tour.DoubleClickColumn(names.orders, names.order_date)) return;
    tour.Shoot("filter-date");
    if (!tour.DoubleClickColumn(names.order_lines, names.unit_price)) return;
    tour.Shoot("filter-number");
}

}  // namespace

// The collecting prompt is installed before the session starts and removed only after the inner
// scope. That scope destroys the session and window first, so messages raised during shutdown are
// caught too.
Screenshots TakeScreenshots(UiLanguage language, const std::filesystem::path& settings_copy, QString& error) {
    // No one answers while the pictures are taken: any message means the window did not do what the guide shows.
    CCollectedPrompt messages;
    InstallPrompt(&messages);
    Screenshots shots;
    {
        const ExampleNames names = NamesFor(language);
        CVelmarApp session([](CVelmarApp& app) { return std::make_unique<CVelmar_GUI>(app); });
        session.SetSettingsDatabasePath(settings_copy.string());
        session.SetLanguage(language);
        // StartUp's result is not checked; a failed start shows up as the missing main window
        // below.
        session.StartUp(DemoConnection(names));
        auto* window = dynamic_cast<CVelmar_GUI*>(session.MainWindow());
        if (window) {
            // Wider than the default, so that the filter panels are shown in full.
            window->resize(1600, 900);
            window->show();
            if (QTest::qWaitForWindowExposed(window)) Tour(*window, names, shots, error);
            else error = "the window was not shown";
        } else {
            error = "no main window";
        }
    }
    InstallPrompt(nullptr);
    // A tour error takes precedence over messages. Of the messages, only the first is reported.
    if (error.isEmpty() && !messages.Messages().empty()) {
        error = QString::fromStdString(messages.Messages().front().caption + ": " + messages.Messages().front().text);
    }
    // A partial set of pictures is never returned.
    if (!error.isEmpty()) shots.clear();
    return shots;
}

}  // namespace kavelo::guide
