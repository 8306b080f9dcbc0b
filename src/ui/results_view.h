#pragma once
// The results view (view 4): the result grid with the message it shows in
// place of rows, and the result caption under it ("12 Zeilen  /  0,03 Sekunden").

#include <QLabel>
#include <QWidget>

#include "ui/grid/quick_list_view.h"
#include "window_logic/main_window_logic.h"

namespace kavelo::ui {

class CResultsView : public QWidget {
    Q_OBJECT

public:
    CResultsView(CMainWindowLogic& logic, QWidget* parent = nullptr);

    void Refresh();
    void Relabel();
    CQuickListView* Grid() const { return grid_; }
    QLabel* Caption() const { return caption_; }
    QLabel* Message() const { return message_; }

private:
    CMainWindowLogic& logic_;
    QLabel* message_;
    CQuickListView* grid_;
    QLabel* caption_;
};

}  // namespace kavelo::ui
