#include "ui/main_window.h"

#include <QLabel>
#include <QStatusBar>

#include "ui/qt_text.h"

CVelmar_GUI::CVelmar_GUI(kavelo::CVelmarApp& session, QWidget* parent) : QMainWindow(parent), session_(session) {
    resize(1200, 800);
    const auto& database = session_.SQLiteDatabase();
    statusBar()->showMessage(database.IsOpen() ? kavelo::ui::ToQString(database.Path())
                                               : QStringLiteral("no database open"));
    setCentralWidget(new QLabel(this));
}

void CVelmar_GUI::SetTitle(const std::string& title) { setWindowTitle(kavelo::ui::ToQString(title)); }
