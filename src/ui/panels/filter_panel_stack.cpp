/*
 * Holds one page per filter box kind of a CFilterPanels, plus an empty page, and switches between
 * them. ShowOpened asks the panels which box is shown, then sets that page's heading and refills
 * it. CommitToLogic flushes the current page's pending input into its box. A language change goes
 * first to the panels, then to every page, and the shown page is refilled so its heading and
 * contents follow.
 */
#include "ui/panels/filter_panel_stack.h"

#include "ui/panels/date_panel.h"
#include "ui/panels/distinct_panel.h"
#include "ui/panels/number_panel.h"
#include "ui/panels/text_panel.h"
#include "ui/panels/yes_no_panel.h"
#include "ui/qt_text.h"

using kavelo::FilterBoxKind;
using kavelo::ui::CFilterPanelPage;

CFilterPanelStack::CFilterPanelStack(kavelo::CFilterPanels& panels, kavelo::UiLanguage language, QWidget* parent)
    : QStackedWidget(parent), panels_(panels), empty_(new QWidget(this)) {
    // The panels get the language before any page is built, so each page reads its first captions
    // in it.
    panels_.SetLanguage(language);
    distinct_ = new kavelo::ui::CDistinctPanel(panels_.DistinctBox(), language, this);
    text_ = new kavelo::ui::CTextPanel(panels_.TextBox(), this);
    yes_no_ = new kavelo::ui::CYesNoPanel(panels_.YesNoBox(), this);
    auto* date = new kavelo::ui::CDatePanel(panels_.DateBox(), this);
    auto* number = new kavelo::ui::CNumberPanel(panels_.NumberBox(), this);
    date_ = date;
    number_ = number;
    // Both pages' format signals are re-emitted as the stack's own, so the main window connects to
    // one object.
    connect(date, &kavelo::ui::CDatePanel::OutputFormatChosen, this, &CFilterPanelStack::OutputFormatChosen);
    connect(number, &kavelo::ui::CNumberPanel::OutputFormatChosen, this, &CFilterPanelStack::OutputFormatChosen);
    // The empty page is added first and made current, so nothing shows before a column is opened.
    for (QWidget* page : std::initializer_list<QWidget*>{empty_, distinct_, text_, yes_no_, date_, number_}) {
        addWidget(page);
    }
    setCurrentWidget(empty_);
}

// Returns nullptr for FilterBoxKind::None and for any value no case matches.
CFilterPanelPage* CFilterPanelStack::Page(FilterBoxKind kind) const {
    switch (kind) {
        case FilterBoxKind::DistinctValues:
            return distinct_;
        case FilterBoxKind::Text:
            return text_;
        case FilterBoxKind::YesNo:
            return yes_no_;
        case FilterBoxKind::Date:
            return date_;
        case FilterBoxKind::Number:
            return number_;
        case FilterBoxKind::None:
            break;
    }
    return nullptr;
}

void CFilterPanelStack::ShowOpened() {
    CFilterPanelPage* page = Page(panels_.Shown());
    // A kind without a page shows the empty page rather than leaving the last panel up.
    if (!page) {
        setCurrentWidget(empty_);
        return;
    }
    // The heading and contents are set before the page becomes current.
    page->SetHeading(kavelo::ui::ToQString(panels_.Heading()));
    page->Refresh();
    setCurrentWidget(page);
}

void CFilterPanelStack::CommitToLogic() {
    // The empty page is a plain QWidget, so the cast fails there and nothing is committed.
    if (auto* page = qobject_cast<CFilterPanelPage*>(currentWidget())) page->Commit();
}

void CFilterPanelStack::SetLanguage(kavelo::UiLanguage language) {
    // The commit comes first, so what an open cell editor holds reaches its box before the
    // language changes and the pages refill.
    CommitToLogic();
    panels_.SetLanguage(language);
    // Only the distinct panel takes the language itself. The other pages are only retranslated,
    // after the panels have already taken the new language.
    distinct_->SetLanguage(language);
    for (CFilterPanelPage* page : {text_, yes_no_, date_, number_}) page->Retranslate();
    // Only the shown page is refilled here. Hidden pages get their heading and contents in
    // ShowOpened when they come up.
    if (auto* page = qobject_cast<CFilterPanelPage*>(currentWidget())) {
        page->SetHeading(kavelo::ui::ToQString(panels_.Heading()));
        page->Refresh();
    }
}
