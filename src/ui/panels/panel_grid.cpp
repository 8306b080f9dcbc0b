/*
 * CPanelGrid is a table with a fixed number of rows, an optional check column at table column 0,
 * and text columns after it. Callers count text columns from 0: TableColumn adds the check
 * column's offset going in, and OnItemChanged takes it off coming out. Writes from code hold
 * filling_, so only user edits become TextEdited or CheckToggled signals. CCellEditorTracker, the
 * grid's delegate, lets CommitOpenEditor finish a cell that is still being typed in.
 */
#include "ui/panels/panel_grid.h"

#include <QHeaderView>
#include <QPointer>
#include <QStyledItemDelegate>

#include "ui/qt_text.h"

namespace kavelo::ui {

// Remembers the editor it opened, so that pressing "Übernehmen" while a cell
// is still being typed in keeps what was typed.
class CCellEditorTracker : public QStyledItemDelegate {
public:
    explicit CCellEditorTracker(QObject* parent) : QStyledItemDelegate(parent) {
        // closeEditor fires whenever an edit ends, so open_ is cleared and CommitOpen does nothing
        // after a normal close.
        connect(this, &QAbstractItemDelegate::closeEditor, this, [this] { open_ = nullptr; });
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // createEditor is const in the base class, which is why open_ is mutable.
        open_ = editor;
        return editor;
    }

    void CommitOpen() {
        if (!open_) return;
        QWidget* editor = open_;
        // commitData writes the editor's text into the item, raising itemChanged and so
        // TextEdited. closeEditor then closes the editor, and the constructor's handler clears
        // open_.
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    }

private:
    // The QPointer turns null by itself if the editor is deleted without a closeEditor.
    mutable QPointer<QWidget> open_;
};

namespace {

// The header shows the "+" marks of a caption as plain text.
QString HeaderText(const std::string& caption) {
    QString text = ToQString(caption);
    // Only the bold tags are removed; the rest of the caption stays.
    text.remove(QStringLiteral("<bold>"));
    text.remove(QStringLiteral("</bold>"));
    return text;
}

}  // namespace

CPanelGrid::CPanelGrid(int rows, bool check_column, int text_columns, QWidget* parent)
    : QTableWidget(rows, text_columns + (check_column ? 1 : 0), parent),
      check_column_(check_column),
      editors_(new CCellEditorTracker(this)) {
    setItemDelegate(editors_);
    setCornerButtonEnabled(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed opens the editor as soon as the user types in a selected cell.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    // Each row is one line plus 6 pixels high and cannot be resized.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    filling_ = true;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columnCount(); ++column) {
            auto* item = new QTableWidgetItem;
            // Check cells are checkable but not editable, so typing never opens a text editor on
            // them.
            if (check_column_ && column == 0) {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
            }
            setItem(row, column, item);
        }
    }
    filling_ = false;
    // The check column keeps its content width, and the text columns share the rest.
    if (check_column_) horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    connect(this, &QTableWidget::itemChanged, this, &CPanelGrid::OnItemChanged);
}

void CPanelGrid::SetCaptions(const std::vector<std::string>& captions, const QString& name) {
    QStringList headers;
    // Caption 0 becomes the vertical header's tooltip. Captions from 1 on label the table columns,
    // the check column included.
    for (size_t i = 1; i < captions.size(); ++i) headers << HeaderText(captions[i]);
    setHorizontalHeaderLabels(headers);
    if (!captions.empty()) verticalHeader()->setToolTip(ToQString(captions[0]));
    setAccessibleName(name);
}

void CPanelGrid::SetRowLabels(const std::vector<std::string>& labels) {
    QStringList rows;
    for (const std::string& label : labels) rows << ToQString(label);
    setVerticalHeaderLabels(rows);
}

void CPanelGrid::SetCellText(int row, int text_column, const std::string& text) {
    filling_ = true;
    item(row, TableColumn(text_column))->setText(ToQString(text));
    filling_ = false;
}

void CPanelGrid::SetChecked(int row, bool checked) {
    if (!check_column_) return;
    filling_ = true;
    item(row, 0)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    filling_ = false;
}

QString CPanelGrid::CellText(int row, int text_column) const { return item(row, TableColumn(text_column))->text(); }

// Without a check column, this is always false.
bool CPanelGrid::Checked(int row) const { return check_column_ && item(row, 0)->checkState() == Qt::Checked; }

void CPanelGrid::CommitOpenEditor() { editors_->CommitOpen(); }

void CPanelGrid::OnItemChanged(QTableWidgetItem* changed) {
    if (filling_) return;
    if (check_column_ && changed->column() == 0) {
        emit CheckToggled(changed->row(), changed->checkState() == Qt::Checked);
    } else {
        // The reported column is a text column: with a check column, a range maximum at table
        // column 2 comes out as 1.
        emit TextEdited(changed->row(), changed->column() - (check_column_ ? 1 : 0), changed->text());
    }
}

}  // namespace kavelo::ui
