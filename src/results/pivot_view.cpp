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

constexpr const char* kNoPivotEnglish = "- no pivot view -";
constexpr const char* kNoPivotGerman = "- keine Pivotansicht -";
constexpr const char* kCountEntryEnglish = "* count";
constexpr const char* kCountEntryGerman = "* Anzahl";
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
    const auto& names = store.ColumnNames();
    for (size_t i = 0; i < names.size(); ++i) {
        if (EqualsFolded(names[i], name)) return i;
    }
    return std::nullopt;
}

void ReportMissingColumn(std::string_view name, UiLanguage language) {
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
}

size_t Utf8Length(std::string_view text) {
    return static_cast<size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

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
    lists.numbers.assign(1, ' ');
    const CQuickListItem* node = query_tree.FindTopLevelItem(kSelectedColumnsNode);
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
        if (row.Text(kCellFormatKind) == "3") {
            lists.numbers += ";" + name;
            if (i < formats.size() && !formats[i].empty())
                lists.number_formats.emplace_back(name, formats[i]);
            continue;
        }
        if (stored) {
            const int distinct = store->Database()->ScalarQuery("SELECT count(distinct %s) FROM tmp ",
                                                                store->QuotedColumn(i).c_str());
            if (distinct >= kMaxPivotColumnValues) continue;
        }
        lists.columns += ";" + name;
        offered = true;
    }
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
    if (query_changed || selected_column.empty() || selected_column.starts_with("- ")) return request;
    if (selected_number.empty() || selected_number == " " || selected_number.starts_with("- ")) {
        const std::vector<std::string> numbers = ChoiceEntries(lists.numbers);
        selected_number = numbers.size() > 1 ? numbers[1] : std::string();
    }
    request.column = selected_column;
    if (selected_number.starts_with("* ")) {
        request.count = true;
    } else {
        request.number = selected_number;
        for (const auto& [name, format] : lists.number_formats) {
            if (name == selected_number) request.number_format = format;
        }
    }
    for (const std::string& entry : ChoiceEntries(lists.columns)) {
        if (IsNoPivotEntry(entry) || EqualsFolded(entry, selected_column)) continue;
        request.row_keys.push_back(entry);
    }
    request.percent = percent;
    request.grouping_depth = grouping_depth;
    return request;
}

