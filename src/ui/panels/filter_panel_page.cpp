/*
 * Builds the frame every filter page shares: a bold heading, 15 percent larger than the label's
 * font, above a body layout that subclasses fill through Body().
 */
#include "ui/panels/filter_panel_page.h"

namespace kavelo::ui {

CFilterPanelPage::CFilterPanelPage(QWidget* parent) : QWidget(parent), heading_(new QLabel(this)) {
    auto* layout = new QVBoxLayout(this);
    QFont bold = heading_->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.15);
    heading_->setFont(bold);
    layout->addWidget(heading_);
    body_ = new QVBoxLayout;
    // Stretch 1 gives the body all the height left below the heading.
    layout->addLayout(body_, 1);
}

void CFilterPanelPage::SetHeading(const QString& heading) {
    heading_->setText(heading);
    heading_->setAccessibleName(heading);
}

}  // namespace kavelo::ui
