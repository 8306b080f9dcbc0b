#pragma once
// The ribbon: a tab bar over pages of captioned groups holding tool buttons,
// toggles, combo boxes and line edits, built from the command table
// (window_logic/ribbon_commands.h). Each control is named by its command
// (objectName "cmdButtonGUIFieldShow") and carries its label as accessible name.
//
//   CRibbon ribbon(UiLanguage::German);
//   connect(&ribbon, &CRibbon::commandTriggered, this, &Window::OnCommand);
//   connect(&ribbon, &CRibbon::tabChanged, this, &Window::OnTab);

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <map>

#include "window_logic/ribbon_commands.h"

class QStackedWidget;

namespace kavelo::ui {

class CRibbon : public QWidget {
    Q_OBJECT

public:
    explicit CRibbon(UiLanguage language, QWidget* parent = nullptr);

    void Relabel(UiLanguage language);
    QToolButton* Button(int id) const;
    QComboBox* Combo(int id) const;
    QLineEdit* LineEdit(int id) const;
    QTabBar* Tabs() const { return tabs_; }
    RibbonTab CurrentTab() const;
    // Selects the tab without announcing it (the window is already showing its view).
    void ShowTab(RibbonTab tab);
    // Enables and checks every control as the window's state says.
    void UpdateStates(const std::function<bool(int)>& enabled, const std::function<bool(int)>& checked);

signals:
    void commandTriggered(int id);
    void comboActivated(int id, int index);
    void tabChanged(RibbonTab tab);

private:
    struct Group {
        RibbonGroup group;
        QLabel* caption;
    };
    QWidget* AddControl(QWidget* page_group, const RibbonCommand& command);
    // The captioned frame of a group; returns the widget its controls go into.
    QWidget* MakeGroup(QWidget* page, RibbonGroup group);

    QTabBar* tabs_;
    QStackedWidget* pages_;
    std::map<int, QWidget*> controls_;
    std::map<int, QLabel*> combo_labels_;
    std::vector<Group> groups_;
};

}  // namespace kavelo::ui
