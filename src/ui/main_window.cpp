/*
 * Builds the main window's widgets over a CMainWindowLogic made from the session and routes user
 * actions through that logic. Ribbon commands, combo choices and list selections go to the logic.
 * Its CommandResult tells Perform which view, panel or dialog to show, and RefreshAll then redraws
 * the design view, the ribbon's enabled and checked states and the join-path status text. A tab
 * change never switches the view at once: OnTab defers ShowView by kViewSwitchDelayMs. ShowView
 * switches only when the logic's ActivateView accepts; otherwise the ribbon returns to the tab of
 * the view still shown.
 */
#include "ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QShortcut>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "common/program_folder.h"
#include "ui/chart_bar.h"
#include "ui/design_view.h"
#include "ui/panels/filter_panel_stack.h"
#include "ui/panels/formula_panel_widget.h"
#include "ui/qt_text.h"
#include "ui/results_view.h"
#include "ui/ribbon/ribbon.h"
#include "ui/sql/tw_script_edit.h"

using kavelo::CommandResult;
using kavelo::RibbonTab;
using kavelo::WindowAction;
using kavelo::ui::ToQString;

namespace {

// Page indexes of the stacked widget. The constructor inserts the pages at exactly these positions
// and ShowView selects them by index, so the three values and the insert calls must stay in step.
constexpr int kDesignPage = 0;
constexpr int kSqlPage = 1;
constexpr int kResultsPage = 2;

// Collects what the logic needs from the session: work container, database, ODBC flag, settings
// path paired with the connection ID, language, the writable path of the recent-queries list and
// the program folder. The braced list must keep the order WindowLogicSetup expects.
kavelo::WindowLogicSetup SetupOf(kavelo::CVelmarApp& session) {
    return {*session.WorkContainer(),
            session.CurrentDatabase(),
            session.IsOdbcSession(),
            {session.SettingsDatabasePath(), session.ConnectionID()},
            session.Language(),
            kavelo::WritableDataPath("Recent queries.txt").string(),
            kavelo::ProgramFolder()};
}

// Maps a view to the ribbon tab that shows it; the design view and any view not listed fall to the
// Query tab. Example: kViewResults gives Output, so GoToView(kViewResults) opens the Output tab.
RibbonTab TabOfView(int view) {
    switch (view) {
        case kavelo::kViewSqlText: return RibbonTab::SqlViews;
        case kavelo::kViewResults: return RibbonTab::Output;
        case kavelo::kViewFormula: return RibbonTab::Formula;
        default: return RibbonTab::Query;
    }
}

}  // namespace

