/*
 * Builds a tabbed ribbon from the command table. Each entry of kRibbonTabs gets a scrollable page.
 * Each run of consecutive shown commands of one group gets a captioned frame, and its controls
 * fill a grid column by column, three rows high. Controls are kept in controls_ by command id,
 * combo labels in combo_labels_ and group captions in groups_. Relabel sets the texts of all of
 * these in one language, and UpdateStates enables controls_ and sets the toggles.
 */
#include "ui/ribbon/ribbon.h"

#include <algorithm>

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "ui/qt_text.h"

namespace kavelo::ui {
namespace {

constexpr int kRowsPerGroup = 3;

QString LabelText(const RibbonCommand& command, UiLanguage language) {
    return ToQString(CommandLabel(command, language));
}

// Accessible names have no mnemonic marks.
QString Plain(QString text) { return text.remove(QLatin1Char('&')); }

}  // namespace

CRibbon::CRibbon(UiLanguage language, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ribbon"));
    setAccessibleName(QStringLiteral("Ribbon"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    tabs_ = new QTabBar(this);
    tabs_->setAccessibleName(QStringLiteral("Ribbon tabs"));
    tabs_->setExpanding(false);
    pages_ = new QStackedWidget(this);
    layout->addWidget(tabs_);
    layout->addWidget(pages_);

    // The tab bar and the page stack get one entry per tab in the same order, so a tab's index is
    // also its page index and its position in kRibbonTabs.
    for (const RibbonTab tab : kRibbonTabs) {
        tabs_->addTab(QString());
        // A window narrower than a tab's commands scrolls that tab; the others show no scroll bar.
        auto* scroller = new QScrollArea(pages_);
        scroller->setAccessibleName(QStringLiteral("Ribbon commands"));
        scroller->setWidgetResizable(true);
        scroller->setFrameShape(QFrame::NoFrame);
        // Only a horizontal scroll bar can appear, because Relabel fixes the height.
        scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* page = new QWidget(scroller);
        page->setObjectName(QString::fromLatin1(TabName(tab)));
        page->setAccessibleName(page->objectName());
        auto* row = new QHBoxLayout(page);
        row->setContentsMargins(4, 4, 4, 2);
        row->setSpacing(4);
        scroller->setWidget(page);
        pages_->addWidget(scroller);
        QWidget* group_widget = nullptr;
        RibbonGroup current_group{};
        for (const RibbonCommand& command : RibbonCommands()) {
            if (command.tab != tab || !command.shown) continue;
            // A new frame starts with the first command and whenever the group changes, so a group
            // that comes back after another group gets a second frame.
            if (!group_widget || command.group != current_group) {
                group_widget = MakeGroup(page, command.group);
                current_group = command.group;
                // MakeGroup returns the controls widget inside the frame, so its parent is the
                // frame that goes into the row.
                row->addWidget(group_widget->parentWidget());
            }
            AddControl(group_widget, command);
        }
        row->addStretch(1);
    }
    // When the user switches tabs, the page turns and the tab found at that index in kRibbonTabs
    // is reported.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
        pages_->setCurrentIndex(index);
        emit tabChanged(kRibbonTabs[index]);
    });
    Relabel(language);
}

QWidget* CRibbon::MakeGroup(QWidget* page, RibbonGroup group) {
    auto* frame = new QFrame(page);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(4, 2, 4, 2);
    column->setSpacing(2);
    auto* controls = new QWidget(frame);
    controls->setObjectName(QStringLiteral("controls"));
    auto* grid = new QGridLayout(controls);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    column->addWidget(controls, 1);
    auto* caption = new QLabel(frame);
    caption->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    caption->setStyleSheet(QStringLiteral("color: #555;"));
    column->addWidget(caption);
    // The caption is kept so that Relabel can set its text; MakeGroup leaves it empty.
    groups_.push_back({group, caption});
    return controls;
}

QWidget* CRibbon::AddControl(QWidget* group, const RibbonCommand& command) {
    auto* grid = static_cast<QGridLayout*>(group->layout());
    // The grid's current count decides the place: with three rows, the fourth control (index 3)
    // goes to row 0 of column 1.
    const int index = grid->count();
    QWidget* control = nullptr;
    const int id = command.id;
    switch (command.control) {
        case CommandControl::Button:
        case CommandControl::Toggle:
        case CommandControl::RecentList: {
            auto* button = new QToolButton(group);
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
            button->setAutoRaise(true);
            button->setCheckable(command.control == CommandControl::Toggle);
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            // A recent-list button opens its menu when clicked and emits no commandTriggered.
            if (command.control == CommandControl::RecentList) {
                button->setPopupMode(QToolButton::InstantPopup);
                button->setMenu(new QMenu(button));
            } else {
                connect(button, &QToolButton::clicked, this, [this, id] { emit commandTriggered(id); });
            }
            control = button;
            break;
        }
        case CommandControl::Combo: {
            auto* box = new QWidget(group);
            auto* line = new QHBoxLayout(box);
            line->setContentsMargins(0, 0, 0, 0);
            auto* label = new QLabel(box);
            auto* combo = new QComboBox(box);
            combo->setObjectName(QString::fromLatin1(command.name));
            combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            combo->setMinimumContentsLength(14);
            label->setBuddy(combo);
            line->addWidget(label);
            line->addWidget(combo, 1);
            connect(combo, &QComboBox::activated, this, [this, id](int chosen) { emit comboActivated(id, chosen); });
            // controls_ holds the combo rather than its box, so Combo(id), Relabel and
            // UpdateStates reach it directly; the label is kept apart so it can get the caption.
            // The box is placed into the grid and the function returns here.
            combo_labels_[id] = label;
            controls_[id] = combo;
            grid->addWidget(box, index % kRowsPerGroup, index / kRowsPerGroup);
            return combo;
        }
        case CommandControl::LineEdit: {
            auto* edit = new QLineEdit(group);
            control = edit;
            break;
        }
    }
    control->setObjectName(QString::fromLatin1(command.name));
    controls_[id] = control;
    grid->addWidget(control, index % kRowsPerGroup, index / kRowsPerGroup);
    return control;
}

void CRibbon::Relabel(UiLanguage language) {
    for (size_t index = 0; index < std::size(kRibbonTabs); ++index) {
        const QString caption = ToQString(TabCaption(kRibbonTabs[index], language));
        tabs_->setTabText(static_cast<int>(index), caption);
        tabs_->setTabToolTip(static_cast<int>(index), caption);
        pages_->widget(static_cast<int>(index))->setAccessibleDescription(caption);
    }
    for (const Group& group : groups_) {
        group.caption->setText(ToQString(GroupCaption(group.group, language)));
        group.caption->setAccessibleName(group.caption->text());
    }
    for (const auto& [id, control] : controls_) {
        // Each id in controls_ was taken from a table command when its control was built.
        const RibbonCommand& command = *FindCommand(id);
        const QString label = LabelText(command, language);
        // Accessible names, tool tips and placeholders drop the '&' marks, while button texts and
        // combo labels keep them: "&Open" shows a mnemonic but is read as "Open". A combo's label
        // also gets a colon.
        control->setAccessibleName(Plain(label));
        control->setToolTip(Plain(label));
        if (auto* button = qobject_cast<QToolButton*>(control)) button->setText(label);
        if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setPlaceholderText(Plain(label));
        if (auto found = combo_labels_.find(id); found != combo_labels_.end()) found->second->setText(label + ':');
    }
    // Room for the tallest page and, for a narrow window, the scroll bar under it.
    int tallest = 0;
    int scroll_bar = 0;
    for (int index = 0; index < pages_->count(); ++index) {
        auto* scroller = static_cast<QScrollArea*>(pages_->widget(index));
        tallest = std::max(tallest, scroller->widget()->sizeHint().height());
        scroll_bar = scroller->horizontalScrollBar()->sizeHint().height();
    }
    // The stack's fixed height holds the tallest page plus a scroll bar, whether or not one shows,
    // so switching tabs keeps the ribbon's height: pages of 70 and 90 pixels and a 12-pixel bar
    // give 102.
    pages_->setFixedHeight(tallest + scroll_bar);
}

QToolButton* CRibbon::Button(int id) const {
    const auto found = controls_.find(id);
    // An unknown id, or a control of another kind, gives nullptr.
    return found == controls_.end() ? nullptr : qobject_cast<QToolButton*>(found->second);
}

QComboBox* CRibbon::Combo(int id) const {
    const auto found = controls_.find(id);
    return found == controls_.end() ? nullptr : qobject_cast<QComboBox*>(found->second);
}

QLineEdit* CRibbon::LineEdit(int id) const {
    const auto found = controls_.find(id);
    return found == controls_.end() ? nullptr : qobject_cast<QLineEdit*>(found->second);
}

// The current index is the tab's position in kRibbonTabs, because tabs were added in that order.
RibbonTab CRibbon::CurrentTab() const { return kRibbonTabs[tabs_->currentIndex()]; }

void CRibbon::ShowTab(RibbonTab tab) {
    // The blocker keeps currentChanged from firing, so tabChanged is not emitted and the page must
    // be turned here too; the tab's enum value serves as its index.
    const QSignalBlocker blocker(tabs_);
    tabs_->setCurrentIndex(static_cast<int>(tab));
    pages_->setCurrentIndex(static_cast<int>(tab));
}

void CRibbon::UpdateStates(const std::function<bool(int)>& enabled, const std::function<bool(int)>& checked) {
    for (const auto& [id, control] : controls_) {
        control->setEnabled(enabled(id));
        // checked is asked only for checkable buttons, which are the toggles.
        if (auto* button = qobject_cast<QToolButton*>(control); button && button->isCheckable()) {
            button->setChecked(checked(id));
        }
    }
}

}  // namespace kavelo::ui
