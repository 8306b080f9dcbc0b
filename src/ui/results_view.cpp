/*
 * Shows the logic's result grid together with its message, caption, fan-out note and Cancel
 * button, and follows a running query. WatchRun starts poll_timer_ when a run is active. While the
 * run goes on, each Poll updates only the caption. Once the run ends, Poll stops the timer,
 * refills the grid if FinishRun reports a new result, gives focus back to the grid and emits
 * runEnded. CancelRun and Esc cancel through the logic and then poll at once.
 */
#include "ui/results_view.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QShortcut>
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
    grid_->SetWidenOnExpand(true);
    // Widths fit the rows on screen: measuring a thousand rows of a long result would stall the window.
    grid_->horizontalHeader()->setResizeContentsPrecision(0);
    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("resultCaption"));
    fan_out_ = new QLabel(this);
    fan_out_->setObjectName(QStringLiteral("fanOutNote"));
    fan_out_->setStyleSheet(QStringLiteral("color: #a04000;"));
    fan_out_->setTextFormat(Qt::PlainText);
    cancel_ = new QPushButton(this);
    cancel_->setObjectName(QStringLiteral("cancelRun"));
    cancel_->hide();
    auto* caption_row = new QHBoxLayout;
    caption_row->addWidget(caption_);
    caption_row->addWidget(cancel_);
    caption_row->addSpacing(12);
    caption_row->addWidget(fan_out_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(message_);
    layout->addWidget(grid_, 1);
    layout->addLayout(caption_row);

    poll_timer_.setInterval(kPollIntervalMs);
    connect(&poll_timer_, &QTimer::timeout, this, &CResultsView::Poll);
    connect(cancel_, &QPushButton::clicked, this, &CResultsView::CancelRun);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Esc fires only while focus is inside this view.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &CResultsView::CancelRun);
    Relabel();
}

void CResultsView::Relabel() {
    const UiLanguage language = logic_.Language();
    grid_->setAccessibleName(ToQString(ByLanguage(language, "Result grid", "Ergebnisliste")));
    cancel_->setText(ToQString(ByLanguage(language, "Cancel", "Abbrechen")));
    cancel_->setAccessibleName(ToQString(ByLanguage(language, "Cancel the run", "Berechnung abbrechen")));
    // Relabel ends in Refresh, so a change of language also redraws the grid and its texts.
    Refresh();
}

void CResultsView::Refresh() {
    grid_->Refresh();
    grid_->horizontalHeader()->setStretchLastSection(false);
    grid_->resizeColumnsToContents();
    ShowTexts();
}

void CResultsView::ShowTexts() {
    const QString message = ToQString(logic_.Execution().GridMessage());
    message_->setText(message);
    message_->setAccessibleName(message);
    // The message label takes space only while there is a message.
    message_->setVisible(!message.isEmpty());
    ShowCaption();
}

void CResultsView::ShowCaption() {
    const CQueryExecution& execution = logic_.Execution();
    caption_->setText(ToQString(execution.Caption()));
    // An empty caption still gets a fixed accessible name in the window's language.
    caption_->setAccessibleName(caption_->text().isEmpty()
                                    ? ToQString(ByLanguage(logic_.Language(), "Result caption", "Ergebniszeile"))
                                    : caption_->text());
    const QString note = ToQString(execution.FanOutNote());
    fan_out_->setText(note);
    fan_out_->setToolTip(note);
    fan_out_->setAccessibleName(note.isEmpty() ? ToQString(ByLanguage(logic_.Language(), "Repeated rows note",
                                                                      "Hinweis auf wiederholte Zeilen"))
                                               : note);
    fan_out_->setVisible(!note.isEmpty());
    // Cancel shows only while the logic reports an active run, so each caption update also hides
    // it once the run is over.
    cancel_->setVisible(logic_.RunActive());
}

void CResultsView::WatchRun() {
    // With no active run there is nothing to follow, so the view refreshes and neither starts the
    // timer nor emits runEnded.
    if (!logic_.RunActive()) return Refresh();
    // The previous rows stay readable; the message says the database is at work.
    ShowTexts();
    poll_timer_.start();
}

void CResultsView::CancelRun() {
    if (!logic_.RunActive()) return;
    logic_.CancelRun();
    // Polls at once, so an ended run shows without waiting up to kPollIntervalMs (30 ms); if the
    // run still reports active, the timer keeps polling.
    Poll();
}

void CResultsView::Poll() {
    // A true PollRun means the run is still going; only the caption, the note and Cancel change
    // then.
    if (logic_.PollRun()) return ShowCaption();
    poll_timer_.stop();
    // FinishRun, with no run left, tells whether a new result came; else the grid is as it was.
    if (logic_.FinishRun()) {
        // A new result drops the previous sort indicator before the grid is refilled.
        grid_->ClearSortIndicator();
        Refresh();
    } else {
        ShowTexts();
    }
    grid_->setFocus();
    emit runEnded();
}

}  // namespace kavelo::ui
