#include "query/portable_statement.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "common/format.h"
#include "common/text.h"
#include "db/sql_text.h"
#include "query/query_tree_ids.h"
#include "query/relative_dates.h"
#include "db/sql_tokens.h"
#include "model/sql_dialect.h"
#include "results/value_companions.h"

namespace kavelo {
namespace {


const CQuickListItem* TopNode(const CQuickList& tree, int identifier) { return tree.FindTopLevelItem(identifier); }

const std::vector<std::unique_ptr<CQuickListItem>>& ChildrenOf(const CQuickList& tree, int identifier) {
    static const std::vector<std::unique_ptr<CQuickListItem>> kNone;
    const CQuickListItem* node = TopNode(tree, identifier);
    return node ? node->Children() : kNone;
}

bool IsDescendingWord(std::string_view word) { return word == "order by desc" || word == "absteigend sortieren"; }

// The select item of a row: its expression, aggregated, and formatted for display on SQLite.
std::string SelectItem(const CQuickListItem& row, int dialect, bool with_format) {
    std::string item = row.Text(kCellExpression);
    const std::string& aggregate = row.Text(kCellAggregate);
    if (!aggregate.empty()) item = CQueryDesigner::AggregateFunction(aggregate) + "(" + item + ")";
    const std::string& format = row.Text(kCellFormat);
    if (with_format && !format.empty() && dialect == kDialectSQLite) {
        if (row.Text(kCellFormatKind) == "2") {
            item = FormatText("dateFormated(%s, '%s')", item.c_str(), DoubleApostrophes(format).c_str());
        } else if (row.Text(kCellFormatKind) == "3") {
            item = FormatText("numberFormated(%s, '%s')", item.c_str(), DoubleApostrophes(format).c_str());
        }
    }
    return item;
}

// True for a column shown through an output format without an aggregate: it
// groups by the text it shows, but orders by its values.
bool GroupsByShownText(const CQuickListItem& row, int dialect) {
    return row.Text(kCellAggregate).empty() && SelectItem(row, dialect, true) != SelectItem(row, dialect, false);
}

// The select item of a formatted column's companion, when it has one: its
// value itself where each result row has one value (aggregated, or in a
// statement without groups), else the first value of its group, which only
// orders. A DISTINCT statement gets none: a value beside the text would split
// its rows.
std::optional<std::pair<CompanionKind, std::string>> Companion(const CQuickListItem& row, int dialect,
                                                               bool grouped, bool distinct) {
    const std::string value = SelectItem(row, dialect, false);
    if (distinct || value == SelectItem(row, dialect, true)) return std::nullopt;
    if (!grouped || !row.Text(kCellAggregate).empty()) return std::pair(CompanionKind::Exact, value);
    return std::pair(CompanionKind::Order, "Min(" + value + ")");
}

bool SelectsDistinct(const std::vector<std::unique_ptr<CQuickListItem>>& columns) {
    return !columns.empty() && columns.front()->Text(kCellAggregate).empty() &&
           FoldUpper(Trim(columns.front()->Text(kCellExpression))).starts_with("DISTINCT ");
}

// The key that orders by `expression`. In a grouped statement a formatted
// column holds many values per group: the groups follow their first value, so
// months keep the calendar's order ("02 2018" after "12 2017").
std::string OrderKey(const std::string& expression, bool grouped,
                     const std::vector<std::unique_ptr<CQuickListItem>>& columns, int dialect) {
    if (!grouped) return expression;
    bool formatted = false;
    for (const auto& row : columns) {
        if (row->Text(kCellExpression) != expression || !row->Text(kCellAggregate).empty()) continue;
        if (!GroupsByShownText(*row, dialect)) return expression;  // grouped by its values as well
        formatted = true;
    }
    return formatted ? "Min(" + expression + ")" : expression;
}

// The conditions of the filter rows under `node`, each "(…)", joined by `joint`.
std::string Conditions(const CQuickList& tree, int node, bool row_count, const char* joint) {
    std::string text;
    for (const auto& row : ChildrenOf(tree, node)) {
        const std::string& condition = row->Text(kCellCondition);
        if (condition.empty() || IsRowCountCondition(row->Text(kCellDescription), condition) != row_count) continue;
        if (!text.empty()) text += joint;
        text += "(" + ExpandRelativeDates(condition) + ")";
    }
    return text;
}

}  // namespace

bool IsRowCountCondition(std::string_view description, std::string_view condition) {
    const bool counted_caption = description.starts_with("count: ") || description.starts_with("Anzahl: ");
    return counted_caption && FoldUpper(condition).find("COUNT(") != std::string::npos;
}

std::string CleanAlias(std::string_view alias, int dialect) {
    std::string text(alias);
    for (const auto& [from, to] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Ö", "OE"}, {"ö", "oe"}, {"Ä", "AE"}, {"ä", "ae"}, {"Ü", "UE"}, {"ü", "ue"}, {"ß", "ss"}, {"/", "_"},
             {".", ""}, {" ", "_"}, {"->", "_"}, {":", "_"}, {"-", "_"}, {"@", "_"}}) {
        text = ReplaceAll(text, from, to);
    }
    if (dialect != kDialectAccess) text = ReplaceAll(ReplaceAll(text, "[", ""), "]", "");
    // Anything else that SQL does not accept in a bare name becomes "_".
    for (char& c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool legal = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                           (dialect == kDialectAccess && (c == '[' || c == ']'));
        if (!legal && byte < 0x80) c = '_';
    }
    for (int pass = 0; pass < 2; ++pass) text = ReplaceAll(text, "__", "_");
    if (!text.empty() && text.front() >= '0' && text.front() <= '9') text = "c" + text;
    if (text.empty()) text = "c";
    return text;
}

