// The main window's exports and saved queries: the chart bar, exports written
// on a worker, and the open and save dialog of saved queries.

#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "ui/chart_bar.h"
#include "ui/dialogs/open_save_dialog.h"
#include "ui/export_runner.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"
#include "ui/results_view.h"
#include "ui/ribbon/ribbon.h"

using kavelo::ui::OpenSaveMode;
using kavelo::ui::OpenSaveOutcome;
using kavelo::ui::ToQString;
using kavelo::ui::ToStdString;

namespace {

constexpr int kChartEdits[] = {77, 78, 79};

}  // namespace

QWidget* CVelmar_GUI::WithChartBar(QWidget* results) {
    auto* page = new QWidget(views_);
    page->setObjectName(QStringLiteral("resultsPage"));
    chart_bar_ = new CQuickList_ExcelChartDlg(logic_->Language(), page);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(chart_bar_);
    layout->addWidget(results, 1);
    return page;
}

void CVelmar_GUI::ConnectFileCommands() {
    chart_bar_->SetTexts(logic_->ChartCaptions());
    connect(chart_bar_, &CQuickList_ExcelChartDlg::textsEdited, this,
            [this] { ChartTextsEdited(chart_bar_->Texts()); });
    connect(chart_bar_, &CQuickList_ExcelChartDlg::createChart, this, [this] { OnCommand(76); });
    for (const int id : kChartEdits) {
        QLineEdit* edit = ribbon_->LineEdit(id);
        edit->setText(ToQString(id == 77 ? logic_->ChartCaptions().title : std::string()));
        connect(edit, &QLineEdit::textEdited, this, [this] {
            ChartTextsEdited({ToStdString(ribbon_->LineEdit(77)->text()), ToStdString(ribbon_->LineEdit(78)->text()),
                              ToStdString(ribbon_->LineEdit(79)->text())});
        });
    }
    logic_->SetSaveCommand([this] { return SaveQuery(); });
}

// The ribbon's fields and the chart bar show the same three texts.
void CVelmar_GUI::ChartTextsEdited(const kavelo::ChartTexts& texts) {
    logic_->SetChartCaptions(texts);
    chart_bar_->SetTexts(texts);
    const std::string* shown[] = {&texts.title, &texts.x_caption, &texts.y_caption};
    for (size_t i = 0; i < std::size(kChartEdits); ++i) {
        QLineEdit* edit = ribbon_->LineEdit(kChartEdits[i]);
        if (edit->text() != ToQString(*shown[i])) edit->setText(ToQString(*shown[i]));
    }
}

void CVelmar_GUI::RunExport(int id) {
    if (exporting_ || !logic_->Enabled(id)) return;
    const std::optional<kavelo::ExportTask> task = logic_->PrepareExport(id);
    if (!task) return;
    exporting_ = true;
    kavelo::ui::RunExportInBackground(*task, centralWidget(), logic_->Language(), this);
    exporting_ = false;
    RefreshStates();
}

void CVelmar_GUI::OpenQueryDialog() {
    kavelo::ui::CVelmar_GUI_OpenSaveDlg dialog(session_.SavedQueriesRoot(), OpenSaveMode::Open, logic_->Language(),
                                               {}, this);
    dialog.exec();
    session_.SetSavedQueriesRoot(dialog.Root());
    switch (dialog.Outcome()) {
        case OpenSaveOutcome::Opened:
            // A file that cannot be opened says so and leaves the current query.
            if (logic_->OpenQueryFile(dialog.SelectedPath())) GoToView(kavelo::kViewDesign);
            break;
        case OpenSaveOutcome::NewQuery: Perform(logic_->Execute(83)); break;
        default: break;
    }
}

bool CVelmar_GUI::SaveQuery() {
    if (!logic_->QueryFile().empty()) return logic_->SaveQuery(logic_->QueryFile());
    return SaveQueryAs() == OpenSaveOutcome::Saved;
}

// A failed save keeps the dialog open (the dialog calls the save and sees it fail).
OpenSaveOutcome CVelmar_GUI::SaveQueryAs() {
    kavelo::ui::CVelmar_GUI_OpenSaveDlg dialog(
        session_.SavedQueriesRoot(), OpenSaveMode::Save, logic_->Language(),
        [this](const std::filesystem::path& path) { return logic_->SaveQuery(path); }, this);
    dialog.exec();
    session_.SetSavedQueriesRoot(dialog.Root());
    return dialog.Outcome();
}

void CVelmar_GUI::SaveQueryDialog() {
    if (SaveQueryAs() == OpenSaveOutcome::NewQuery) Perform(logic_->Execute(83));
}

// The grid holds an XML export read back: shown as it is, without a run that would replace it.
void CVelmar_GUI::ShowReadBack() {
    shown_view_ = kavelo::kViewResults;
    ribbon_->ShowTab(kavelo::RibbonTab::Output);
    views_->setCurrentIndex(views_->indexOf(chart_bar_->parentWidget()));
    results_->Refresh();
}
