#pragma once
// The yes/no filter panel over CYesNoFilterBox: two choice buttons.

#include <QRadioButton>

#include "filters/yes_no_filter_box.h"
#include "ui/panels/filter_panel_page.h"

namespace kavelo::ui {

class CYesNoPanel : public CFilterPanelPage {
    Q_OBJECT

public:
    explicit CYesNoPanel(CYesNoFilterBox& box, QWidget* parent = nullptr);

    void Refresh() override;
    void Retranslate() override;

private:
    CYesNoFilterBox& box_;
    QRadioButton* yes_;
    QRadioButton* no_;
};

}  // namespace kavelo::ui
