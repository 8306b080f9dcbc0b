#pragma once
// The main window of a session: the ribbon over the three views (query
// design, SQL text, results). A thin shell over CMainWindowLogic: it forwards
// what the user does and shows what the logic keeps.

#include <QMainWindow>
#include <memory>

#include "app/velmar_app.h"
#include "ui/dialogs/open_save_dialog.h"
#include "window_logic/main_window_logic.h"
#include "window_logic/ribbon_commands.h"

class QLabel;
class QStackedWidget;

namespace kavelo::ui {
class CRibbon;
class CDesignView;
class CResultsView;
class CTWScriptEdit;
}  // namespace kavelo::ui
class CFilterPanelStack;
class CFormulaPanelWidget;
class CQuickList_ExcelChartDlg;

class CVelmar_GUI : public QMainWindow, public kavelo::CSessionWindow {
    Q_OBJECT

public:
    // The delay of the deferred view switch after a tab change, so the tab is drawn first.
    static constexpr int kViewSwitchDelayMs = 30;

    explicit CVelmar_GUI(kavelo::CVelmarApp& session, QWidget* parent = nullptr);
    ~CVelmar_GUI() override;

    void SetTitle(const std::string& title) override;

    kavelo::CMainWindowLogic& Logic() { return *logic_; }
    kavelo::ui::CRibbon& Ribbon() { return *ribbon_; }
    kavelo::ui::CDesignView& DesignView() { return *design_; }
    kavelo::ui::CResultsView& ResultsView() { return *results_; }
    kavelo::ui::CTWScriptEdit& SqlEdit() { return *sql_edit_; }
    CQuickList_ExcelChartDlg& ChartBar() { return *chart_bar_; }
    CFilterPanelStack& FilterPanels() { return *filter_panels_; }
    CFormulaPanelWidget& FormulaPanel() { return *formula_panel_; }
    // Relabels every control in the language and makes it the session's.
    void SetLanguage(kavelo::UiLanguage language);
    // Shows a view now (the deferred tab switch ends here).
    void ShowView(int view);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void OnCommand(int id);
    void OnCombo(int id, int index);
    void OnTab(kavelo::RibbonTab tab);
    void Perform(const kavelo::CommandResult& result);
    void GoToView(int view);
    void ApplyFilterPanel();
    // Puts the filter and formula panel widgets over the panel logic into the design view.
    void BuildPanels();
    void ChoosePivot(bool percent);
    void AfterRun();
    void FillRecentMenu();
    void FillCombos();
    void RefreshAll();
    void RefreshStates();
    void UpdateStatus();
    // Exports and saved queries (main_window_files.cpp).
    QWidget* WithChartBar(QWidget* results);
    void ConnectFileCommands();
    void RunExport(int id);
    void ChartTextsEdited(const kavelo::ChartTexts& texts);
    void OpenQueryDialog();
    // Save: into the query's file, else through the dialog. True when saved.
    bool SaveQuery();
    kavelo::ui::OpenSaveOutcome SaveQueryAs();
    void SaveQueryDialog();
    void ShowReadBack();

    kavelo::CVelmarApp& session_;
    std::unique_ptr<kavelo::CMainWindowLogic> logic_;
    kavelo::ui::CRibbon* ribbon_;
    QStackedWidget* views_;
    kavelo::ui::CDesignView* design_;
    kavelo::ui::CTWScriptEdit* sql_edit_;
    kavelo::ui::CResultsView* results_;
    CFilterPanelStack* filter_panels_ = nullptr;
    CFormulaPanelWidget* formula_panel_ = nullptr;
    QLabel* status_;
    CQuickList_ExcelChartDlg* chart_bar_ = nullptr;
    int shown_view_ = kavelo::kViewDesign;
    // While a file is written from the result grid, nothing may change it.
    bool exporting_ = false;
};
