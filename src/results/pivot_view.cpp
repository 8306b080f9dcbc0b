/*
 * Turns the rows of the last run, held in the store's table tmp, into a pivot table in the grid:
 * one row per combination of row-key columns, a Total column, and one column per distinct value of
 * the pivot column. BuildPivotChoiceLists offers the columns and numbers as semicolon-separated
 * lists from the query tree, AssemblePivotRequest turns the chosen entries into a PivotRequest,
 * and BuildPivotView runs it. BuildPivotView copies tmp into temp_pivot, reads the pivot values,
 * and creates temp_pivot_rollup with one SUM per value. It then shows that table flat, or through
 * BuildGroupedView when a grouping depth is set, and drops both tables on every exit after
 * creating them.
 */
#include "results/pivot_view.h"

#include <algorithm>
#include <optional>

#include "common/format.h"
#include "common/text.h"
#include "common/user_prompt.h"
#include "db/sql_text.h"
#include "query/portable_statement.h"
#include "query/query_tree_ids.h"
#include "results/cell_number.h"

namespace kavelo {
namespace {

// First entry of the column list; the German one is recognised as well, so a list built in either
// language is skipped when row keys are taken.
constexpr const char* kNoPivotEnglish = "- no pivot view -";
constexpr const char* kNoPivotGerman = "- keine Pivotansicht -";
// Appended after the numbers; the leading "* " is what AssemblePivotRequest reads as counting, in
// either language.
constexpr const char* kCountEntryEnglish = "* count";
constexpr const char* kCountEntryGerman = "* Anzahl";
// GROUP BY and ORDER BY term used when there are no row keys: a constant string puts every row
// into one group, so the pivot has a single row.
constexpr const char* kNoRowKey = "'~!noColumn'";
constexpr int kKeyColumnWidth = 80;
constexpr int kValueColumnWidth = 70;
constexpr int kMinMeasuredWidth = 70;
constexpr int kMaxMeasuredWidth = 200;
// Width estimate of one character of the grid font, for the row-key columns.
constexpr int kCharacterWidth = 7;

bool IsNoPivotEntry(std::string_view entry) { return entry == kNoPivotEnglish || entry == kNoPivotGerman; }

// The store column named `name` (compared ignoring case), or nothing.
std::optional<size_t> StoreColumn(const CResultStore& store, std::string_view name) {
    // Linear search; the first name that matches wins.
    const auto& names = store.ColumnNames();
    for (size_t i = 0; i < names.size(); ++i) {
        if (EqualsFolded(names[i], name)) return i;
    }
    return std::nullopt;
}

// Reports a column the request names but the store lacks; the grid stays as it was.
std::nullopt_t ReportMissingColumn(std::string_view name, UiLanguage language) {
    // A string_view need not end in a null byte, so a copy supplies c_str for %s.
    const std::string text(name);
    Prompt().Warning(
        FormatText(
            ByLanguage(
                language,
                "The column '%s' is not part of the current result. Please choose the pivot view again.",
                "Die Spalte '%s' ist nicht Teil des aktuellen Ergebnisses. Bitte wählen Sie die Pivotansicht "
                "neu."),
            text.c_str()),
        ByLanguage(language, "Pivot view", "Pivotansicht"));
    // Returning nullopt_t lets BuildPivotView write "return ReportMissingColumn(...)" in a
    // function returning optional<size_t>.
    return std::nullopt;
}

void DropPivotTables(CDBSQLite::CDatabase& database) {
    database.ExecSQL("DROP TABLE IF EXISTS temp_pivot");
    database.ExecSQL("DROP TABLE IF EXISTS temp_pivot_rollup");
}

// A statement the store refused (reported by its back end): the grid keeps the previous result.
std::nullopt_t Failed(CDBSQLite::CDatabase& database) {
    DropPivotTables(database);
    return std::nullopt;
}

// The distinct values of the pivot column, at most 80: in the order of their
// values where the store has an order column (months by date), else of their texts.
std::optional<std::vector<std::string>> PivotValues(CDBSQLite::CDatabase& database, const std::string& pivot_column,
                                                    const std::string& order_column) {
    // Groups sort by the smallest order value among their rows, with ties broken by the pivot text
    // (column 1).
    const std::string order = order_column.empty() ? "" : FormatText(" ORDER BY min(%s),1", order_column.c_str());
    auto rows = database.CreateRecordSet(FormatText("SELECT %s pivotColumn FROM temp_pivot GROUP BY 1%s LIMIT %d",
                                                    pivot_column.c_str(), order.c_str(), kMaxPivotValues));
    // A refused query gives nothing, and the caller drops the tables through Failed.
    if (!rows) return std::nullopt;
    std::vector<std::string> values;
    std::string value;
    while (rows->MoveNext() == CDBBasisclass::kOnRow) {
        rows->GetFieldText(0, value);
        values.push_back(value);
    }
    return values;
}

// The select item of the value column `k` for the pivot value `value`. The
// value is a string literal: a quote in it or a value equal to a column name stays a value.
std::string PivotCell(const std::string& value, int k, bool percent) {
    // [~pc~] and [~pv~] are the pivot column and the summed number, aliased in the subquery of
    // BuildPivotView; the alias '~!k' names the result column by its grid column index k.
    const std::string literal = SqlStringLiteral(value);
    if (percent) {
        // (pc = value) is 0 or 1, so the numerator sums only this value's numbers. With 30 for the
        // value and 100 in the group, the cell is "30.00 %". NullIf makes a zero share NULL, and
        // NULL || ' %' stays NULL, so the cell is empty.
        return FormatText(
            ", NullIf(printf('%%.2f', 100.0 * SUM(([~pc~]=%s) * [~pv~]) / Sum([~pv~])), '0.00') || ' %%' '~!%i' ",
            literal.c_str(), k);
    }
    // The value's sum, rounded to two places; a zero sum becomes NULL and so an empty cell.
    return FormatText(", NullIf(round(SUM(CASE WHEN [~pc~]=%s THEN [~pv~] ELSE 0 END),2),0) '~!%i'",
                      literal.c_str(), k);
}

// What the cells sum: the constant 1 (counting), the number column's exact
// values, or the numbers its formatted texts show ("1.234,56 EUR").
std::string PivotNumber(CResultStore& store, std::optional<size_t> number, const std::string& number_format) {
    // Without a number column, every row adds 1, so the cells count rows.
    if (!number) return "1";
    const std::string exact = store.ExactColumn(*number);
    if (!exact.empty()) return exact;
    // Formatted texts are parsed only when a format is known and the SQL function could be
    // registered; otherwise the raw column is summed.
    if (!number_format.empty() && RegisterCellNumberFunction(*store.Database())) {
        return FormatText("kaveloCellNumber(%s, %s)", store.QuotedColumn(*number).c_str(),
                          SqlStringLiteral(number_format).c_str());
    }
    return store.QuotedColumn(*number);
}

// Counts bytes that are not UTF-8 continuation bytes (10xxxxxx), that is, characters: "Größter"
// has 9 bytes and 7 characters.
size_t Utf8Length(std::string_view text) {
    return static_cast<size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Recurses into children, so the rows of a grouped pivot are measured too.
size_t WidestText(const CQuickListItem& item, size_t column) {
    size_t widest = Utf8Length(item.Text(column));
    for (const auto& child : item.Children()) widest = std::max(widest, WidestText(*child, column));
    return widest;
}

// The row-key columns as wide as their caption and contents, within 70 to 200 pixels.
void FitKeyColumns(CQuickList& grid, size_t key_columns) {
    for (size_t j = 0; j < key_columns && static_cast<int>(j) < grid.ColumnCount(); ++j) {
        QuickListColumn& column = grid.Column(static_cast<int>(j));
        size_t characters = Utf8Length(column.caption);
        for (const auto& item : grid.TopLevelItems()) characters = std::max(characters, WidestText(*item, j));
        const size_t measured = std::min<size_t>(characters, kMaxMeasuredWidth) * kCharacterWidth + 5;
        column.width = std::clamp(static_cast<int>(measured), kMinMeasuredWidth, kMaxMeasuredWidth);
        // max_width is raised where needed so it never lies below the fitted width.
        column.max_width = std::max(column.max_width, column.width);
    }
}

}  // namespace

std::string PivotRequest::RowKeyText() const {
    std::string text;
    for (const std::string& key : row_keys) {
        if (!text.empty()) text += ',';
        text += key;
    }
    return text;
}

// Empty entries are dropped but " " is kept: " ;A;;B" gives " ", "A", "B". The number list relies
// on this, with its placeholder at index 0.
std::vector<std::string> ChoiceEntries(std::string_view list) {
    std::vector<std::string> entries;
    while (!list.empty()) {
        const size_t semicolon = list.find(';');
        const std::string_view entry = list.substr(0, semicolon);
        if (!entry.empty()) entries.emplace_back(entry);
        if (semicolon == std::string_view::npos) break;
        list.remove_prefix(semicolon + 1);
    }
    return entries;
}

PivotChoiceLists BuildPivotChoiceLists(const CQuickList& query_tree, CResultStore* store, int dialect,
                                       UiLanguage language) {
    PivotChoiceLists lists;
    lists.columns = ByLanguage(language, kNoPivotEnglish, kNoPivotGerman);
    // A one-space placeholder, so the first real number is entry 1 of ChoiceEntries (see
    // AssemblePivotRequest).
    lists.numbers.assign(1, ' ');
    const CQuickListItem* node = query_tree.FindTopLevelItem(kSelectedColumnsNode);
    // Static, so the reference at the next line still refers to a live list when the node is
    // missing.
    static const CQuickListItem::ChildList kNoRows;
    const auto& rows = node ? node->Children() : kNoRows;
    const std::vector<std::string> formats = QueryNumberFormats(query_tree, dialect);
    // The store's names by position are the names the statements need ("Größter
    // Wert" is stored as GROESSTER_WERT); a store from another statement has other columns.
    const bool stored = store && store->Database() && store->ColumnNames().size() == rows.size();
    const std::vector<std::string> aliases = OutputAliases(query_tree, dialect);
    bool offered = false;
    for (size_t i = 0; i < rows.size(); ++i) {
        const CQuickListItem& row = *rows[i];
        const std::string name = stored ? store->ColumnNames()[i] : FoldUpper(aliases[i]);
        // A ";" would split the entry.
        if (name.empty() || name.find(';') != std::string::npos) continue;
        // Kind "3" marks a number column: it is offered only as a number, never as a pivot or
        // row-key column.
        if (row.Text(kCellFormatKind) == "3") {
            lists.numbers += ";" + name;
            if (i < formats.size() && !formats[i].empty())
                lists.number_formats.emplace_back(name, formats[i]);
            continue;
        }
        if (stored) {
            // Columns with too many distinct values in the store are not offered; without a
            // matching store, no column is filtered.
            const int distinct = store->Database()->ScalarQuery("SELECT count(distinct %s) FROM tmp ",
                                                                store->QuotedColumn(i).c_str());
            if (distinct >= kMaxPivotColumnValues) continue;
        }
        lists.columns += ";" + name;
        offered = true;
    }
    // The count entry is added only when some column was offered; otherwise the column list holds
    // a message starting "- ", which AssemblePivotRequest rejects.
    if (offered) {
        lists.numbers += ";";
        lists.numbers += ByLanguage(language, kCountEntryEnglish, kCountEntryGerman);
    } else {
        lists.numbers.clear();
        lists.number_formats.clear();
        lists.columns = ByLanguage(language, "- Pivot not possible -", "- Pivot nicht möglich -");
    }
    return lists;
}

PivotRequest AssemblePivotRequest(const PivotChoiceLists& lists, std::string_view selected_column,
                                  std::string& selected_number, bool percent, bool query_changed,
                                  int grouping_depth) {
    PivotRequest request;
    // A changed query, no selection, or a "- " message entry gives a default request.
    if (query_changed || selected_column.empty() || selected_column.starts_with("- ")) return request;
    // selected_number is written back to the caller: entry 1 of the number list, which is the
    // first number or, without numbers, the count entry; an empty string if the list has no entry
    // 1.
    if (selected_number.empty() || selected_number == " " || selected_number.starts_with("- ")) {
        const std::vector<std::string> numbers = ChoiceEntries(lists.numbers);
        selected_number = numbers.size() > 1 ? numbers[1] : std::string();
    }
    request.column = selected_column;
    if (selected_number.starts_with("* ")) {
        request.count = true;
    } else {
        request.number = selected_number;
        // No break: if a name occurred twice, the last format would win.
        for (const auto& [name, format] : lists.number_formats) {
            if (name == selected_number) request.number_format = format;
        }
    }
    // Every other offered column becomes a row key, in list order.
    for (const std::string& entry : ChoiceEntries(lists.columns)) {
        if (IsNoPivotEntry(entry) || EqualsFolded(entry, selected_column)) continue;
        request.row_keys.push_back(entry);
    }
    request.percent = percent;
    request.grouping_depth = grouping_depth;
    return request;
}

std::optional<size_t> BuildPivotView(CQuickList& grid, CResultStore& store, const PivotRequest& request,
                                     UiLanguage language) {
    CDBSQLite::CDatabase* database = store.Database();
    // Unlike a missing column, which keeps the grid, no store or an empty request clears the grid
    // and reports 0 rows.
    if (!database || request.Empty()) {
        grid.ClearItems();
        grid.ClearColumns();
        return 0;
    }

    // Names are compared ignoring case and then written as the store spells them.
    const auto pivot = StoreColumn(store, request.column);
    if (!pivot) return ReportMissingColumn(request.column, language);
    std::optional<size_t> number;
    if (!request.count) {
        number = StoreColumn(store, request.number);
        if (!number) return ReportMissingColumn(request.number, language);
    }
    std::vector<size_t> keys;
    for (const std::string& key : request.row_keys) {
        const auto column = StoreColumn(store, key);
        if (!column) return ReportMissingColumn(key, language);
        // A key equal to the pivot column, the number column, or an earlier key is skipped rather
        // than rejected.
        if (column == pivot || column == number || std::find(keys.begin(), keys.end(), *column) != keys.end())
            continue;
        keys.push_back(*column);
    }

    // A build that failed half-way may have left its tables behind.
    DropPivotTables(*database);
    if (database->ExecSQL("CREATE TABLE temp_pivot AS SELECT * FROM tmp") != 0) return Failed(*database);
    const std::string pivot_column = store.QuotedColumn(*pivot);
    const auto values = PivotValues(*database, pivot_column, store.OrderColumn(*pivot));
    if (!values) return Failed(*database);

    std::string row_keys;
    // The constant ID column is the first result column; the grouped path skips it.
    std::string statement = "CREATE TABLE temp_pivot_rollup AS SELECT 0 ID, ";
    for (const size_t key : keys) {
        statement += store.QuotedColumn(key) + ",";
        if (!row_keys.empty()) row_keys += ",";
        row_keys += store.QuotedColumn(key);
    }
    if (row_keys.empty()) row_keys = kNoRowKey;
    // sumComplete feeds the Total column: the sum over all pivot values of the group.
    statement += "sum([~pv~]) sumComplete ";
    // The grid shows the keys, "Total", then one column per value.
    const size_t first_value_column = keys.size() + 1;
    for (size_t i = 0; i < values->size(); ++i) {
        statement += PivotCell((*values)[i], static_cast<int>(first_value_column + i), request.percent);
    }
    statement += FormatText(" FROM (SELECT *, %s [~pc~], %s [~pv~] FROM temp_pivot) sub GROUP BY %s",
                            pivot_column.c_str(), PivotNumber(store, number, request.number_format).c_str(),
                            row_keys.c_str());
    if (database->ExecSQL(statement) != 0) return Failed(*database);
    // For grouping, the LIMIT 0 set serves only for the column labels; the flat view reads the
    // rows ordered by the keys.
    auto rows = database->CreateRecordSet(
        request.grouping_depth > 0 ? "SELECT * FROM temp_pivot_rollup LIMIT 0"
                                   : FormatText("SELECT * FROM temp_pivot_rollup ORDER BY %s", row_keys.c_str()));
    if (!rows) return Failed(*database);

    // Only a computed pivot table replaces what the grid showed.
    grid.ClearItems();
    grid.ClearColumns();
    for (const size_t key : keys) {
        const int column =
            grid.AddColumn(-1, store.ColumnNames()[key], "", kKeyColumnWidth, ColumnAlignment::Left);
        grid.Column(column).min_width = 5;
        grid.Column(column).max_width = 1000;
    }
    const int total = grid.AddColumn(-1, ByLanguage(language, "Total", "Gesamt"), "number", kValueColumnWidth,
                                     ColumnAlignment::Right);
    grid.Column(total).back_colour = kPivotTotalBackColour;
    for (const std::string& value : *values) {
        const int column =
            grid.AddColumn(-1, value, request.percent ? "" : "number", kValueColumnWidth, ColumnAlignment::Right);
        if (request.percent) grid.Column(column).type.summary = SummaryMode::Average;
    }

    size_t rows_shown = 0;
    if (request.grouping_depth > 0) {
        GroupedSource source;
        source.database = database;
        // Grid column i shows source column i: keys, sumComplete, then the '~!k' value columns,
        // matching the columns just added.
        source.table = "temp_pivot_rollup";
        // The ID column is not grouped.
        for (int i = 1; i < rows->GetColumnCount(); ++i) source.columns.push_back(rows->GetColumnLabel(i));
        // The record set is destroyed before BuildGroupedView reads the same table and before the
        // tables are dropped.
        rows.reset();
        rows_shown = BuildGroupedView(grid, source, language);
    } else {
        grid.FillFromRecordSet(*rows, true);
        rows.reset();
        // In the flat view, each top-level item is one rollup row; the grouped path instead
        // returns the rows its groups stand for.
        rows_shown = grid.TopLevelItems().size();
    }
    // Both paths have read everything they need by now, so the temporary tables can go.
    DropPivotTables(*database);
    FitKeyColumns(grid, keys.size());
    return rows_shown;
}

}  // namespace kavelo
