#pragma once
// The text filter panel over CTextFilterBox: exact values, and patterns with
// starts-with, contains ("+" joins words) and ends-with cells and a "(not)" box.

#include "filters/text_filter_box.h"
#include "ui/panels/filter_panel_page.h"
#include "ui/panels/panel_grid.h"

namespace kavelo::ui {

class CTextPanel : public CFilterPanelPage {
    Q_OBJECT

public:
    explicit CTextPanel(CTextFilterBox& box, QWidget* parent = nullptr);

    void Refresh() override;
    void Commit() override;
    void Retranslate() override;

private:
    void OnPatternEdited(int row, int column, const QString& text);

    CTextFilterBox& box_;
    CPanelGrid* values_;
    CPanelGrid* patterns_;
};

}  // namespace kavelo::ui
