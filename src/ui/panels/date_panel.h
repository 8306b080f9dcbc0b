#pragma once
// The date filter panel over CDateFilterBox: exact dates, ranges with their
// "(not)" boxes, the period relative to today, the combined filter on date
// parts and the output-format list.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include "filters/date_filter_box.h"
#include "ui/panels/filter_panel_page.h"
#include "ui/panels/panel_grid.h"

namespace kavelo::ui {

class CDatePanel : public CFilterPanelPage {
    Q_OBJECT

public:
    explicit CDatePanel(CDateFilterBox& box, QWidget* parent = nullptr);

    void Refresh() override;
    void Commit() override;
    void Retranslate() override;

signals:
    // The user chose an output-format row.
    void OutputFormatChosen();

private:
    void OnExactEdited(int row, const QString& text);
    void OnRangeEdited(int row, int column, const QString& text);
    void OnCombinedEdited(int row, int column, const QString& text);
    void OnQuickPeriodChosen(int index);
    void OnCountEdited(QLineEdit* field, bool first);
    void OnUnitChosen(int index);
    void ShowCountsIfNeeded();
    void FillChoiceLists();
    void FillOutputFormats();

    CDateFilterBox& box_;
    CPanelGrid* exact_;
    CPanelGrid* ranges_;
    QGroupBox* relative_group_;
    QComboBox* quick_period_;
    QLineEdit* first_count_;
    QLabel* count_join_;
    QLineEdit* second_count_;
    QComboBox* unit_;
    QGroupBox* combined_group_;
    CPanelGrid* combined_;
    QGroupBox* output_group_;
    QTableWidget* output_formats_;
    bool filling_ = false;
};

}  // namespace kavelo::ui