size_t BuildPivotView(CQuickList& grid, CResultStore& store, const PivotRequest& request,
                      UiLanguage language) {
    grid.ClearItems();
    grid.ClearColumns();
    CDBSQLite::CDatabase* database = store.Database();
    if (!database || request.Empty()) return 0;

    // Names are compared ignoring case and then written as the store spells them.
    const auto pivot = StoreColumn(store, request.column);
    if (!pivot) {
        ReportMissingColumn(request.column, language);
        return 0;
    }
    std::optional<size_t> number;
    if (!request.count) {
        number = StoreColumn(store, request.number);
        if (!number) {
            ReportMissingColumn(request.number, language);
            return 0;
        }
    }
    std::vector<size_t> keys;
    for (const std::string& key : request.row_keys) {
        const auto column = StoreColumn(store, key);
        if (!column) {
            ReportMissingColumn(key, language);
            return 0;
        }
        if (column == pivot || column == number || std::find(keys.begin(), keys.end(), *column) != keys.end())
            continue;
        keys.push_back(*column);
    }

    // A build that failed half-way may have left its tables behind.
    database->ExecSQL("DROP TABLE IF EXISTS temp_pivot");
    database->ExecSQL("DROP TABLE IF EXISTS temp_pivot_rollup");
    database->ExecSQL("CREATE TABLE temp_pivot AS SELECT * FROM tmp");

    std::string row_keys;
    std::string statement = "CREATE TABLE temp_pivot_rollup AS SELECT 0 ID, ";
    for (const size_t key : keys) {
        const int column =
            grid.AddColumn(-1, store.ColumnNames()[key], "", kKeyColumnWidth, ColumnAlignment::Left);
        grid.Column(column).min_width = 5;
        grid.Column(column).max_width = 1000;
        statement += store.QuotedColumn(key) + ",";
        if (!row_keys.empty()) row_keys += ",";
        row_keys += store.QuotedColumn(key);
    }
    if (row_keys.empty()) row_keys = kNoRowKey;
    statement += "sum([~pv~]) sumComplete ";
    const int total = grid.AddColumn(-1, ByLanguage(language, "Total", "Gesamt"), "number", kValueColumnWidth,
                                     ColumnAlignment::Right);
    grid.Column(total).back_colour = kPivotTotalBackColour;

    const std::string pivot_column = store.QuotedColumn(*pivot);
    {
        auto values =
            database->CreateRecordSet(FormatText("SELECT %s pivotColumn FROM temp_pivot GROUP BY 1 LIMIT %d",
                                                 pivot_column.c_str(), kMaxPivotValues));
        std::string value;
        while (values && values->MoveNext() == CDBBasisclass::kOnRow) {
            values->GetFieldText(0, value);
            // The value as a string literal: a quote in it or a value equal to a
            // column name stays a value.
            const std::string literal = SqlStringLiteral(value);
            const int k = grid.ColumnCount();
            if (request.percent) {
                statement += FormatText(
                    ", NullIf(printf('%%.2f', 100.0 * SUM(([~pc~]=%s) * [~pv~]) / Sum([~pv~])), '0.00') || ' "
                    "%%' '~!%i' ",
                    literal.c_str(), k);
                const int column = grid.AddColumn(-1, value, "", kValueColumnWidth, ColumnAlignment::Right);
                grid.Column(column).type.summary = SummaryMode::Average;
            } else {
                statement +=
                    FormatText(", NullIf(round(SUM(CASE WHEN [~pc~]=%s THEN [~pv~] ELSE 0 END),2),0) '~!%i'",
                               literal.c_str(), k);
                grid.AddColumn(-1, value, "number", kValueColumnWidth, ColumnAlignment::Right);
            }
        }
    }

    std::string number_expression = "1";
    if (number) {
        number_expression = store.QuotedColumn(*number);
        // Formatted texts ("1.234,56 EUR") are summed as the numbers they show.
        if (!request.number_format.empty() && RegisterCellNumberFunction(*database)) {
            number_expression = FormatText("kaveloCellNumber(%s, %s)", number_expression.c_str(),
                                           SqlStringLiteral(request.number_format).c_str());
        }
    }
    statement += FormatText(" FROM (SELECT *, %s [~pc~], %s [~pv~] FROM temp_pivot) sub GROUP BY %s",
                            pivot_column.c_str(), number_expression.c_str(), row_keys.c_str());
    database->ExecSQL(statement);

    size_t rows_shown = 0;
    if (request.grouping_depth > 0) {
        GroupedSource source;
        source.database = database;
        source.table = "temp_pivot_rollup";
        if (auto layout = database->CreateRecordSet("SELECT * FROM temp_pivot_rollup LIMIT 0")) {
            // The ID column is not grouped.
            for (int i = 1; i < layout->GetColumnCount(); ++i)
                source.columns.push_back(layout->GetColumnLabel(i));
        }
        rows_shown = BuildGroupedView(grid, source, language);
    } else if (auto rows = database->CreateRecordSet(
                   FormatText("SELECT * FROM temp_pivot_rollup ORDER BY %s", row_keys.c_str()))) {
        grid.FillFromRecordSet(*rows, true);
        rows_shown = grid.TopLevelItems().size();
    }

    database->ExecSQL("DROP TABLE IF EXISTS temp_pivot");
    database->ExecSQL("DROP TABLE IF EXISTS temp_pivot_rollup");
    FitKeyColumns(grid, keys.size());
    return rows_shown;
}

}  // namespace kavelo
