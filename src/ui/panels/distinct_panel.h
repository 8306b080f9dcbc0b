#pragma once
// The distinct-value panel over CDistinctValueBox: the column's values in one
// or two lists, ticked to filter by them.

#include <QListWidget>

#include "common/ui_language.h"
#include "filters/distinct_value_box.h"
#include "ui/panels/filter_panel_page.h"

namespace kavelo::ui {

class CDistinctPanel : public CFilterPanelPage {
    Q_OBJECT

public:
    CDistinctPanel(CDistinctValueBox& box, UiLanguage language, QWidget* parent = nullptr);

    // The box lists values, which need no translation; the panel's own words do.
    void SetLanguage(UiLanguage language);
    void Refresh() override;
    void Retranslate() override;

private:
    void Fill(QListWidget* list, const std::vector<DistinctItem>& items, bool shown);

    CDistinctValueBox& box_;
    UiLanguage language_;
    QListWidget* left_;
    QListWidget* right_;
    bool filling_ = false;
};

}  // namespace kavelo::ui