// logic_ is created in the initialiser list before any widget, because the ribbon, design view and
// results view take the logic or its language in their constructors.
CVelmar_GUI::CVelmar_GUI(kavelo::CVelmarApp& session, QWidget* parent)
    : QMainWindow(parent), session_(session), logic_(std::make_unique<kavelo::CMainWindowLogic>(SetupOf(session))) {
    setObjectName(QStringLiteral("Hauptfenster"));
    resize(1360, 860);
    ribbon_ = new kavelo::ui::CRibbon(logic_->Language(), this);
    views_ = new QStackedWidget(this);
    views_->setObjectName(QStringLiteral("views"));
    design_ = new kavelo::ui::CDesignView(*logic_, views_);
    sql_edit_ = new kavelo::ui::CTWScriptEdit(views_);
    results_ = new kavelo::ui::CResultsView(*logic_, views_);
    // Inserting at fixed indexes is what makes kDesignPage, kSqlPage and kResultsPage valid. The
    // results page is the wrapper built by WithChartBar, which also creates chart_bar_.
    views_->insertWidget(kDesignPage, design_);
    views_->insertWidget(kSqlPage, sql_edit_);
    views_->insertWidget(kResultsPage, WithChartBar(results_));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ribbon_);
    // Stretch factor 1 gives all spare height to the views, while the ribbon keeps its own height.
    layout->addWidget(views_, 1);
    setCentralWidget(central);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("joinPath"));
    statusBar()->addWidget(status_, 1);

    connect(ribbon_, &kavelo::ui::CRibbon::commandTriggered, this, &CVelmar_GUI::OnCommand);
    connect(ribbon_, &kavelo::ui::CRibbon::comboActivated, this, &CVelmar_GUI::OnCombo);
    connect(ribbon_, &kavelo::ui::CRibbon::tabChanged, this, &CVelmar_GUI::OnTab);
    // The recent menu is filled only when it is about to show, so it lists the files as they are
    // at that moment. The connection is skipped if the ribbon has no such button.
    if (QToolButton* recent = ribbon_->Button(82)) {
        connect(recent->menu(), &QMenu::aboutToShow, this, &CVelmar_GUI::FillRecentMenu);
    }
    connect(design_, &kavelo::ui::CDesignView::queryChanged, this, &CVelmar_GUI::RefreshAll);
    connect(results_, &kavelo::ui::CResultsView::runEnded, this, &CVelmar_GUI::AfterRun);
    connect(design_->ApplyButton(), &QPushButton::clicked, this, &CVelmar_GUI::ApplyFilterPanel);
    connect(design_->TableTree(), &kavelo::ui::CQuickListView::currentItemChanged, this,
            [this](kavelo::CQuickListItem* item) {
                // A null item, as from a cleared list, is ignored. Only a row the logic accepts
                // causes a redraw.
                if (item && logic_->SelectTreeRow(item->Identifier())) RefreshAll();
            });
    connect(design_->ColumnList(), &kavelo::ui::CQuickListView::currentItemChanged, this,
            [this](kavelo::CQuickListItem* item) {
                // A cleared selection is passed on as -1. Only the ribbon states are refreshed
                // here, not the lists.
                logic_->SelectColumnRow(item ? item->Identifier() : -1);
                RefreshStates();
            });
    connect(design_->ColumnList(), &kavelo::ui::CQuickListView::itemActivated, this,
            [this](kavelo::CQuickListItem* item) { Perform(logic_->DoubleClickColumn(item->Identifier())); });
    connect(sql_edit_, &kavelo::ui::CTWScriptEdit::statementTyped, this,
            [this](const QString& text) { logic_->SetTypedSql(kavelo::ui::ToStdString(text)); });
    // Undo and redo shortcuts go through OnCommand, so they reach the logic by the same path as
    // the ribbon's commands.
    connect(new QShortcut(QKeySequence::Undo, design_), &QShortcut::activated, this, [this] { OnCommand(kavelo::kCommandUndo); });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), design_), &QShortcut::activated, this,
            [this] { OnCommand(kavelo::kCommandRedo); });
    // The order matters. ConnectFileCommands uses chart_bar_, which WithChartBar created above.
    // BuildPanels must run before SetLanguage, because SetLanguage calls into filter_panels_ and
    // formula_panel_. SetLanguage ends with the first RefreshAll.
    ConnectFileCommands();
    BuildPanels();
    FillCombos();
    SetLanguage(logic_->Language());
}

// The views show the logic's grids and call it from their signals: they go before it.
CVelmar_GUI::~CVelmar_GUI() { delete takeCentralWidget(); }

void CVelmar_GUI::SetTitle(const std::string& title) { setWindowTitle(ToQString(title)); }

// The session stores the language first, then each part relabels. The combos are refilled because
// their labels come from the logic in the new language, and RefreshAll redraws the content.
void CVelmar_GUI::SetLanguage(kavelo::UiLanguage language) {
    session_.SetLanguage(language);
    filter_panels_->SetLanguage(language);  // first: it keeps what a cell editor still holds
    formula_panel_->SetLanguage(language);
    logic_->SetLanguage(language);
    ribbon_->Relabel(language);
    design_->Relabel();
    results_->Relabel();
    chart_bar_->Relabel(language);
    sql_edit_->setAccessibleName(ToQString(kavelo::ByLanguage(language, "SQL text", "SQL-Text")));
    status_->setAccessibleName(ToQString(kavelo::ByLanguage(language, "Join path", "Verknüpfungsweg")));
    FillCombos();
    RefreshAll();
}

void CVelmar_GUI::BuildPanels() {
    filter_panels_ = new CFilterPanelStack(logic_->FilterPanels(), logic_->Language(), design_->PanelHost());
    formula_panel_ = new CFormulaPanelWidget(logic_->FormulaPanel(), logic_->Language(), design_->FormulaHost());
    // A chosen output format redraws the window only when the logic accepts it.
    connect(filter_panels_, &CFilterPanelStack::OutputFormatChosen, this, [this] {
        if (logic_->ChooseOutputFormat()) RefreshAll();
    });
    design_->PanelHost()->addWidget(filter_panels_);
    design_->FormulaHost()->addWidget(formula_panel_);
    formula_panel_->Reload();
}

