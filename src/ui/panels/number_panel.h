#pragma once
// The number filter panel over CNumberFilterBox: exact values, ranges with
// their "(not)" boxes, the rounding list and the output formats it shapes.

#include <QGroupBox>
#include <QTableWidget>

#include "filters/number_filter_box.h"
#include "ui/panels/filter_panel_page.h"
#include "ui/panels/panel_grid.h"

namespace kavelo::ui {

class CNumberPanel : public CFilterPanelPage {
    Q_OBJECT

public:
    explicit CNumberPanel(CNumberFilterBox& box, QWidget* parent = nullptr);

    void Refresh() override;
    void Commit() override;
    void Retranslate() override;

signals:
    // The user chose an output-format row or a rounding.
    void OutputFormatChosen();

private:
    void OnRangeEdited(int row, int column, const QString& text);
    void OnRoundingChosen(int row);
    void OnOutputFormatChosen(int table_row);
    void FillRounding();
    void FillOutputFormats();
    void ShowChosenOutputFormat();

    CNumberFilterBox& box_;
    CPanelGrid* values_;
    CPanelGrid* ranges_;
    QGroupBox* rounding_group_;
    QTableWidget* rounding_;
    QGroupBox* output_group_;
    QTableWidget* output_formats_;
    bool filling_ = false;
};

}  // namespace kavelo::ui
