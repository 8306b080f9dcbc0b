/*
 * Chooses which filter box opens for a column, restores its earlier filter into that box, and
 * carries the box's filter and output format back to the query designer. CFilterPanels owns the
 * five boxes and keeps which one is shown, plus the tree row and column name it was opened with.
 * OpenColumnUnder resets that state and selects the column in the designer. It then picks the box
 * from the column-list entry and the container's column type, and fills the box from the filter
 * tree's description and the column's format. Apply and AttachOutputFormat later reselect the
 * remembered column before writing, since the designer's selection may have moved.
 */
#include "window_logic/filter_box_choice.h"

#include "common/format.h"
#include "query/query_designer.h"
#include "query/query_tree_ids.h"

namespace kavelo {
namespace {

// The empty and not-empty filters come from ribbon commands, not from a box.
bool IsEmptinessFilter(std::string_view description, std::string_view condition) {
    // Both languages' wordings are checked, so a filter set under either language is still
    // recognised after the language changes.
    for (const UiLanguage language : {UiLanguage::German, UiLanguage::English}) {
        for (const ColumnFilter& filter : {EmptyColumnFilter(language), NotEmptyColumnFilter(language)}) {
            // Conditions start with the field placeholder, while a stored row condition starts
            // with the real field. So only the part after the placeholder is compared, as a suffix
            // of the row's condition.
            const std::string_view test = std::string_view(filter.condition).substr(kFieldPlaceholder.size());
            if (description == filter.description && condition.ends_with(test)) return true;
        }
    }
    return false;
}

}  // namespace

FilterBoxKind FilterBoxForCategory(int category) {
    switch (category) {
        case 1:
            return FilterBoxKind::YesNo;
        case 3:
        case 7:
            return FilterBoxKind::Text;
        case 4:
            return FilterBoxKind::Date;
        case 2:
        case 6:
        case 8:
        case 10:
        case 11:
            return FilterBoxKind::Number;
        default:
            return FilterBoxKind::None;
    }
}

std::string FilterBoxHeading(FilterBoxKind kind, UiLanguage language, std::string_view caption) {
    const char* heading = nullptr;
    switch (kind) {
        case FilterBoxKind::DistinctValues:
            heading = ByLanguage(language, "Filterbox for selection: %s", "Filterbox für Auswahl: %s");
            break;
        case FilterBoxKind::YesNo:
        case FilterBoxKind::Text:
            heading = ByLanguage(language, "Filterbox for text: %s", "Filterbox für Text: %s");
            break;
        case FilterBoxKind::Date:
            heading = ByLanguage(language, "Filterbox for date: %s", "Filterbox für Datum: %s");
            break;
        case FilterBoxKind::Number:
            heading = ByLanguage(language, "Filterbox for number: %s", "Filterbox für Zahl: %s");
            break;
        case FilterBoxKind::None:
            // No box gives an empty heading, and FormatText is never reached with a null format.
            return {};
    }
    return FormatText(heading, std::string(caption).c_str());
}

std::optional<std::string> ColumnFilterDescription(const CQueryDesigner& designer, uint16_t table,
                                                   std::string_view caption) {
    // The tree stores the table index as decimal text, so the number is compared in that form.
    const std::string table_index = std::to_string(table);
    const std::string prefix = std::string(caption) + ": ";
    for (const auto& node : designer.FilterTree().TopLevelItems()) {
        for (const auto& row : node->Children()) {
            // Only filter rows directly under a top-level node are searched; the first one with
            // this caption and table index decides the result.
            if (row->Identifier() != kFilterRow || row->Text(0) != caption ||
                row->Text(kCellTableIndex) != table_index) {
                continue;
            }
            const std::string& description = row->Text(kCellDescription);
            std::string_view own(description);
            // A description stored as "caption: filter" loses its prefix, so "Ort: 'Köln'" gives
            // "'Köln'"; a description without the prefix is used whole.
            if (own.starts_with(prefix)) own.remove_prefix(prefix.size());
            // Empty and not-empty filters are set from the ribbon, so they are not restored into a
            // box.
            if (IsEmptinessFilter(own, row->Text(kCellCondition))) return std::nullopt;
            return std::string(own);
        }
    }
    return std::nullopt;
}

bool ApplyColumnFilter(CQueryDesigner& designer, const ColumnFilter& filter) {
    // A filter without a condition leaves the designer untouched, so the column keeps its earlier
    // filter.
    if (!filter.HasCondition()) return false;
    designer.AddColumnFilter(filter.description, filter.condition);
    return true;
}

CFilterPanels::CFilterPanels(const CWorkContainer& container, CDBBasisclass::CDatabase& database,
                             bool odbc_session, UiLanguage language, std::string settings_path)
    : container_(container),
      language_(language),
      distinct_(container, database, odbc_session),
      text_(container.SqlDialect(), language),
      yes_no_(language),
      date_(language),
      number_(language, std::move(settings_path)) {}

FilterBoxKind CFilterPanels::OpenColumn(CQueryDesigner& designer, uint16_t table, std::string_view column,
                                        bool show_column) {
    return OpenColumnUnder(designer, designer.TableTreeRow(table), column, show_column);
}

FilterBoxKind CFilterPanels::OpenColumnUnder(CQueryDesigner& designer, int tree_row, std::string_view column,
                                             bool show_column) {
    // All opened state is cleared first. A failed selection therefore returns None with tree_row_
    // at -1, and Apply and AttachOutputFormat then refuse to write.
    shown_ = FilterBoxKind::None;
    heading_.clear();
    caption_.clear();
    restored_.reset();
    tree_row_ = -1;
    column_.clear();
    if (!designer.SelectTreeRow(tree_row) || !designer.SelectColumn(column)) return shown_;
    const uint16_t table = designer.SelectedTable();

    ColumnListEntry entry;
    for (const ColumnListEntry& listed : designer.ColumnList()) {
        // The caller may name the column by its name or by its caption; when no entry matches,
        // entry keeps its default values.
        if (listed.name == column || listed.caption == column) {
            entry = listed;
            break;
        }
    }
    // Reopening a shown column (to change its filter) adds no second row.
    const std::optional<std::string> format = designer.SelectedColumnFormat();
    if (show_column && !format) designer.AddQueryColumn("", "");
    // tree_row_ and column_ are set only after selection succeeded. column_ takes the entry's name
    // even when the caller passed the caption.
    tree_row_ = tree_row;
    column_ = entry.name;

    std::string caption = entry.caption;
    switch (entry.kind) {
        case ColumnListEntry::Kind::Column: {
            const uint16_t index = container_.FindTableColumn(table, entry.name, false);
            // The distinct-value box gets the first try. A column the container does not know is
            // loaded with kHideLists, and if the box declines, it maps to category 0 and so gets
            // no box.
            if (distinct_.Load(table, index == kNoColumn ? CDistinctValueBox::kHideLists : index)) {
                shown_ = FilterBoxKind::DistinctValues;
            } else {
                shown_ = FilterBoxForCategory(index == kNoColumn ? 0 : container_.ColumnType(table, index));
            }
            break;
        }
        // Formulas and row counts have no stored column: the distinct box is loaded with its lists
        // hidden. A formula's box follows its format kind, number for kFormatNumber and text
        // otherwise.
        case ColumnListEntry::Kind::Formula:
            distinct_.Load(table, CDistinctValueBox::kHideLists);
            shown_ = entry.format_kind == kFormatNumber ? FilterBoxKind::Number : FilterBoxKind::Text;
            break;
        case ColumnListEntry::Kind::RowCount:
            distinct_.Load(table, CDistinctValueBox::kHideLists);
            // Only the text before the first colon is used to look up a row count's filter, so
            // "a:b" becomes "a"; without a colon, find gives npos and the whole caption stays. The
            // heading keeps the full caption.
            caption = caption.substr(0, caption.find(':'));
            shown_ = FilterBoxKind::Number;
            break;
    }
    caption_ = entry.caption;
    heading_ = FilterBoxHeading(shown_, language_, caption_);

    // Every box is reset first, so nothing from a previously opened column stays in a box that is
    // not shown now.
    text_.SetDialect(container_.SqlDialect());
    text_.Clear();
    yes_no_.Reset();
    date_.Clear();
    number_.Clear();
    date_.SetColumnCaption(entry.caption);
    number_.SetColumnCaption(entry.caption);
    restored_ = ColumnFilterDescription(designer, table, caption);
    // Restoring fills only the box SetShownFromDescription picks by shown_, which is why the box
    // is chosen before this step.
    if (restored_) SetShownFromDescription(*restored_);
    // A column without a format passes an empty string. The date box then falls back to row 0, and
    // the number box to rounding 0 and row 0 unless its current format is already empty.
    ShowOutputFormat(format.value_or(""));
    return shown_;
}

void CFilterPanels::ShowOutputFormat(std::string_view format) {
    // The last date row whose code equals the format wins; with no match, row 0 stays selected.
    if (shown_ == FilterBoxKind::Date) {
        const std::vector<DateOutputFormatRow> rows = date_.OutputFormatRows();
        date_.SelectOutputFormat(0);
        for (size_t row = 0; row < rows.size(); ++row) {
            if (rows[row].code == format) date_.SelectOutputFormat(static_cast<int>(row));
        }
        return;
    }
    // A number box that already writes this format is left as it is.
    if (shown_ != FilterBoxKind::Number || number_.GetOutputFormat() == format) return;
    // A number format is a rounding and a format row: look for the pair that writes it.
    const std::vector<RoundingRow> roundings = number_.RoundingRows();
    for (int rounding = 0; !format.empty() && rounding < static_cast<int>(roundings.size()); ++rounding) {
        // Heading rows of the rounding list are skipped and never selected.
        if (roundings[static_cast<size_t>(rounding)].heading) continue;
        number_.SelectRounding(rounding);
        // The format rows depend on the selected rounding, so they are read again after each
        // SelectRounding.
        const std::vector<NumberOutputFormatRow>& rows = number_.OutputFormatRows();
        for (size_t row = 0; row < rows.size(); ++row) {
            if (rows[row].format == format) {
                number_.SelectOutputFormat(static_cast<int>(row));
                return;
            }
        }
    }
    // A column without a number format opens unrounded on the first format.
    number_.SelectRounding(0);
    number_.SelectOutputFormat(0);
}

void CFilterPanels::SetLanguage(UiLanguage language) {
    language_ = language;
    text_.SetLanguage(language);
    yes_no_.SetLanguage(language);
    date_.SetLanguage(language);
    number_.SetLanguage(language);
    // The heading is rebuilt from the stored caption, so it follows the new language without
    // reopening the column.
    heading_ = FilterBoxHeading(shown_, language_, caption_);
}

void CFilterPanels::SetShownFromDescription(std::string_view description) {
    switch (shown_) {
        case FilterBoxKind::DistinctValues:
            distinct_.SetFromDescription(description);
            break;
        case FilterBoxKind::Text:
            text_.SetFromDescription(description);
            break;
        case FilterBoxKind::YesNo:
            yes_no_.SetFromDescription(description);
            break;
        case FilterBoxKind::Date:
            date_.SetFromDescription(description);
            break;
        case FilterBoxKind::Number:
            number_.SetFromDescription(description);
            break;
        case FilterBoxKind::None:
            break;
    }
}

ColumnFilter CFilterPanels::CurrentFilter() const {
    switch (shown_) {
        case FilterBoxKind::DistinctValues:
            return distinct_.GetFilter();
        case FilterBoxKind::Text:
            return text_.GetFilter();
        case FilterBoxKind::YesNo:
            return yes_no_.GetFilter();
        case FilterBoxKind::Date:
            // The date box builds its condition for the container's current SQL dialect.
            return date_.GetFilter(container_.SqlDialect());
        case FilterBoxKind::Number:
            return number_.GetFilter();
        case FilterBoxKind::None:
            return {};
    }
    return {};
}

bool CFilterPanels::SelectOpenedColumn(CQueryDesigner& designer) const {
    // False when no column was opened, or when the tree row or column can no longer be selected.
    return tree_row_ >= 0 && designer.SelectTreeRow(tree_row_) && designer.SelectColumn(column_);
}

bool CFilterPanels::Apply(CQueryDesigner& designer) {
    const ColumnFilter filter = CurrentFilter();
    // The box's filter is checked before reselecting, so an empty filter leaves the designer's
    // selection as the user left it.
    if (!filter.HasCondition() || !SelectOpenedColumn(designer)) return false;
    return ApplyColumnFilter(designer, filter);
}

bool CFilterPanels::AttachOutputFormat(CQueryDesigner& designer) {
    // Only date and number boxes carry an output format; any other box returns false before the
    // selection is touched.
    if (shown_ != FilterBoxKind::Date && shown_ != FilterBoxKind::Number) return false;
    if (!SelectOpenedColumn(designer)) return false;
    designer.SetColumnFormat(shown_ == FilterBoxKind::Date ? date_.GetOutputFormat() : number_.GetOutputFormat());
    return true;
}

}  // namespace kavelo
