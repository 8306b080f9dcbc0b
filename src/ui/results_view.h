#pragma once
// The results view (view 4): the result grid with the message it shows in
// place of rows, and under it the result caption ("12 Zeilen  /  0,03
// Sekunden"), the fan-out warning beside it and, while a run works, its
// Cancel button (Esc does the same).
//
// A run goes on beside the window: WatchRun starts a timer that shows the rows
// fetched so far and, once the run has ended, the new result (or the previous
// one, kept after a cancel or a failure), then signals runEnded.

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "ui/grid/quick_list_view.h"
#include "window_logic/main_window_logic.h"

namespace kavelo::ui {

class CResultsView : public QWidget {
    Q_OBJECT

public:
    // How often a run's progress is shown.
    static constexpr int kPollIntervalMs = 30;

    CResultsView(CMainWindowLogic& logic, QWidget* parent = nullptr);

    void Refresh();
    void Relabel();
    // Follows the logic's active run, if any, until it ends.
    void WatchRun();
    void CancelRun();
    CQuickListView* Grid() const { return grid_; }
    QLabel* Caption() const { return caption_; }
    QLabel* FanOutNote() const { return fan_out_; }
    QLabel* Message() const { return message_; }
    QPushButton* CancelButton() const { return cancel_; }

signals:
    void runEnded();

private:
    void Poll();
    // The grid message, the caption and the fan-out note.
    void ShowTexts();
    void ShowCaption();

    CMainWindowLogic& logic_;
    QLabel* message_;
    CQuickListView* grid_;
    QLabel* caption_;
    QLabel* fan_out_;
    QPushButton* cancel_;
    QTimer poll_timer_;
};

}  // namespace kavelo::ui
