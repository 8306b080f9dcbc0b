#pragma once
// The read-only choice lists of the filter panels (output formats, rounding):
// tables whose rows are chosen, never edited.

#include <QTableWidget>
#include <string>
#include <vector>

namespace kavelo::ui {

QTableWidget* NewChoiceTable(int columns, QWidget* parent);
void SetHeaderCaptions(QTableWidget* table, const std::vector<std::string>& captions);
// Fills one row; `selectable` false shows it as a group heading.
void SetChoiceRow(QTableWidget* table, int row, const std::vector<std::string>& texts, bool selectable = true);

}  // namespace kavelo::ui