// Each combo is refilled under a QSignalBlocker, so clearing and re-adding items never reaches
// OnCombo as a user choice.
void CVelmar_GUI::FillCombos() {
    const kavelo::UiLanguage language = logic_->Language();
    if (QComboBox* languages = ribbon_->Combo(kavelo::kCommandLanguage)) {
        const QSignalBlocker blocker(languages);
        languages->clear();
        languages->addItem(QStringLiteral("Deutsch"));
        languages->addItem(QStringLiteral("English"));
        // Index 1 is English and 0 is German, matching the order of the items added above and the
        // test in OnCombo.
        languages->setCurrentIndex(language == kavelo::UiLanguage::English ? 1 : 0);
    }
    if (QComboBox* groups = ribbon_->Combo(kavelo::kCommandCriterionGroup)) {
        const QSignalBlocker blocker(groups);
        groups->clear();
        // Each group's node number is stored as item data. The current item is then found by data
        // rather than by label, so the choice survives a language change.
        for (const int node : kavelo::CMainWindowLogic::CriterionGroups()) {
            groups->addItem(ToQString(logic_->CriterionGroupLabel(node)), node);
        }
        groups->setCurrentIndex(groups->findData(logic_->CriterionGroup()));
    }
    // The two pivot combos keep the text chosen before the refill. If that text is gone, findText
    // gives -1 and std::max falls back to the first item. Example: with B chosen, a refill to C, B
    // keeps B at index 1, while a refill to C, D selects C.
    for (const auto& [id, choices] : {std::pair{74, logic_->PivotColumnChoices()},
                                      std::pair{75, logic_->PivotNumberChoices()}}) {
        QComboBox* combo = ribbon_->Combo(id);
        const QSignalBlocker blocker(combo);
        const QString chosen = combo->currentText();
        combo->clear();
        for (const std::string& choice : choices) combo->addItem(ToQString(choice));
        combo->setCurrentIndex(std::max(0, combo->findText(chosen)));
    }
}

// Command 73 flips the pivot's percent flag instead of going to Execute. Export commands go to
// RunExport. Every other command is executed by the logic and its result is performed.
void CVelmar_GUI::OnCommand(int id) {
    if (id == 73) return ChoosePivot(!logic_->PivotPercent());
    if (kavelo::CMainWindowLogic::IsExportCommand(id)) return RunExport(id);
    Perform(logic_->Execute(id));
}

void CVelmar_GUI::OnCombo(int id, int index) {
    switch (id) {
        case kavelo::kCommandLanguage:
            SetLanguage(index == 1 ? kavelo::UiLanguage::English : kavelo::UiLanguage::German);
            return;
        case kavelo::kCommandCriterionGroup:
            // The item data is the node number that FillCombos stored with each group.
            logic_->SetCriterionGroup(ribbon_->Combo(id)->itemData(index).toInt());
            return;
        case 74:
        // Either pivot combo resends both pivot texts with the percent flag unchanged.
        case 75: ChoosePivot(logic_->PivotPercent()); return;
        default: return;
    }
}

// Passes the current texts of both pivot combos and the flag to the logic, then calls WatchRun on
// the results view and refreshes the ribbon states.
void CVelmar_GUI::ChoosePivot(bool percent) {
    logic_->SetPivot(kavelo::ui::ToStdString(ribbon_->Combo(74)->currentText()),
                     kavelo::ui::ToStdString(ribbon_->Combo(75)->currentText()), percent);
    results_->WatchRun();
    RefreshStates();
}

void CVelmar_GUI::Perform(const CommandResult& result) {
    // New, edit, save and cancel, and a column put into a formula, change what the formula panel shows.
    formula_panel_->Reload();
    switch (result.action) {
        case WindowAction::ShowView: GoToView(result.view); break;
        case WindowAction::FocusColumnList:
            GoToView(kavelo::kViewDesign);
            design_->ColumnList()->setFocus();
            break;
        case WindowAction::OpenFilterPanel:
            filter_panels_->ShowOpened();
            design_->ShowPanelArea(true, false);
            break;
        // Returns at once: close() reaches closeEvent, which ends the message loop, so nothing is
        // redrawn.
        case WindowAction::Quit: close(); return;
        case WindowAction::OpenQueryDialog: OpenQueryDialog(); break;
        case WindowAction::SaveQueryDialog: SaveQueryDialog(); break;
        case WindowAction::ShowReadBack: ShowReadBack(); break;
        case WindowAction::None: break;
    }
    RefreshAll();
    // The results view watches for a run only while it is the view shown.
    if (shown_view_ == kavelo::kViewResults) results_->WatchRun();
}

