#pragma once
// The filter panels of the main window, one shown at a time: the date,
// number, text, yes/no and distinct-value panels over the boxes of
// CFilterPanels. The main window opens a column through CFilterPanels, then
// shows the chosen panel here; its apply button first commits what the panel
// still holds, then applies:
//
//   panels.OpenColumn(designer, table, column);
//   stack.ShowOpened();
//   ...
//   stack.CommitToLogic();
//   panels.Apply(designer);

#include <QStackedWidget>

#include "common/ui_language.h"
#include "window_logic/filter_box_choice.h"

namespace kavelo::ui {
class CFilterPanelPage;
class CDistinctPanel;
}  // namespace kavelo::ui

class CFilterPanelStack : public QStackedWidget {
    Q_OBJECT

public:
    CFilterPanelStack(kavelo::CFilterPanels& panels, kavelo::UiLanguage language, QWidget* parent = nullptr);

    // Shows the panel of panels.Shown() under panels.Heading(), filled from its box.
    void ShowOpened();
    // Hands what the shown panel still holds (a cell being typed in) to its box.
    void CommitToLogic();
    void SetLanguage(kavelo::UiLanguage language);

    // The panel of a box kind; nullptr for none.
    kavelo::ui::CFilterPanelPage* Page(kavelo::FilterBoxKind kind) const;

signals:
    // The user chose an output format in the date or number panel: the box's
    // GetOutputFormat() is to be attached to the opened column.
    void OutputFormatChosen();

private:
    kavelo::CFilterPanels& panels_;
    QWidget* empty_;
    kavelo::ui::CDistinctPanel* distinct_;
    kavelo::ui::CFilterPanelPage* text_;
    kavelo::ui::CFilterPanelPage* yes_no_;
    kavelo::ui::CFilterPanelPage* date_;
    kavelo::ui::CFilterPanelPage* number_;
};
