// The in-place editors of a grid cell, chosen by the core grid for its column:
// a line edit, a choice list (value-list columns: the cell keeps the number,
// the list shows the texts), or a date picker showing "ddd, dd.MM.yy".

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

#include "filters/date_library.h"
#include "ui/grid/quick_list_delegate.h"
#include "ui/grid/quick_list_model.h"
#include "ui/qt_text.h"

namespace kavelo::ui {
namespace {

// The list and list column behind a view cell; the defaults mean the model is not a
// CQuickListModel.
struct CellContext {
    CQuickList* list = nullptr;
    int column = -1;
};

CellContext ContextOf(const QModelIndex& index) {
    // index.model() is const, while the editors need the list itself.
    auto* model = const_cast<CQuickListModel*>(qobject_cast<const CQuickListModel*>(index.model()));
    if (!model) return {};
    return {&model->List(), model->ListColumn(index.column())};
}

// The date picker's display format, in Qt's letters.
QString DatePickerFormat() {
    // Qt reads lowercase mm as minutes, so it is turned into MM, Qt's month letters.
    return ToQString(std::string(kDatePickerFormat)).replace(QStringLiteral("mm"), QStringLiteral("MM"));
}

QDate DateOfText(const QString& text) {
    const int day = ParseDateText(ToStdString(text));
    // Text that parses to 0 or -1 starts the picker at today's date.
    if (day == 0 || day == -1) return QDate::currentDate();
    const DateFields fields = SerialToFields(day);
    return QDate(fields.year, fields.month, fields.day);
}

}  // namespace

QWidget* CQuickListDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
    const CellContext cell = ContextOf(index);
    // Returning null gives the cell no editor.
    if (!cell.list || cell.column < 0) return nullptr;
    // The column caption names the editor for screen readers, or "cell editor" when it has none.
    const QString name = cell.list->Column(cell.column).caption.empty()
                             ? QStringLiteral("cell editor")
                             : ToQString(cell.list->Column(cell.column).caption);
    QWidget* editor = nullptr;
    switch (cell.list->EditorFor(cell.column)) {
        case EditorKind::Choice: {
            auto* choice = new QComboBox(parent);
            for (const ColumnValueText& entry : cell.list->Column(cell.column).type.value_list) {
                // Each text is shown with its number as string data; setEditorData looks up the
                // stored value and setModelData writes the number back, never the text.
                choice->addItem(ToQString(entry.text), QString::number(entry.value));
            }
            editor = choice;
            break;
        }
        case EditorKind::DatePicker: {
            auto* date = new QDateEdit(parent);
            date->setDisplayFormat(DatePickerFormat());
            date->setCalendarPopup(true);
            editor = date;
            break;
        }
        case EditorKind::Text: editor = new QLineEdit(parent); break;
    }
    editor->setAccessibleName(name);
    return editor;
}

void CQuickListDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QString stored = index.data(CQuickListModel::EditTextRole).toString();
    if (auto* choice = qobject_cast<QComboBox*>(editor)) {
        // A stored value not in the list selects the first entry.
        choice->setCurrentIndex(std::max(0, choice->findData(stored)));
    } else if (auto* date = qobject_cast<QDateEdit*>(editor)) {
        date->setDate(DateOfText(stored));
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(stored);
    }
}

void CQuickListDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    if (auto* choice = qobject_cast<QComboBox*>(editor)) {
        model->setData(index, choice->currentData(), Qt::EditRole);
    } else if (auto* date = qobject_cast<QDateEdit*>(editor)) {
        // Written back as yyyy-MM-dd whatever the display format.
        model->setData(index, date->date().toString(QStringLiteral("yyyy-MM-dd")), Qt::EditRole);
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        model->setData(index, line->text(), Qt::EditRole);
    }
}

void CQuickListDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                              const QModelIndex&) const {
    // The editor covers exactly the cell.
    editor->setGeometry(option.rect);
}

}  // namespace kavelo::ui
