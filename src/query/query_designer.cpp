/*
 * Builds a query from two trees of rows: the query tree holds the shown columns and the sort keys,
 * and the filter tree holds the filtered columns and three criterion groups. A table tree built
 * from the main table's relations says from which entry each table is joined. A main table is
 * chosen first (SelectMainTable or RestoreMainTable), then a table tree row and a column; the Add
 * methods then write rows that carry the table index and the join path words of the selected
 * entry. ChosenTreeRows and JoinConflict read those cells back so that a table is joined from one
 * entry only, and NewQuery clears the rows while keeping the main table.
 */
#include "query/query_designer.h"

#include <algorithm>
#include <functional>

#include "common/format.h"
#include "common/text.h"
#include "common/user_prompt.h"
#include "filters/column_filter.h"
#include "query/query_tree_ids.h"
#include "query/relative_dates.h"

namespace kavelo {
namespace {

// One aggregate caption in both languages and the SQL function it stands for; AggregateFunction
// compares a word exactly against both captions.
struct AggregateWord {
    const char* english;
    const char* german;
    const char* function;
};

// The aggregate words of the ribbon commands in both languages.
constexpr AggregateWord kAggregateWords[] = {
    {"count", "Anzahl", "Count"},          {"group concat", "Auflistung", "Group_Concat"},
    {"first date", "Erstes Datum", "Min"}, {"last date", "Letztes Datum", "Max"},
    {"least value", "Kleinster Wert", "Min"}, {"greatest value", "Größter Wert", "Max"},
    {"average", "Mittelwert", "Avg"},      {"sum", "Summe", "Sum"},
};

// Dates get the date format kind, whole numbers, keys and decimals get the number kind, and every
// other category the plain kind; ColumnList stores the result, and AddQueryColumn later uses it as
// the row identifier.
int FormatKindOf(ColumnCategory category) {
    switch (category) {
        case kCategoryDate: return kFormatDate;
        case kCategoryWholeNumber:
        case kCategoryKey:
        case kCategoryDecimal: return kFormatNumber;
        default: return kFormatPlain;
    }
}

// True when any top-level node holds a row; the nodes themselves always exist after CreateNodes,
// so only their children show whether the query has content.
bool HasChildren(const CQuickList& tree) {
    return std::any_of(tree.TopLevelItems().begin(), tree.TopLevelItems().end(),
                       [](const auto& node) { return !node->Children().empty(); });
}

}  // namespace

CQueryDesigner::CQueryDesigner(CWorkContainer& container, UiLanguage language)
    : container_(container), language_(language) {
    // Table 0 is never offered as a main table, and invisible tables are left out.
    for (uint16_t table = 1; table < container_.TableCount(); ++table) {
        if (container_.Table(table).visible) main_tables_.push_back(table);
    }
    // Case-folded names, so "apple" sorts before "Banana"; std::sort is not stable, so names that
    // fold alike keep no defined order.
    std::sort(main_tables_.begin(), main_tables_.end(), [&](uint16_t a, uint16_t b) {
        return FoldUpper(container_.Table(a).tablename) < FoldUpper(container_.Table(b).tablename);
    });
    const bool english = language_ == UiLanguage::English;
    for (const char* caption : {english ? "column" : "Spalte", "Alias", english ? "aggregate" : "Aggregat",
                                english ? "table" : "Tabelle", "Format", english ? "kind" : "Art",
                                english ? "join" : "Verknüpfung"}) {
        query_tree_.AddColumn(-1, caption, "", 120);
    }
    for (const char* caption : {english ? "column" : "Spalte", english ? "description" : "Beschreibung",
                                english ? "condition" : "Bedingung", english ? "table" : "Tabelle",
                                english ? "join" : "Verknüpfung"}) {
        filter_tree_.AddColumn(-1, caption, "", 120);
    }
    // Clears both trees and creates their six fixed top-level nodes.
    CreateNodes();
}

void CQueryDesigner::SetFormulaFields(std::vector<FormulaFieldRow> formulas) { formulas_ = std::move(formulas); }

// Find or create: an existing node keeps its caption, so the words passed only label a node
// created here; later calls such as AddColumnFilter's "other criterion x" leave the captions made
// by AddNodes untouched.
CQuickListItem* CQueryDesigner::Node(CQuickList& tree, int identifier, const char* english, const char* german) {
    if (CQuickListItem* node = tree.FindTopLevelItem(identifier)) return node;
    CQuickListItem* node = tree.AppendItem(nullptr, tree.NewItem(identifier));
    tree.SetCellText(node, 0, ByLanguage(language_, english, german));
    return node;
}

void CQueryDesigner::CreateNodes() {
    query_tree_.ClearItems();
    filter_tree_.ClearItems();
    AddNodes();
}

// Unlike CreateNodes, keeps every existing row and only restores nodes that are missing.
void CQueryDesigner::EnsureNodes() { AddNodes(); }

void CQueryDesigner::AddNodes() {
    Node(query_tree_, kSelectedColumnsNode, "selected tablecolumns", "Angezeigte Tabellenspalten");
    Node(query_tree_, kSortNode, "order by", "Sortierung");
    Node(filter_tree_, kFilteredColumnsNode, "filtered tablecolumns", "Gefilterte Tabellenspalten");
    Node(filter_tree_, kFirstCriterionGroup, "additional criterion", "zusätzliches Kriterium");
    Node(filter_tree_, kFirstCriterionGroup + 1, "other criterion 1", "anderes Kriterium 1");
    Node(filter_tree_, kFirstCriterionGroup + 2, "other criterion 2", "anderes Kriterium 2");
}

// Accepted only while the main table list is shown and the table is a listed main table; the table
// tree is rebuilt and row 0, the main table itself, is selected, which also clears the selected
// column.
bool CQueryDesigner::SelectMainTable(uint16_t table) {
    if (!main_table_list_shown_ || std::find(main_tables_.begin(), main_tables_.end(), table) == main_tables_.end()) {
        return false;
    }
    main_table_ = table;
    BuildTableTree();
    SelectTreeRow(0);
    return true;
}

// The name must match exactly, unlike the case-folded sort; the list is marked shown just long
// enough for SelectMainTable to accept, so the designer is left in the editing state. ad_hoc_ is
// set only on success, and an unknown name changes nothing.
bool CQueryDesigner::RestoreMainTable(std::string_view name, bool ad_hoc) {
    for (const uint16_t table : main_tables_) {
        if (container_.Table(table).tablename != name) continue;
        main_table_list_shown_ = true;
        SelectMainTable(table);
        main_table_list_shown_ = false;
        ad_hoc_ = ad_hoc;
        return true;
    }
    return false;
}

// The tree shows the main table and what its relations reach, each table once
// (or once per relation, when several relations link it to the same table).
// First the tables the main table refers to, recursively (its masters); a
// master with one relation and at most 3 columns is a plain lookup table and
// stays out. Then, table by table, what refers to them: those are detail
// tables, and so is everything reached from a detail table.
void CQueryDesigner::BuildTableTree() {
    // Nodes refer to their children by index into the vector, since push_back may reallocate it
    // and move earlier nodes.
    struct Node {
        TableTreeEntry entry;
        std::vector<size_t> children;
    };
    // The root: the main table, reached through no relation, never a detail, captioned with its
    // table name.
    std::vector<Node> nodes{{{{main_table_, -1, 0}, 0, false, container_.Table(main_table_).tablename}, {}}};
    // placed keeps each table to one place in the tree; lookup remembers skipped lookup tables so
    // that the detail pass skips them too.
    std::vector<bool> placed(container_.TableCount(), false);
    std::vector<bool> lookup(container_.TableCount(), false);
    placed[main_table_] = true;
    const CGraph& graph = container_.Graph();
    // Counts the distinct relations touching a table: sort and unique drop duplicate edges before
    // counting.
    const auto relation_count = [&](uint16_t table) {
        std::vector<uint16_t> relations = graph.Edges(table);
        std::sort(relations.begin(), relations.end());
        return std::unique(relations.begin(), relations.end()) - relations.begin();
    };
    // For a relation of a table to itself this returns the table itself.
    const auto other_of = [&](uint16_t relation, uint16_t table) {
        const RelationEntry& entry = container_.Relation(relation);
        return entry.from_table == table ? entry.to_table : entry.from_table;
    };
    // One entry per relation between the node's table and `other` (the first
    // declared first); returns the first entry's index.
    const auto place = [&](size_t parent, uint16_t other, bool master_only, bool parent_detail) {
        // Gathers every distinct relation between the node's table and other, skipping
        // self-relations; master_only keeps only relations whose to_table is the node's table.
        // Sorting puts the lowest relation first, and its entry is the index returned.
        const uint16_t table = nodes[parent].entry.table;
        std::vector<uint16_t> parallel;
        for (const uint16_t relation : graph.Edges(table)) {
            const RelationEntry& entry = container_.Relation(relation);
            if (other_of(relation, table) != other || other == table) continue;
            if (master_only && entry.to_table != table) continue;
            if (std::find(parallel.begin(), parallel.end(), relation) == parallel.end()) parallel.push_back(relation);
        }
        std::sort(parallel.begin(), parallel.end());
        placed[other] = true;
        const size_t first = nodes.size();
        for (const uint16_t relation : parallel) {
            std::string caption = container_.Table(other).tablename;
            // Several relations to the same table tell their entries apart by their columns, e.g.
            // "Customer (BillTo)" and "Customer (ShipTo)".
            if (parallel.size() > 1) caption += " (" + RelationColumnsText(relation) + ")";
            // An entry is a detail when its parent is one or when the relation's from_table is the
            // node's table; once set, the flag passes to everything placed below it.
            const bool detail = parent_detail || container_.Relation(relation).from_table == table;
            nodes.push_back({{{other, -1, relation}, 0, detail, std::move(caption)}, {}});
            nodes[parent].children.push_back(nodes.size() - 1);
        }
        return first;
    };

    // Depth first through the from_table side of relations that point at this node's table. A
    // visible candidate with exactly one distinct relation and at most 3 columns, such as a
    // country table of id, code and name, is marked as lookup and never placed. Only the first
    // entry returned by place is searched further, so later parallel entries get no masters of
    // their own.
    std::function<void(size_t)> add_masters = [&](size_t index) {
        const uint16_t table = nodes[index].entry.table;
        for (const uint16_t relation : graph.Edges(table)) {
            const RelationEntry& entry = container_.Relation(relation);
            const uint16_t master = entry.from_table;
            // A self-relation names the table itself, which is already placed, so it is skipped
            // here.
            if (entry.to_table != table || placed[master] || lookup[master]) continue;
            if (!container_.Table(master).visible) continue;
            if (relation_count(master) == 1 && container_.ColumnCount(master) <= 3) {
                lookup[master] = true;
                continue;
            }
            add_masters(place(index, master, true, false));
        }
    };
    add_masters(0);

    // nodes.size() is read on every pass, so entries appended during the loop are visited as well:
    // every master and every detail gets its own neighbours, and a table reachable by two routes
    // stays where it was reached first. Here place takes relations in either direction.
    for (size_t index = 0; index < nodes.size(); ++index) {
        const uint16_t table = nodes[index].entry.table;
        for (const uint16_t relation : graph.Edges(table)) {
            const uint16_t other = other_of(relation, table);
            if (placed[other] || lookup[other] || !container_.Table(other).visible) continue;
            place(index, other, false, nodes[index].entry.detail);
        }
    }

    // Pre-order flattening: each entry follows its parent, and parent holds the row of that parent
    // in table_tree_, which JoinPathWords and the join checks walk.
    table_tree_.clear();
    std::function<void(size_t, int, int)> flatten = [&](size_t index, int depth, int parent) {
        TableTreeEntry entry = nodes[index].entry;
        entry.depth = depth;
        entry.parent = parent;
        table_tree_.push_back(std::move(entry));
        const int row = static_cast<int>(table_tree_.size()) - 1;
        for (const size_t child : nodes[index].children) flatten(child, depth + 1, row);
    };
    flatten(0, 0, -1);
}

// The names of the relation's columns on its to_table side, comma-separated, pair_count of them.
std::string CQueryDesigner::RelationColumnsText(uint16_t relation) const {
    const RelationEntry& entry = container_.Relation(relation);
    std::string text;
    for (int i = 0; i < entry.pair_count; ++i) {
        if (i > 0) text += ", ";
        text += container_.Column(entry.to_table, entry.to_columns[static_cast<size_t>(i)]).columnname;
    }
    return text;
}

// The first row of the table; parallel entries after it are never returned. -1 when the table is
// not in the tree.
int CQueryDesigner::TableTreeRow(uint16_t table) const {
    for (size_t row = 0; row < table_tree_.size(); ++row) {
        if (table_tree_[row].table == table) return static_cast<int>(row);
    }
    return -1;
}

// Walks the parent rows up to the root and puts each caption in front with the separator, so a row
// Lines under Invoice under Customer reads Customer, Invoice, Lines in that order; a row out of
// range gives an empty string.
std::string CQueryDesigner::JoinPathWords(int row) const {
    std::string words;
    for (int current = row; current >= 0 && static_cast<size_t>(current) < table_tree_.size();
         current = table_tree_[static_cast<size_t>(current)].parent) {
        const std::string& caption = table_tree_[static_cast<size_t>(current)].caption;
        words = words.empty() ? caption : caption + " \xE2\x86\x92 " + words;
    }
    return words;
}

// The reverse of JoinPathWords by comparing the words of every row; the first row whose words
// match, or -1.
int CQueryDesigner::TableTreeRowOfPath(std::string_view words) const {
    for (size_t row = 0; row < table_tree_.size(); ++row) {
        if (JoinPathWords(static_cast<int>(row)) == words) return static_cast<int>(row);
    }
    return -1;
}

// Selects the table's first row; false when the table is not in the tree.
bool CQueryDesigner::SelectTreeTable(uint16_t table) { return SelectTreeRow(TableTreeRow(table)); }

// A row out of range changes nothing and returns false; a valid row clears the selected column, so
// SelectColumn must follow before any Add call.
bool CQueryDesigner::SelectTreeRow(int row) {
    if (row < 0 || static_cast<size_t>(row) >= table_tree_.size()) return false;
    selected_row_ = row;
    selected_table_ = table_tree_[static_cast<size_t>(row)].table;
    selected_column_.clear();
    return true;
}

std::string CQueryDesigner::RowCountCaption() const {
    return ByLanguage(language_, "count: rows", "Anzahl: Datensätze");
}

// Empty without a valid selected table; else the table's columns, then the formula fields (name
// wrapped in the formula markers, caption bare, field_type 3 as numbers), and the row count entry
// last.
std::vector<ColumnListEntry> CQueryDesigner::ColumnList() const {
    std::vector<ColumnListEntry> list;
    if (selected_table_ == kNoTable || selected_table_ >= container_.TableCount()) return list;
    for (const ColumnEntry& column : container_.Table(selected_table_).columns) {
        list.push_back({column.columnname, column.columnname, FormatKindOf(column.type), ColumnListEntry::Kind::Column});
    }
    for (const FormulaFieldRow& formula : formulas_) {
        list.push_back({kFormulaMarker + formula.name + kFormulaEnd, formula.name,
                        formula.field_type == 3 ? kFormatNumber : kFormatPlain, ColumnListEntry::Kind::Formula});
    }
    list.push_back({RowCountCaption(), RowCountCaption(), kFormatNumber, ColumnListEntry::Kind::RowCount});
    return list;
}

// Matches name or caption and takes the first match, so a formula field can be picked by its bare
// name.
bool CQueryDesigner::SelectColumn(std::string_view name) {
    for (const ColumnListEntry& entry : ColumnList()) {
        if (entry.name == name || entry.caption == name) {
            selected_column_ = entry.name;
            return true;
        }
    }
    return false;
}

// Rebuilds the list into column.list and points entry into it; the pointer stays valid only while
// that SelectedColumn and its list live unchanged.
bool CQueryDesigner::Selected(SelectedColumn& column) const {
    if (selected_table_ == kNoTable || selected_column_.empty()) return false;
    column.list = ColumnList();
    for (const ColumnListEntry& entry : column.list) {
        if (entry.name == selected_column_) {
            column.entry = &entry;
            return true;
        }
    }
    return false;
}

// A formula stays as its marker text, which BuildPortableStatement replaces with the formula; a
// column name that already contains a dot is taken as it stands, any other gets the selected table
// and a quoted name.
std::string CQueryDesigner::ColumnExpression(const ColumnListEntry& column) const {
    const int dialect = container_.SqlDialect();
    const std::string table = container_.TableNameInSql(selected_table_, false);
    switch (column.kind) {
        case ColumnListEntry::Kind::Formula: return column.name;
        case ColumnListEntry::Kind::RowCount: return RowCountColumnExpression(dialect, table);
        case ColumnListEntry::Kind::Column: break;
    }
    if (column.name.find('.') != std::string::npos) return column.name;
    return table + "." + NameInSql(column.name, dialect);
}

// Unlike ColumnExpression, a formula is expanded here, and an unknown one filters as "(NULL)". The
// row count filter gets the table's first column by its SQL name, or "*" for a table without
// columns; a plain column is always qualified, even with a dot in its name.
std::string CQueryDesigner::FilterExpression(const ColumnListEntry& column) const {
    const int dialect = container_.SqlDialect();
    const std::string table = container_.TableNameInSql(selected_table_, false);
    switch (column.kind) {
        case ColumnListEntry::Kind::Formula: {
            // A formula filters as the parenthesised expression it stands for.
            for (const FormulaFieldRow& formula : formulas_) {
                if (column.caption == formula.name) return "(" + formula.formula + ")";
            }
            return "(NULL)";
        }
        case ColumnListEntry::Kind::RowCount:
            return RowCountFilterExpression(
                dialect, table,
                container_.ColumnCount(selected_table_) > 0
                    ? NameInSql(container_.Column(selected_table_, 0).SqlName(), dialect)
                    : std::string("*"));
        case ColumnListEntry::Kind::Column: break;
    }
    return table + "." + NameInSql(column.name, dialect);
}

// An unknown word comes back unchanged, so a function name such as "Sum" may stand for itself;
// "first date" and "least value" both give Min.
std::string CQueryDesigner::AggregateFunction(std::string_view word) {
    for (const AggregateWord& aggregate : kAggregateWords) {
        if (word == aggregate.english || word == aggregate.german) return aggregate.function;
    }
    return std::string(word);
}

// Hides the main table list: from here on SelectMainTable refuses and RefuseWhileEditing warns
// until NewQuery.
void CQueryDesigner::StartEditing() {
    main_table_list_shown_ = false;
    modified_ = true;
}

void CQueryDesigner::AddQueryColumn(std::string_view aggregate, std::string_view format) {
    SelectedColumn column;
    if (!Selected(column)) return;
    const ColumnListEntry& entry = *column.entry;
    // A "!" marks an interval format whose step follows it; ColumnAlias appends that step.
    const bool interval = format.find('!') != std::string_view::npos;

    // A number format applied to the selected rows of the query tree.
    if (!format.empty() && entry.format_kind == kFormatNumber && !interval && !selected_rows_.empty()) {
        for (CQuickListItem* row : selected_rows_) query_tree_.SetCellText(row, kCellFormat, format);
        modified_ = true;
        return;
    }

    // JoinConflict shows its own warning before returning true.
    if (JoinConflict()) return;
    const std::string expression = ColumnExpression(entry);
    std::string word(aggregate);
    const std::string alias = ColumnAlias(entry, expression, word, format);

    CQuickListItem* node = Node(query_tree_, kSelectedColumnsNode, "selected tablecolumns", "Angezeigte Tabellenspalten");
    CQuickListItem* row = nullptr;
    // A row is reused only when expression and format both match; the join path is not compared. A
    // plain add onto an aggregated row only enters editing; a plain row, a plain add or the same
    // aggregate reuses the row, so adding "sum" to a plain column turns it into a sum. Differing
    // aggregates, say "sum" beside "average", make a second row.
    for (const auto& child : node->Children()) {
        if (child->Text(kCellExpression) != expression || child->Text(kCellFormat) != format) continue;
        const std::string& existing = child->Text(kCellAggregate);
        // A plain add (a double-click to filter, say) leaves an aggregated row as it is.
        if (word.empty() && !existing.empty()) {
            StartEditing();
            return;
        }
        if (word.empty() || existing.empty() || existing == word) {
            row = child.get();
            break;
        }
    }
    if (!row) row = query_tree_.AppendItem(node, query_tree_.NewItem(entry.format_kind));
    // The identifier is the format kind, reset on a reused row as well.
    row->SetIdentifier(entry.format_kind);
    query_tree_.SetCellText(row, kCellExpression, expression);
    query_tree_.SetCellText(row, kCellAlias, alias);
    query_tree_.SetCellText(row, kCellAggregate, word);
    // The table index is stored as decimal text, and JoinConflict compares it as text.
    query_tree_.SetCellText(row, kCellTableIndex, std::to_string(selected_table_));
    query_tree_.SetCellText(row, kCellFormat, format);
    query_tree_.SetCellText(row, kCellFormatKind, std::to_string(entry.format_kind));
    // Empty when the selected entry is the table's first row; JoinConflict reads an empty path as
    // that first row.
    query_tree_.SetCellText(row, kCellJoinPath, SelectedJoinCell());
    StartEditing();
}

// word may be changed: the row count sets it to its own caption word, and AddQueryColumn writes it
// back as the aggregate. Orders.Freight with "sum" gives "Orders_Freight_sum"; a date format "mm
// yyyy" is appended and its space dropped: "Orders_Date_mmyyyy". The dots of the expression become
// "_" before the later removal, which only strips dots of word and format.
std::string CQueryDesigner::ColumnAlias(const ColumnListEntry& column, const std::string& expression,
                                        std::string& word, std::string_view format) const {
    const bool english = language_ == UiLanguage::English;
    std::string alias = ReplaceAll(ReplaceAll(ReplaceAll(expression, ".", "_"), kFormulaMarker, ""),
                                   std::string(1, kFormulaEnd), "");
    if (!word.empty()) alias += "_" + word;
    if (column.format_kind == kFormatDate && !format.empty() && format != "dd.mm.yy") alias += "_" + std::string(format);
    // Quotes around a name ("Order"."Group") are no part of the alias.
    for (const char* removed : {".", "-", "/", " ", "\"", "`"}) alias = ReplaceAll(alias, removed, "");
    alias = ReplaceAll(alias, ",", "_");
    // The row count alias replaces everything built so far with the table name and a count suffix.
    if (column.kind == ColumnListEntry::Kind::RowCount) {
        const std::string& table = container_.Table(selected_table_).tablename;
        alias = FormatText(english ? "%s_count" : "%s_Anzahl", table.c_str());
        word = english ? "count" : "Anzahl";
    }
    if (const size_t mark = format.find('!'); mark != std::string_view::npos) {
        // The step after "!", 0 when it is not a number; "!7" appends "7_th" in English and "_7er"
        // in German.
        const int step = std::atoi(std::string(format.substr(mark + 1)).c_str());
        alias += FormatText(english ? "%i_th" : "_%ier", step);
    }
    return alias;
}

// Among the shown columns with this expression and the current join path, the plain row wins over
// aggregated ones, else the first aggregated row; null when neither exists.
CQuickListItem* CQueryDesigner::ShownRow(const std::string& expression) const {
    const CQuickListItem* node = query_tree_.FindTopLevelItem(kSelectedColumnsNode);
    if (!node) return nullptr;
    const std::string join = SelectedJoinCell();
    CQuickListItem* aggregated = nullptr;
    for (const auto& child : node->Children()) {
        if (child->Text(kCellExpression) != expression || child->Text(kCellJoinPath) != join) continue;
        if (child->Text(kCellAggregate).empty()) return child.get();
        if (!aggregated) aggregated = child.get();
    }
    return aggregated;
}

// nullopt without a selected column or a shown row; an empty string means the row has no format.
std::optional<std::string> CQueryDesigner::SelectedColumnFormat() const {
    SelectedColumn column;
    if (!Selected(column)) return std::nullopt;
    const CQuickListItem* row = ShownRow(ColumnExpression(*column.entry));
    if (!row) return std::nullopt;
    return std::string(row->Text(kCellFormat));
}

void CQueryDesigner::SetColumnFormat(std::string_view format) {
    SelectedColumn column;
    if (!Selected(column)) return;
    const std::string expression = ColumnExpression(*column.entry);
    CQuickListItem* row = ShownRow(expression);
    // A column not yet shown is added plainly with this format.
    if (!row) {
        AddQueryColumn("", format);
        return;
    }
    // The alias is rebuilt for the new format with the row's own aggregate; a word changed by
    // ColumnAlias is not written back here.
    std::string word(row->Text(kCellAggregate));
    query_tree_.SetCellText(row, kCellAlias, ColumnAlias(*column.entry, expression, word, format));
    query_tree_.SetCellText(row, kCellFormat, format);
    StartEditing();
}

// Sort keys are qualified with the table name; formula and row count names stay unquoted. The row
// count name keeps its ": ", which BuildPortableStatement turns into count(*).
void CQueryDesigner::AddSortColumn(bool ascending) {
    SelectedColumn column;
    if (!Selected(column)) return;
    const ColumnListEntry& entry = *column.entry;
    if (JoinConflict()) return;
    std::string expression = entry.name;
    if (expression.find('.') == std::string::npos) {
        expression = container_.TableNameInSql(selected_table_, false) + "." +
                     (entry.kind == ColumnListEntry::Kind::Column ? NameInSql(entry.name, container_.SqlDialect())
                                                                  : entry.name);
    }
    CQuickListItem* node = Node(query_tree_, kSortNode, "order by", "Sortierung");
    CQuickListItem* row = nullptr;
    // One sort row per expression: sorting the same column again keeps its place and only changes
    // its direction.
    for (const auto& child : node->Children()) {
        if (child->Text(kCellExpression) == expression) row = child.get();
    }
    if (!row) row = query_tree_.AppendItem(node, query_tree_.NewItem(kSortRow));
    query_tree_.SetCellText(row, kCellExpression, expression);
    query_tree_.SetCellText(row, kCellAlias, expression);
    query_tree_.SetCellText(row, kCellTableIndex, std::to_string(selected_table_));
    // These words are the ones BuildPortableStatement's IsDescendingWord tests for DESC.
    query_tree_.SetCellText(row, kCellSortOrder,
                            ascending ? ByLanguage(language_, "order by", "sortieren")
                                      : ByLanguage(language_, "order by desc", "absteigend sortieren"));
    query_tree_.SetCellText(row, kCellJoinPath, SelectedJoinCell());
    StartEditing();
}

bool CQueryDesigner::IsDetailTable(uint16_t table) const {
    // For the selected table the selected entry counts, which may be a parallel entry; any other
    // table uses its first row.
    const int row = table == selected_table_ && selected_row_ >= 0 ? selected_row_ : TableTreeRow(table);
    return row >= 0 && table_tree_[static_cast<size_t>(row)].detail;
}

std::string CQueryDesigner::SelectedJoinCell() const {
    // Empty with no selected row or on the table's first row, else the selected entry's join path
    // words.
    if (selected_row_ < 0 || selected_row_ == TableTreeRow(selected_table_)) return {};
    return JoinPathWords(selected_row_);
}

// The table tree rows named by the join path cells of every row below every top-level node, each
// once, in order of first appearance, query tree first; empty cells and paths that match no row
// are skipped.
std::vector<int> CQueryDesigner::ChosenTreeRows() const {
    std::vector<int> rows;
    const auto collect = [&](const CQuickList& tree, int cell) {
        std::function<void(const CQuickListItem&)> visit = [&](const CQuickListItem& item) {
            const CellText words = item.Text(static_cast<size_t>(cell));
            const int row = words.empty() ? -1 : TableTreeRowOfPath(words);
            if (row >= 0 && std::find(rows.begin(), rows.end(), row) == rows.end()) rows.push_back(row);
            for (const auto& child : item.Children()) visit(*child);
        };
        for (const auto& node : tree.TopLevelItems()) {
            for (const auto& child : node->Children()) visit(*child);
        }
    };
    collect(query_tree_, kCellJoinPath);
    collect(filter_tree_, kCellFilterJoinPath);
    return rows;
}

// The entry the table is already used from: the last chosen row of that table, or else its first
// row when any row of this table index has an empty join path. A different selected entry is a
// conflict: with Customer at rows 2 and 5 and a column already from row 5, selecting row 2 warns
// with row 5's path and returns true. An unused table never conflicts.
bool CQueryDesigner::JoinConflict() const {
    const int first_row = TableTreeRow(selected_table_);
    int used_row = -1;
    for (const int row : ChosenTreeRows()) {
        if (table_tree_[static_cast<size_t>(row)].table == selected_table_) used_row = row;
    }
    const auto uses_first_row = [&](const CQuickList& tree, int join_cell) {
        const std::string table_index = std::to_string(selected_table_);
        for (const auto& node : tree.TopLevelItems()) {
            for (const auto& child : node->Children()) {
                if (child->Text(kCellTableIndex) == table_index && child->Text(static_cast<size_t>(join_cell)).empty()) {
                    return true;
                }
            }
        }
        return false;
    };
    if (used_row < 0 && (uses_first_row(query_tree_, kCellJoinPath) || uses_first_row(filter_tree_, kCellFilterJoinPath))) {
        used_row = first_row;
    }
    if (used_row < 0 || used_row == selected_row_) return false;
    const std::string used = JoinPathWords(used_row);
    Prompt().Warning(FormatText(ByLanguage(language_,
                                           "The table is already joined as \"%s\". A query joins each table "
                                           "once: please pick the column under that entry.",
                                           "Die Tabelle ist bereits als \"%s\" verknüpft. Eine Anfrage verknüpft "
                                           "jede Tabelle einmal: bitte wählen Sie die Spalte unter diesem Eintrag."),
                                used.c_str()),
                     ByLanguage(language_, "Table joined already", "Tabelle bereits verknüpft"));
    return true;
}

void CQueryDesigner::AddColumnFilter(std::string_view description, std::string_view condition, int node_id) {
    SelectedColumn column;
    if (!Selected(column)) return;
    const ColumnListEntry& entry = *column.entry;
    if (JoinConflict()) return;
    // A plain column of a detail table filtered in the main filter node becomes a sub-select
    // column in the query tree instead of a filter row.
    if (entry.kind == ColumnListEntry::Kind::Column && node_id == kFilteredColumnsNode && IsDetailTable(selected_table_)) {
        AddDetailFilter(entry, description, condition);
        return;
    }
    const std::string caption = SelectedFilterCaption();
    const std::string table_index = std::to_string(selected_table_);

    // Any other node id gets its node created when it is missing.
    CQuickListItem* node = node_id == kFilteredColumnsNode
                               ? Node(filter_tree_, kFilteredColumnsNode, "filtered tablecolumns",
                                      "Gefilterte Tabellenspalten")
                               : Node(filter_tree_, node_id, "other criterion x", "anderes Kriterium x");
    CQuickListItem* row = nullptr;
    // One filter per column: filtering it again replaces its condition.
    for (const auto& child : node->Children()) {
        // A row is matched by caption and table index only, not by join path.
        if (child->Text(0) == caption && child->Text(kCellTableIndex) == table_index) row = child.get();
    }
    if (!row) row = filter_tree_.AppendItem(node, filter_tree_.NewItem(kFilterRow));
    filter_tree_.SetCellText(row, 0, caption);
    // The row count caption is cut to "count", so a description reads "count: > 5", and
    // IsRowCountCondition sends such a row to HAVING when its condition contains COUNT(.
    filter_tree_.SetCellText(row, kCellDescription, caption + ": " + std::string(description));
    // The condition's field placeholder, as in "~fieldname~ IS NULL", is replaced with the filter
    // expression.
    filter_tree_.SetCellText(row, kCellCondition, ReplaceFieldPlaceholder(condition, FilterExpression(entry)));
    filter_tree_.SetCellText(row, kCellTableIndex, table_index);
    filter_tree_.SetCellText(row, kCellFilterJoinPath, SelectedJoinCell());
    StartEditing();
}

std::string CQueryDesigner::SelectedFilterCaption() const {
    SelectedColumn column;
    if (!Selected(column)) return {};
    const std::string& caption = column.entry->caption;
    // The row count caption up to its colon: "count: rows" gives "count"; any other caption is
    // returned whole.
    return column.entry->kind == ColumnListEntry::Kind::RowCount ? caption.substr(0, caption.find(':')) : caption;
}

void CQueryDesigner::AddDetailFilter(const ColumnListEntry& column, std::string_view description,
                                     std::string_view condition) {
    const std::string expression = FilterExpression(column);
    // Numbers are summed, dates take their latest value, and every other kind is counted.
    const char* function = column.format_kind == kFormatNumber ? "Sum"
                           : column.format_kind == kFormatDate ? "Max"
                                                               : "Count";
    // The empty first and last arguments leave " (CSELECT Sum(expr) WHERE (condition)) ", spaces
    // included.
    const std::string sub_select =
        FormatText(" %s (CSELECT %s(%s) %s) %s ", "", function, expression.c_str(),
                   ("WHERE (" + ReplaceFieldPlaceholder(condition, expression) + ")").c_str(), "");
    const bool decimal = column.format_kind == kFormatNumber &&
                         container_.ColumnType(selected_table_, container_.FindTableColumn(selected_table_, column.name,
                                                                                           false)) == kCategoryDecimal;
    CQuickListItem* node = Node(query_tree_, kSelectedColumnsNode, "selected tablecolumns", "Angezeigte Tabellenspalten");
    // Always a new row, even for a column filtered before; the raw alias is cleaned later by
    // CleanAlias in OutputAliases.
    CQuickListItem* row = query_tree_.AppendItem(node, query_tree_.NewItem(kFilterRow));
    std::string alias = column.caption + "_" + std::string(description);
    query_tree_.SetCellText(row, kCellExpression, sub_select);
    query_tree_.SetCellText(row, kCellAlias, alias);
    query_tree_.SetCellText(row, kCellTableIndex, std::to_string(selected_table_));
    // "number" also for counts of text columns; format kind "0" means SelectItem in
    // BuildPortableStatement adds no display formatting, which it does only for kinds "2" and "3".
    query_tree_.SetCellText(row, kCellFormat,
                            column.format_kind == kFormatDate ? "dd.mm.yy" : decimal ? "double" : "number");
    query_tree_.SetCellText(row, kCellFormatKind, "0");
    query_tree_.SetCellText(row, kCellJoinPath, SelectedJoinCell());
    StartEditing();
}

void CQueryDesigner::AddEmptyFilter(bool empty) {
    // Shows the column plainly first (no change when it is already aggregated), then filters it;
    // each call returns early on its own when nothing is selected or the join conflicts.
    AddQueryColumn("", "");
    if (empty) {
        AddColumnFilter(ByLanguage(language_, "empty", "leer"), "~fieldname~ IS NULL");
    } else {
        AddColumnFilter(ByLanguage(language_, "not empty", "nicht leer"), "~fieldname~ IS NOT NULL");
    }
}

// An empty query with the main table list showing is already new and returns true at once. Without
// ask, or without rows, the reset follows without a question, and a false from save_current
// cancels it. In English No cancels; in German No still resets, only without saving. The main
// table is kept and its tree rebuilt.
bool CQueryDesigner::NewQuery(bool ask, const std::function<bool()>& save_current) {
    const bool has_rows = HasChildren(query_tree_) || HasChildren(filter_tree_);
    // A query whose rows were all removed still holds its main table: starting anew frees it.
    if (!has_rows && main_table_list_shown_) return true;
    if (ask && has_rows) {
        const bool save = save_current != nullptr;
        if (language_ == UiLanguage::English) {
            if (!Prompt().AskYesNo("Create a new query ?\r\n\r\nThe current query will be saved.", "Create a new query",
                                   DefaultButton::Yes)) {
                return false;
            }
            if (save && !save_current()) return false;
        } else if (Prompt().AskYesNo("Neue Anfrage erstellen ?\r\n\r\nDie Aktuelle Anfrage speichern.",
                                     "Neue Anfrage erstellen", DefaultButton::No)) {
            // Only a query that was saved may be replaced.
            if (save && !save_current()) return false;
        }
    }
    CreateNodes();
    selected_rows_.clear();
    main_table_list_shown_ = true;
    modified_ = false;
    if (main_table_ != kNoTable) {
        BuildTableTree();
        SelectTreeRow(0);
    }
    return true;
}

// True, after a warning, while a query is being edited; false while the main table list is shown.
bool CQueryDesigner::RefuseWhileEditing() const {
    if (main_table_list_shown_) return false;
    if (language_ == UiLanguage::English) {
        Prompt().Warning("You are currently editing a query.\r\n\r\nPlease finish editing this query first.",
                         "Query in process");
    } else {
        Prompt().Warning("Sie haben gerade eine Anfrage in Bearbeitung.\r\n\r\nBitte schließen Sie diese Anfrage zuerst ab.",
                         "Anfrage in Bearbeitung");
    }
    return true;
}

}  // namespace kavelo
