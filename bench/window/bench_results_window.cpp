// The results window offscreen with the 1,000,000 x 8 result: how long the
// event loop stalls at most while the query runs (against the longest gap of
// the same 1 ms timer in an idle loop), how soon Cancel pressed at half the
// rows gives control back with the previous result intact, and how long one
// screen of rows takes to draw at any position of the list and of a 3-level
// tree of a million rows (against the first screen). Targets: stall <= 50 ms,
// Cancel <= 100 ms, a screen <= 5 ms.

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "app/velmar_app.h"
#include "lines_database.h"
#include "ui/grid/quick_list_view.h"
#include "ui/main_window.h"
#include "ui/results_view.h"

namespace {

const std::filesystem::path kFolder = std::filesystem::temp_directory_path() / "kavelo_bench_window";
constexpr const char* kQuery =
    "*SELECT id, customer, city, ordered, quantity, price, discount, note FROM lines ORDER BY id";

// The longest gap between ticks of a 1 ms timer while `running` holds.
template <typename Running>
double LongestStallMs(Running running) {
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    ticker.start();
    while (running()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    longest = std::max(longest, clock.nsecsElapsed() - last);
    return static_cast<double>(longest) / 1e6;
}

// Milliseconds to draw the screen of rows from `row` on (the mean of a few draws).
double ScreenMs(kavelo::ui::CQuickListView& view, int row) {
    view.verticalScrollBar()->setValue(row);
    QPixmap canvas(view.viewport()->size());
    view.viewport()->render(&canvas);  // warm
    constexpr int kDraws = 5;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kDraws; ++i) view.viewport()->render(&canvas);
    return static_cast<double>(clock.nsecsElapsed()) / 1e6 / kDraws;
}

// Worst screen over positions across the grid, against the first; prints both.
bool ReportScreens(kavelo::ui::CQuickListView& view, const char* label) {
    const int rows = view.model()->rowCount();
    const double first = ScreenMs(view, 0);
    double worst = first;
    for (const double at : {0.25, 0.5, 0.75, 0.999}) worst = std::max(worst, ScreenMs(view, static_cast<int>(rows * at)));
    std::printf("%s (%d rows): first screen %.2f ms, worst screen %.2f ms, ratio %.2f (target <= 5 ms)\n", label, rows,
                first, worst, worst / first);
    return worst <= 5.0;
}

// 100 x 100 x 100 rows, every level expanded.
void FillTree(kavelo::CQuickList& tree) {
    tree.InitList(kavelo::ListStyle::Tree, 0x464646);
    tree.AddColumn(-1, "Gruppe", "", 160);
    tree.AddColumn(-1, "Wert", "number", 90);
    tree.AddColumn(-1, "Text", "", 200);
    int id = 0;
    for (int a = 0; a < 100; ++a) {
        kavelo::CQuickListItem* top = tree.AppendItem(nullptr, tree.NewItem(++id));
        tree.SetCellText(top, 0, "Gruppe " + std::to_string(a));
        for (int b = 0; b < 100; ++b) {
            kavelo::CQuickListItem* middle = tree.AppendItem(top, tree.NewItem(++id));
            tree.SetCellText(middle, 0, "Untergruppe " + std::to_string(b));
            for (int c = 0; c < 100; ++c) {
                kavelo::CQuickListItem* leaf = tree.AppendItem(middle, tree.NewItem(++id));
                tree.SetCellText(leaf, 0, "Zeile " + std::to_string(c));
                tree.SetCellText(leaf, 1, std::to_string(id * 7));
                tree.SetCellText(leaf, 2, "Lieferung " + std::to_string(id % 97));
            }
        }
    }
    for (const auto& top : tree.TopLevelItems()) tree.ExpandWithChildren(top.get());
    tree.RecountVisibleRows();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    std::filesystem::remove_all(kFolder);
    std::filesystem::create_directories(kFolder);
    const std::string file = (kFolder / "lines.db3").string();
    if (!kavelo::bench::CreateLinesDatabase(file)) return 1;

    kavelo::CVelmarApp app([](kavelo::CVelmarApp& session) { return std::make_unique<CVelmar_GUI>(session); });
    kavelo::ConnectionChoice choice;
    choice.kind = kavelo::kConnectionSQLiteFile;
    choice.database_file = file;
    choice.row = {"SQLite", file, "Benchmark"};
    if (!app.StartUp(choice).run_message_loop) return 1;
    auto& window = *dynamic_cast<CVelmar_GUI*>(app.MainWindow());
    window.resize(1200, 800);
    window.show();
    kavelo::CMainWindowLogic& logic = window.Logic();
    logic.ChooseMainTable(app.WorkContainer()->FindTable("", "lines"));
    logic.SelectColumnRow(0);
    logic.Execute(37);
    logic.SetTypedSql(kQuery);

    const double idle = LongestStallMs([clock = QElapsedTimer()]() mutable {
        if (!clock.isValid()) clock.start();
        return clock.elapsed() < 1000;
    });
    QElapsedTimer run_clock;
    run_clock.start();
    window.ShowView(kavelo::kViewResults);
    const double stall = LongestStallMs([&] { return logic.RunActive(); });
    const double run_ms = static_cast<double>(run_clock.elapsed());
    const int rows = window.ResultsView().Grid()->model()->rowCount();
    std::printf("run of %d rows in the window: %.0f ms; longest event-loop stall %.1f ms, idle loop %.1f ms "
                "(target <= 50 ms)\n",
                rows, run_ms, stall, idle);

    // The same run again, cancelled at half the rows.
    const std::string first_cell = logic.ResultGrid().TopLevelItems().front()->Text(1);
    logic.SetTypedSql(kQuery);
    logic.Run(kavelo::kViewList);
    window.ResultsView().WatchRun();
    while (logic.Execution().RowsFetched() < kavelo::bench::kLineRows / 2 && logic.RunActive()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    QElapsedTimer cancel_clock;
    cancel_clock.start();
    window.ResultsView().CancelButton()->click();
    const double cancel_stall = LongestStallMs([&] { return logic.RunActive(); });
    const double cancel_ms = static_cast<double>(cancel_clock.nsecsElapsed()) / 1e6;
    const bool intact = window.ResultsView().Grid()->model()->rowCount() == rows &&
                        std::string(logic.ResultGrid().TopLevelItems().front()->Text(1)) == first_cell;
    std::printf("Cancel at half the rows: control back with the previous result %s after %.1f ms (longest stall "
                "%.1f ms; target <= 100 ms)\n",
                intact ? "intact" : "DAMAGED", cancel_ms, cancel_stall);

    bool screens = ReportScreens(*window.ResultsView().Grid(), "list, one screen");
    kavelo::CQuickList tree;
    FillTree(tree);
    kavelo::ui::CQuickListView tree_view(tree, QStringLiteral("tree"));
    tree_view.resize(1200, 800);
    tree_view.show();
    screens = ReportScreens(tree_view, "3-level tree, one screen") && screens;

    std::filesystem::remove_all(kFolder);
    return stall <= 50 && cancel_ms <= 100 && intact && screens ? 0 : 1;
}
