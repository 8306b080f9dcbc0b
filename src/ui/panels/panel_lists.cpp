/*
 * Builds and fills read-only choice tables: NewChoiceTable makes an empty table with whole-row
 * single selection and no editing, SetHeaderCaptions names its columns, and SetChoiceRow puts new
 * items into one row at a time.
 */
#include "ui/panels/panel_lists.h"

#include <QHeaderView>

#include "ui/qt_text.h"

namespace kavelo::ui {

QTableWidget* NewChoiceTable(int columns, QWidget* parent) {
    auto* table = new QTableWidget(0, columns, parent);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setCornerButtonEnabled(false);
    table->verticalHeader()->hide();
    // Each row is the font's height plus 6 pixels, e.g. 20 pixels for a 14-pixel font.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

void SetHeaderCaptions(QTableWidget* table, const std::vector<std::string>& captions) {
    QStringList headers;
    for (const std::string& caption : captions) headers << ToQString(caption);
    table->setHorizontalHeaderLabels(headers);
}

void SetChoiceRow(QTableWidget* table, int row, const std::vector<std::string>& texts, bool selectable) {
    for (int column = 0; column < table->columnCount(); ++column) {
        // Texts are matched to columns by position; a column with no text gets an empty cell, and
        // texts past the last column are left out.
        auto* item = new QTableWidgetItem(column < static_cast<int>(texts.size()) ? ToQString(texts[column]) : QString());
        if (selectable) {
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        } else {
            // A heading row stays enabled but cannot be selected, and bold type sets it apart from
            // the choices.
            item->setFlags(Qt::ItemIsEnabled);
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
        }
        table->setItem(row, column, item);
    }
}

}  // namespace kavelo::ui
