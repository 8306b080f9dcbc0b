#include "ui/results_view.h"

#include <QHeaderView>
#include <QVBoxLayout>

#include "ui/qt_text.h"

namespace kavelo::ui {

CResultsView::CResultsView(CMainWindowLogic& logic, QWidget* parent) : QWidget(parent), logic_(logic) {
    setObjectName(QStringLiteral("resultsView"));
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("gridMessage"));
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    grid_ = new CQuickListView(logic.ResultGrid(), QStringLiteral("resultGrid"), this);
    grid_->SetHeaderSorting(true);
    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("resultCaption"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(message_);
    layout->addWidget(grid_, 1);
    layout->addWidget(caption_);
    Relabel();
}

void CResultsView::Relabel() {
    grid_->setAccessibleName(ToQString(ByLanguage(logic_.Language(), "Result grid", "Ergebnisliste")));
    Refresh();
}

void CResultsView::Refresh() {
    grid_->Refresh();
    grid_->horizontalHeader()->setStretchLastSection(false);
    grid_->resizeColumnsToContents();
    const QString message = ToQString(logic_.Execution().GridMessage());
    message_->setText(message);
    message_->setAccessibleName(message);
    message_->setVisible(!message.isEmpty());
    caption_->setText(ToQString(logic_.Execution().Caption()));
    caption_->setAccessibleName(caption_->text().isEmpty()
                                    ? ToQString(ByLanguage(logic_.Language(), "Result caption", "Ergebniszeile"))
                                    : caption_->text());
}

}  // namespace kavelo::ui
