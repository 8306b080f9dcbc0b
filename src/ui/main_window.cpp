#include "ui/main_window.h"

#include <QHeaderView>
#include <QStatusBar>
#include <QTreeWidget>

#include "ui/qt_text.h"

namespace {

// The visible tables of the connection with their columns, as the user picks from them.
QTreeWidget* MakeTableTree(const CWorkContainer* container, QWidget* parent) {
    auto* tree = new QTreeWidget(parent);
    tree->setHeaderHidden(true);
    if (!container) return tree;
    for (uint16_t table = 1; table < container->TableCount(); ++table) {
        const auto& entry = container->Table(table);
        if (!entry.visible) continue;
        auto* item = new QTreeWidgetItem(tree, {kavelo::ui::ToQString(entry.tablename)});
        for (const auto& column : entry.columns) {
            new QTreeWidgetItem(item, {kavelo::ui::ToQString(column.columnname)});
        }
    }
    tree->sortItems(0, Qt::AscendingOrder);
    return tree;
}

}  // namespace

CVelmar_GUI::CVelmar_GUI(kavelo::CVelmarApp& session, QWidget* parent) : QMainWindow(parent), session_(session) {
    resize(1200, 800);
    const auto& database = session_.SQLiteDatabase();
    statusBar()->showMessage(database.IsOpen() ? kavelo::ui::ToQString(database.Path())
                                               : QStringLiteral("no database open"));
    setCentralWidget(MakeTableTree(session_.WorkContainer(), this));
}

void CVelmar_GUI::SetTitle(const std::string& title) { setWindowTitle(kavelo::ui::ToQString(title)); }
