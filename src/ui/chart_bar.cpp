/*
 * Builds a one-row bar of three labelled line edits and a create button, and turns user actions
 * into its two signals: typing in any field emits textsEdited, the button or Return in the title
 * field emits createChart. Texts reads the three fields; SetTexts writes them back under a signal
 * blocker. Relabel needs the widgets to exist, which is why the constructor calls it last.
 */
#include "ui/chart_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "ui/qt_text.h"

using kavelo::ui::ToQString;
using kavelo::ui::ToStdString;

CQuickList_ExcelChartDlg::CQuickList_ExcelChartDlg(kavelo::UiLanguage language, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CQuickList_ExcelChartDlg"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    // The label and edit are taken by reference so each call assigns the member pointers it is
    // given.
    const auto add_field = [&](QLabel*& label, QLineEdit*& edit, const char* name) {
        label = new QLabel(this);
        edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        label->setBuddy(edit);
        layout->addWidget(label);
        layout->addWidget(edit, 1);
        // textEdited comes only from typing, not from setText, so programmatic changes do not
        // report an edit.
        connect(edit, &QLineEdit::textEdited, this, &CQuickList_ExcelChartDlg::textsEdited);
    };
    add_field(title_label_, title_, "chartTitle");
    add_field(x_label_, x_axis_, "chartXAxis");
    add_field(y_label_, y_axis_, "chartYAxis");
    create_ = new QPushButton(this);
    create_->setObjectName(QStringLiteral("createChart"));
    layout->addWidget(create_);
    connect(create_, &QPushButton::clicked, this, &CQuickList_ExcelChartDlg::createChart);
    // Return creates the chart only from the title field; the axis fields do not react to it.
    connect(title_, &QLineEdit::returnPressed, this, &CQuickList_ExcelChartDlg::createChart);
    Relabel(language);
}

void CQuickList_ExcelChartDlg::Relabel(kavelo::UiLanguage language) {
    const auto text = [language](const char* english, const char* german) {
        return ToQString(kavelo::ByLanguage(language, english, german));
    };
    setAccessibleName(text("Chart bar", "Chart-Leiste"));
    title_label_->setText(text("Chart title", "Chart-Titel"));
    x_label_->setText(text("X axis", "X-Achse"));
    y_label_->setText(text("Y axis", "Y-Achse"));
    create_->setText(text("Create chart", "Chart erstellen"));
    // Accessible names copy the visible label texts, so they must be set after those texts.
    for (auto [label, edit] : {std::pair{title_label_, title_}, {x_label_, x_axis_}, {y_label_, y_axis_}}) {
        label->setAccessibleName(label->text());
        edit->setAccessibleName(label->text());
    }
    create_->setAccessibleName(create_->text());
}

kavelo::ChartTexts CQuickList_ExcelChartDlg::Texts() const {
    return {ToStdString(title_->text()), ToStdString(x_axis_->text()), ToStdString(y_axis_->text())};
}

void CQuickList_ExcelChartDlg::SetTexts(const kavelo::ChartTexts& texts) {
    for (auto [edit, text] : {std::pair{title_, &texts.title}, {x_axis_, &texts.x_caption}, {y_axis_, &texts.y_caption}}) {
        // A field already showing the text is left untouched, so setText does not move the cursor
        // of a field the user is in.
        if (edit->text() == ToQString(*text)) continue;
        // Blocks every signal of the edit during setText, such as textChanged, for any listener.
        const QSignalBlocker blocker(edit);
        edit->setText(ToQString(*text));
    }
}
