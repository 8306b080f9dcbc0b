#include "query/query_execution.h"

#include <chrono>

#include "common/format.h"
#include "common/user_prompt.h"
#include "query/build_and_translate.h"
#include "query/query_tree_ids.h"
#include "results/cell_number.h"
#include "results/grouped_view.h"

namespace kavelo {
namespace {

bool HasSelectedColumns(const CQueryDesigner& designer) {
    const CQuickListItem* node = designer.QueryTree().FindTopLevelItem(kSelectedColumnsNode);
    return node && !node->Children().empty();
}

}  // namespace

std::string GroupedDigits(size_t count) {
    std::string digits = std::to_string(count);
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<size_t>(at), 1, '.');
    }
    return digits;
}

std::string ResultCaption(UiLanguage language, size_t rows, double seconds) {
    return FormatText(ByLanguage(language, "%s rows  /  %.2f seconds", "%s Zeilen  /  %.2f Sekunden"),
                      GroupedDigits(rows).c_str(), seconds);
}

CQueryExecution::CQueryExecution(CQueryDesigner& designer, CWorkContainer& container,
                                 CDBBasisclass::CDatabase& database, CQuickList& grid, CResultStore& store)
    : designer_(designer), container_(container), database_(database), grid_(grid), store_(store) {}

bool CQueryExecution::ShowView(int view) {
    if ((view == kViewSqlText || view == kViewResults) && !HasSelectedColumns(designer_)) {
        caption_.clear();
        if (designer_.Language() == UiLanguage::English) {
            Prompt().Warning("Please create a SELECT-section, by doubleclick the fields you want to show !",
                             "No SELECT-section created !");
        } else {
            Prompt().Warning("Bitte wählen Sie die anzuzeigenden Tabellenspalten aus.", "Keine Anzeigelist festgelegt");
        }
        return false;
    }
    view_ = view;
    if (view == kViewResults) view_mode_ = kViewList;
    return true;
}

bool CQueryExecution::RunQuery(int format_request, int view_mode) {
    const bool changed = designer_.Modified();
    if (view_mode == kNoViewRequest && !changed) return false;
    if (view_mode != kNoViewRequest) view_mode_ = view_mode;

    sql_text_ = BuildAndTranslate(designer_, container_, typed_sql_);
    if (sql_text_.empty() || sql_text_.find("VALUES (1)") != std::string::npos) return false;

    const auto started = std::chrono::steady_clock::now();
    const UiLanguage language = designer_.Language();
    caption_ = ByLanguage(language, "Creating Results", "Berechnung läuft");
    grid_message_ = ByLanguage(language, "The query is executed by the database-system",
                               "Die Anfrage wird vom Datenbank-System verarbeitet.");

    const PivotRequest pivot = AssemblePivotRequest(pivot_lists_, pivot_column_, pivot_number_, pivot_percent_,
                                                    changed, view_mode_ == kViewGrouped ? 1 : 0);
    const int dialect = container_.SqlDialect();
    if (!pivot.Empty() && store_.Database()) {
        // A pivot that failed (reported) leaves the previous result shown.
        const auto rows = BuildPivotView(grid_, store_, pivot, language);
        if (!rows) return false;
        result_rows_ = *rows;
    } else if (view_mode_ == kViewGrouped) {
        // The grouped view reads the store: it must hold this query's rows.
        if ((changed || !store_.Database()) && !RunOnDatabase(format_request)) return false;
        result_rows_ = BuildGroupedView(grid_, store_, language, QueryNumberFormats(designer_.QueryTree(), dialect));
    } else {
        if (!RunOnDatabase(format_request)) return false;
        auto stored = store_.Database()->CreateRecordSet(store_.ResultRowsStatement());
        if (!stored) return false;  // reported by the store's back end
        grid_.FillFromRecordSet(*stored, false);
        result_rows_ = store_.RowCount();
        if (changed) pivot_lists_ = BuildPivotChoiceLists(designer_.QueryTree(), &store_, dialect, language);
    }

    grid_message_ = result_rows_ == 0 ? ByLanguage(language,
                                                   "This query does not return any result related with your filter "
                                                   "criterias",
                                                   "Diese Anfrage liefert für die angegebenen Filterkriterien keine "
                                                   "Ergebnisse")
                                      : "";
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    caption_ = ResultCaption(language, result_rows_, seconds);
    designer_.SetModified(false);
    return true;
}

void CQueryExecution::ChoosePivot(std::string column, std::string number, bool percent) {
    pivot_column_ = std::move(column);
    pivot_number_ = std::move(number);
    pivot_percent_ = percent;
}

bool CQueryExecution::RunOnDatabase(int format_request) {
    auto rows = database_.CreateRecordSet(sql_text_);
    if (!rows) return false;  // the back end has shown the database's error; the previous result stays
    // A load that failed (reported) keeps the previous rows, and so the grid keeps its columns.
    if (!store_.Load(*rows, container_.SqlDialect())) return false;
    const size_t columns = store_.ColumnNames().size();  // without companion columns
    if (format_request != kNoViewRequest || static_cast<size_t>(grid_.ColumnCount()) != columns) {
        // Unformatted number columns of the query are number columns of the grid, so that
        // they show as numbers and the grouped view sums them; formatted ones keep their
        // texts and are summed all the same.
        const CQuickListItem* node = designer_.QueryTree().FindTopLevelItem(kSelectedColumnsNode);
        const bool from_query = typed_sql_.empty() && node && node->Children().size() == columns;
        grid_.ClearColumns();
        for (size_t i = 0; i < columns; ++i) {
            const CQuickListItem* row = from_query ? node->Children()[i].get() : nullptr;
            const bool number = row && row->Text(kCellFormatKind) == "3";
            const bool formatted = number && !row->Text(kCellFormat).empty();
            const int column = grid_.AddColumn(-1, rows->GetColumnLabel(store_.RecordColumn(i)),
                                               number && !formatted ? "number" : "", 100);
            if (formatted) grid_.Column(column).type.summary = SummaryMode::Sum;
        }
    }
    return true;
}

}  // namespace kavelo