void CVelmar_GUI::ApplyFilterPanel() {
    // The panel widgets hand their edits to the logic before the logic applies them.
    filter_panels_->CommitToLogic();
    // The panel area closes only when the logic accepts the filter; the window is redrawn either
    // way.
    if (logic_->ApplyFilterPanel()) design_->ShowPanelArea(false, false);
    RefreshAll();
}

// Selects the tab in code and then calls OnTab itself, so the switch takes the same deferred path
// as a tab click.
void CVelmar_GUI::GoToView(int view) {
    ribbon_->ShowTab(TabOfView(view));
    OnTab(TabOfView(view));
}

void CVelmar_GUI::OnTab(RibbonTab tab) {
    const int view = kavelo::TabView(tab);
    // The delay lets the ribbon draw the new tab before the view is built. Because the timer is
    // tied to this window, the call is dropped if the window is gone.
    QTimer::singleShot(kViewSwitchDelayMs, this, [this, view] { ShowView(view); });
}

void CVelmar_GUI::ShowView(int view) {
    if (exporting_) {
        // A run would replace the grid the export reads: the switch waits for it.
        QTimer::singleShot(kViewSwitchDelayMs, this, [this, view] { ShowView(view); });
        return;
    }
    // A refused view leaves shown_view_ as it was and puts the ribbon back on that view's tab.
    if (!logic_->ActivateView(view)) {
        ribbon_->ShowTab(TabOfView(shown_view_));
        return;
    }
    shown_view_ = view;
    switch (view) {
        case kavelo::kViewSqlText:
            sql_edit_->ShowStatement(ToQString(logic_->SqlText()));
            views_->setCurrentIndex(kSqlPage);
            break;
        case kavelo::kViewResults:
            // The combos are refilled first, because the pivot choices follow the current result.
            FillCombos();
            results_->WatchRun();
            views_->setCurrentIndex(kResultsPage);
            results_->Grid()->setFocus();
            break;
        default:
            // The first flag shows the filter panel only in the design view and only while a
            // filter box is open. The second flag shows the formula host only in the formula view.
            design_->ShowPanelArea(logic_->FilterPanels().Shown() != kavelo::FilterBoxKind::None &&
                                       view == kavelo::kViewDesign,
                                   view == kavelo::kViewFormula);
            views_->setCurrentIndex(kDesignPage);
            break;
    }
    RefreshAll();
}

// A list run of a changed query brings new pivot choices; the pivot commands follow the result.
void CVelmar_GUI::AfterRun() {
    FillCombos();
    RefreshStates();
}

void CVelmar_GUI::FillRecentMenu() {
    QMenu* menu = ribbon_->Button(82)->menu();
    // The menu is rebuilt each time it opens. An empty list shows a single disabled placeholder in
    // the current language.
    menu->clear();
    const auto& files = logic_->RecentFiles().Files();
    if (files.empty()) {
        menu->addAction(ToQString(kavelo::ByLanguage(logic_->Language(), "(none)", "(keine)")))->setEnabled(false);
    }
    for (const std::string& file : files) {
        // Each action captures its file name by value, so the name stays valid after the menu is
        // cleared. The window switches to design only when the file opened, and it is redrawn
        // either way.
        connect(menu->addAction(ToQString(file)), &QAction::triggered, this, [this, file] {
            if (logic_->OpenQueryFile(file)) GoToView(kavelo::kViewDesign);
            RefreshAll();
        });
    }
}

// Redraws in a fixed order: design view, then ribbon states, then status text. Each step reads the
// logic afresh.
void CVelmar_GUI::RefreshAll() {
    design_->Refresh();
    RefreshStates();
    UpdateStatus();
}

void CVelmar_GUI::RefreshStates() {
    // The ribbon asks for each command's enabled and checked state through these two callbacks.
    ribbon_->UpdateStates([this](int id) { return logic_->Enabled(id); },
                          [this](int id) { return logic_->Checked(id); });
}

void CVelmar_GUI::UpdateStatus() { status_->setText(ToQString(logic_->JoinPathText())); }

void CVelmar_GUI::closeEvent(QCloseEvent* event) {
    // Closing the window ends the program, as the exit command does.
    event->accept();
    // Ends exec() in main, which then uninstalls the prompt and returns this code.
    QCoreApplication::exit(0);
}
