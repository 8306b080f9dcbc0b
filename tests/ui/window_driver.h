#pragma once
// Drives the real main window offscreen as a user would: choosing in lists,
// clicking rows and ribbon buttons, switching tabs.

#include <QComboBox>
#include <QStackedWidget>
#include <QtTest>

#include "app/velmar_app.h"
#include "common/program_folder.h"
#include "ui/design_view.h"
#include "ui/main_window.h"
#include "ui/results_view.h"
#include "ui/ribbon/ribbon.h"
#include "ui/sql/tw_script_edit.h"

namespace kavelo::test {

inline CVelmarApp::WindowFactory RealWindow() {
    return [](CVelmarApp& app) { return std::make_unique<CVelmar_GUI>(app); };
}

inline CVelmar_GUI& Gui(CVelmarApp& app) { return *dynamic_cast<CVelmar_GUI*>(app.MainWindow()); }

// Picks an entry of a drop-down list.
inline bool Choose(QComboBox* combo, const QString& text) {
    const int index = combo->findText(text);
    if (index < 0) return false;
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    return true;
}

inline QRect RowRect(ui::CQuickListView* view, int row) { return view->visualRect(view->model()->index(row, 0)); }

// Clicks the row showing `text` in the first column.
inline bool ClickRow(ui::CQuickListView* view, const QString& text) {
    const int row = view->FindRow(text);
    if (row < 0) return false;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, RowRect(view, row).center());
    return true;
}

inline bool DoubleClickRow(ui::CQuickListView* view, const QString& text) {
    const int row = view->FindRow(text);
    if (row < 0) return false;
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, RowRect(view, row).center());
    return true;
}

// Waits, as a user does, until a run the window started has ended.
inline void WaitForRun(CVelmar_GUI& window) { QTRY_VERIFY_WITH_TIMEOUT(!window.Logic().RunActive(), 20000); }

// Clicks a ribbon tab and waits for the deferred view switch.
inline void ClickTab(CVelmar_GUI& window, RibbonTab tab) {
    QTabBar* tabs = window.Ribbon().Tabs();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(static_cast<int>(tab)).center());
    QTest::qWait(CVelmar_GUI::kViewSwitchDelayMs * 3);
}

// Presses a ribbon button once the results of a run started before are there.
inline void Press(CVelmar_GUI& window, int command) {
    WaitForRun(window);
    QToolButton* button = window.Ribbon().Button(command);
    QVERIFY2(button && button->isEnabled(), FindCommand(command)->name);
    QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace kavelo::test
