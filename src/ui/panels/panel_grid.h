#pragma once
// A grid of a filter panel: numbered rows, an optional "(not)" check column
// and text cells. It reports each finished cell edit and each toggled check;
// the panel hands them to its filter box and writes back what the box keeps.
//
//   CPanelGrid grid(10, /*check_column=*/true, /*text_columns=*/2);
//   grid.SetCaptions(box.RangeColumnCaptions());   // row label, "(nicht)", "ab Datum", "bis Datum"
//   connect(&grid, &CPanelGrid::TextEdited, ...);  // (row, text column, text)

#include <QTableWidget>
#include <string>
#include <vector>

namespace kavelo::ui {

class CCellEditorTracker;

class CPanelGrid : public QTableWidget {
    Q_OBJECT

public:
    CPanelGrid(int rows, bool check_column, int text_columns, QWidget* parent = nullptr);

    // The box's captions: the row-label column first, then "(nicht)" when the
    // grid has a check column, then the text columns. The grid's accessible
    // name is `name`.
    void SetCaptions(const std::vector<std::string>& captions, const QString& name);
    void SetRowLabels(const std::vector<std::string>& labels);

    // Shows the box's contents; reports nothing.
    void SetCellText(int row, int text_column, const std::string& text);
    void SetChecked(int row, bool checked);
    QString CellText(int row, int text_column) const;
    bool Checked(int row) const;
    // The table column of a text column.
    int TableColumn(int text_column) const { return text_column + (check_column_ ? 1 : 0); }

    // Ends an open cell editor, keeping what it holds (reported as an edit).
    void CommitOpenEditor();

signals:
    void TextEdited(int row, int text_column, const QString& text);
    void CheckToggled(int row, bool checked);

private:
    void OnItemChanged(QTableWidgetItem* item);

    bool check_column_;
    bool filling_ = false;
    CCellEditorTracker* editors_;
};

}  // namespace kavelo::ui
