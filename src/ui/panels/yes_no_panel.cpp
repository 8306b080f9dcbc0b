/*
 * Shows a CYesNoFilterBox as two radio buttons: choosing one sets the box, and Refresh checks the
 * button for the value the box holds.
 */
#include "ui/panels/yes_no_panel.h"

#include "ui/qt_text.h"

namespace kavelo::ui {

CYesNoPanel::CYesNoPanel(CYesNoFilterBox& box, QWidget* parent)
    : CFilterPanelPage(parent), box_(box), yes_(new QRadioButton(this)), no_(new QRadioButton(this)) {
    Body()->addWidget(yes_);
    Body()->addWidget(no_);
    Body()->addStretch(1);
    connect(yes_, &QRadioButton::toggled, this, [this](bool on) {
        // Both buttons emit toggled on a switch, but only the one turning on calls Choose, so each
        // switch chooses once.
        if (on) box_.Choose(true);
    });
    connect(no_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) box_.Choose(false);
    });
    Retranslate();
    Refresh();
}

void CYesNoPanel::Retranslate() {
    yes_->setText(ToQString(box_.YesCaption()));
    yes_->setAccessibleName(yes_->text());
    no_->setText(ToQString(box_.NoCaption()));
    no_->setAccessibleName(no_->text());
}

void CYesNoPanel::Refresh() { (box_.YesChosen() ? yes_ : no_)->setChecked(true); }

}  // namespace kavelo::ui