std::vector<std::string> OutputAliases(const CQuickList& query_tree, int dialect) {
    std::vector<std::string> aliases;
    std::vector<std::string> folded;
    for (const auto& row : ChildrenOf(query_tree, kSelectedColumnsNode)) {
        // The result store and the record sets fold names to upper case:
        // "Ab_c_d" and "ab_c_D" would be one column there.
        std::string alias = CleanAlias(row->Text(kCellAlias), dialect);
        while (std::find(folded.begin(), folded.end(), FoldUpper(alias)) != folded.end()) alias += '1';
        folded.push_back(FoldUpper(alias));
        aliases.push_back(std::move(alias));
    }
    return aliases;
}

std::string BuildPortableStatement(const CQueryDesigner& designer, const CWorkContainer& container) {
    const CQuickList& query = designer.QueryTree();
    const CQuickList& filters = designer.FilterTree();
    const int dialect = container.SqlDialect();
    const auto& columns = ChildrenOf(query, kSelectedColumnsNode);
    if (columns.empty() && designer.TableTree().empty()) return {};

    std::string statement = "CSELECT ";
    if (columns.empty()) {
        statement += FormatText("%s.* ", container.TableNameInSql(designer.TableTree().front().table, false).c_str());
    }
    const bool aggregated = std::any_of(columns.begin(), columns.end(),
                                        [](const auto& row) { return !row->Text(kCellAggregate).empty(); });
    // Counting rows needs groups even when no column is aggregated.
    const std::string having = Conditions(filters, kFilteredColumnsNode, true, "\r\n\tAND ");
    const std::vector<std::string> aliases = OutputAliases(query, dialect);
    for (size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) statement += "\r\n\t,";
        statement += SelectItem(*columns[i], dialect, true);
        // An alias spelled like a keyword ("Order") goes in quotes.
        statement += " AS " + NameInSql(aliases[i], dialect) + " ";
    }
    const bool distinct = SelectsDistinct(columns);
    for (size_t i = 0; i < columns.size(); ++i) {
        const auto companion = Companion(*columns[i], dialect, aggregated || !having.empty(), distinct);
        if (!companion) continue;
        statement += "\r\n\t," + companion->second + " AS " +
                     QuoteSqlIdentifier(CompanionAlias(companion->first, aliases[i])) + " ";
    }

    const std::string where = Conditions(filters, kFilteredColumnsNode, false, "\r\n\tAND ");
    if (!where.empty()) statement += "\r\nWHERE " + where;
    std::string groups;
    for (int group = kFirstCriterionGroup; group <= kLastCriterionGroup; ++group) {
        const std::string text = Conditions(filters, group, false, "\r\n\tAND ");
        if (text.empty()) continue;
        if (groups.empty()) {
            groups = FormatText("\r\n%s ( (%s)", where.empty() ? "WHERE" : "AND", text.c_str());
        } else {
            groups += FormatText("\r\n\tOR (%s) ", text.c_str());
        }
    }
    if (!groups.empty()) statement += groups + "\r\n) ";

    bool grouped = false;
    if (aggregated || !having.empty()) {
        std::string group_by;
        for (const auto& row : columns) {
            if (!row->Text(kCellAggregate).empty()) continue;
            // As the column shows: a date shown by month makes one group per month.
            group_by += (group_by.empty() ? "\r\nGROUP BY " : ",") + SelectItem(*row, dialect, true);
        }
        grouped = !group_by.empty();
        statement += group_by;
        if (!having.empty()) statement += "\r\nHAVING " + having;
    }

    const auto& sorts = ChildrenOf(query, kSortNode);
    if (!sorts.empty()) {
        for (size_t i = 0; i < sorts.size(); ++i) {
            const std::string& key = sorts[i]->Text(kCellExpression);
            statement += i == 0 ? "\r\nORDER BY " : ",";
            statement += key.find(": ") != std::string::npos ? "count(*)" : OrderKey(key, grouped, columns, dialect);
            if (IsDescendingWord(sorts[i]->Text(kCellSortOrder))) statement += " DESC";
        }
    } else if (!columns.empty()) {
        // The first column's whole item, so that an aggregate orders by its value.
        const CQuickListItem& first = *columns.front();
        std::string key = SelectItem(first, dialect, false);
        if (first.Text(kCellAggregate).empty()) key = OrderKey(ReplaceAll(key, "DISTINCT ", ""), grouped, columns, dialect);
        statement += "\r\nORDER BY " + key;
    }

    // Formula fields stand as markers until here.
    for (size_t start; (start = statement.find(kFormulaMarker)) != std::string::npos;) {
        const size_t name_start = start + std::string_view(kFormulaMarker).size();
        const size_t end = statement.find(kFormulaEnd, name_start);
        if (end == std::string::npos) break;
        const std::string name = statement.substr(name_start, end - name_start);
        std::string formula;
        for (const FormulaFieldRow& field : designer.FormulaFields()) {
            if (EqualsFolded(field.name, name)) formula = field.formula;
        }
        statement.replace(start, end + 1 - start, formula);
    }
    // FROM keywords of expressions (EXTRACT(YEAR FROM d)) must not be taken for a FROM clause.
    return ReplaceWordOutsideQuotes(statement, "FROM", "xxxMORFxxx");
}

}  // namespace kavelo
