#pragma once
// Which filter box a column gets, and how a box's filter reaches the query.
//
// A double-click on a column of the column list shows the column and opens a
// filter box for it: the distinct-value box when it can list the column's
// values, else the box of the column's category. A column filtered before
// opens with its filter in the box. Applying hands the box's filter to the
// query; a box that sets no filter leaves the column's filter as it was.
//
//   CFilterPanels panels(container, database, /*odbc_session=*/false, UiLanguage::German);
//   if (panels.OpenColumn(designer, table, "Ort") == FilterBoxKind::Text) {
//       panels.TextBox().ValueRow(0).value = "Köln";
//       panels.Apply(designer);   // the filter row "Ort: 'Köln'"
//   }

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/ui_language.h"
#include "filters/column_filter.h"
#include "filters/date_filter_box.h"
#include "filters/distinct_value_box.h"
#include "filters/number_filter_box.h"
#include "filters/text_filter_box.h"
#include "filters/yes_no_filter_box.h"
#include "model/work_container.h"

namespace CDBBasisclass {
class CDatabase;
}

namespace kavelo {

class CQueryDesigner;

enum class FilterBoxKind { None, DistinctValues, YesNo, Text, Date, Number };

// The box of a column category when the distinct-value box declines: yes/no
// for 1, text for 3 and 7, date for 4, number for 2, 6, 8, 10 and 11, none otherwise.
FilterBoxKind FilterBoxForCategory(int category);

// "Filterbox für Auswahl: %s" and its kin with the column's caption; the
// yes/no box carries the heading of the text box. Empty for no box.
std::string FilterBoxHeading(FilterBoxKind kind, UiLanguage language, std::string_view caption);

// The description of the filter the column has in the filter tree, without
// the "caption: " in front; nothing when the column has none.
std::optional<std::string> ColumnFilterDescription(const CQueryDesigner& designer, uint16_t table,
                                                   std::string_view caption);

// Puts a box's filter on the designer's selected column. A condition shorter
// than 2 characters sets no filter: false, and the column keeps its filter.
bool ApplyColumnFilter(CQueryDesigner& designer, const ColumnFilter& filter);

// The filter panels of the main window: the distinct-value, text, yes/no,
// date and number boxes, one shown at a time.
class CFilterPanels {
  public:
    // `database` is the session's database, the ODBC one when `odbc_session`.
    // `settings_path`: the settings database the number box computes its format examples on.
    CFilterPanels(const CWorkContainer& container, CDBBasisclass::CDatabase& database, bool odbc_session,
                  UiLanguage language, std::string settings_path = CNumberFilterBox::DefaultSettingsPath());

    // A double-click on `column` (as the column list names it) under the
    // table tree's row `tree_row`: shows the column in the query unless it is
    // shown already, chooses the box, sets its heading and restores the
    // column's filter and output format into it. None when no box fits.
    // Without `show_column` the query's columns stay as they are (a filter only).
    FilterBoxKind OpenColumnUnder(CQueryDesigner& designer, int tree_row, std::string_view column,
                                  bool show_column = true);
    // The same under the table's first entry of the tree.
    FilterBoxKind OpenColumn(CQueryDesigner& designer, uint16_t table, std::string_view column,
                             bool show_column = true);
    // Fills the shown box from a filter description, as when a column opens.
    void SetShownFromDescription(std::string_view description);

    // The boxes and the heading follow the language at once.
    void SetLanguage(UiLanguage language);

    FilterBoxKind Shown() const { return shown_; }
    const std::string& Heading() const { return heading_; }
    // The description of the column's filter when it was opened, for any box.
    const std::optional<std::string>& RestoredDescription() const { return restored_; }

    CDistinctValueBox& DistinctBox() { return distinct_; }
    CTextFilterBox& TextBox() { return text_; }
    CYesNoFilterBox& YesNoBox() { return yes_no_; }
    CDateFilterBox& DateBox() { return date_; }
    CNumberFilterBox& NumberBox() { return number_; }

    // The apply button: the shown box's filter on the opened column. False
    // when the box set no filter (the column keeps its filter).
    bool Apply(CQueryDesigner& designer);
    // The output format chosen in the shown date or number box, on the opened
    // column's row. False when no such box is shown.
    bool AttachOutputFormat(CQueryDesigner& designer);
    // The filter of the shown box; empty when none is shown.
    ColumnFilter CurrentFilter() const;

  private:
    // Selects the opened column in the designer again: the user may have
    // picked other columns since.
    bool SelectOpenedColumn(CQueryDesigner& designer) const;
    // The shown date or number box selects `format` where it offers it.
    void ShowOutputFormat(std::string_view format);

    const CWorkContainer& container_;
    UiLanguage language_;
    CDistinctValueBox distinct_;
    CTextFilterBox text_;
    CYesNoFilterBox yes_no_;
    CDateFilterBox date_;
    CNumberFilterBox number_;
    FilterBoxKind shown_ = FilterBoxKind::None;
    std::string heading_;
    std::string caption_;  // of the opened column, for the heading
    std::optional<std::string> restored_;
    int tree_row_ = -1;
    std::string column_;
};

}  // namespace kavelo
