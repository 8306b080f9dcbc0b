/*
 * Holds the connection's tables, namespaces, relations, join graph and sub-statement slots, and
 * answers the name lookups made by the code that writes SQL. Each table is appended with a CRC-32
 * of its upper-folded name. Every name search compares that hash first and then the folded text,
 * starting from index 1. Namespaces are contiguous ranges of table indexes, so FindTable narrows a
 * search to the range that a namespace prefix names. AddRelation resolves its tables through
 * FindTable and its columns through FindTableColumn, so tables and their columns must be loaded
 * before relations are added.
 */
#include "model/work_container.h"

#include <algorithm>
#include <tuple>

#include "common/checksum.h"
#include "common/format.h"
#include "common/text.h"
#include "common/user_prompt.h"
#include "model/settings_database.h"
#include "model/sql_dialect.h"
#include "db/sql_text.h"

namespace kavelo {
namespace {


// Hashes the upper-folded name, so names that differ only in case get the same hash, and the hash
// can prefilter the case-folded comparisons.
uint32_t NameHash(std::string_view name) { return Crc32(FoldUpper(name)); }

// Returns the part after the first point, or the whole name when it has none: "dbo.Orders" gives
// "Orders", and "a.b.c" gives "b.c".
std::string_view AfterFirstPoint(std::string_view name) {
    const size_t point = name.find('.');
    return point == std::string_view::npos ? name : name.substr(point + 1);
}

}  // namespace

// MySQL quotes with backticks; every dialect other than MS Access and SQL Server gets
// SqlIdentifier's default quoting.
std::string NameInSql(std::string_view name, int dialect) {
    if (dialect == kDialectMySql) return SqlIdentifier(name, IdentifierQuotes::Backticks);
    if (dialect != kDialectAccess && dialect != kDialectSqlServer) return SqlIdentifier(name);
    // Their table names may carry the schema ("dbo.Order Details"), and their
    // names never hold a point: each part is a name of its own.
    const size_t point = name.find('.');
    // A name without a point, or one already quoted, is quoted as one piece. Otherwise it is split
    // at the first point only, so "dbo.Order Details" becomes bracket-quoted "dbo" and "Order
    // Details" joined by a point.
    if (point == std::string_view::npos || IsQuotedIdentifier(name)) {
        return SqlIdentifier(name, IdentifierQuotes::Brackets);
    }
    return SqlIdentifier(name.substr(0, point), IdentifierQuotes::Brackets) + "." +
           SqlIdentifier(name.substr(point + 1), IdentifierQuotes::Brackets);
}

CWorkContainer::CWorkContainer() { ClearTables(); }

const TableEntry& CWorkContainer::Table(uint16_t index) const { return tables_.at(index); }

void CWorkContainer::ClearTables() {
    tables_.clear();
    namespaces_.clear();
    relations_.assign(1, RelationEntry{});  // index 0 never names a relation
    // The graph keeps one node per table, and AddTable grows it again.
    graph_.Resize(0);
}

uint16_t CWorkContainer::AddTable(TableEntry table) {
    // The hash is set here, so every stored table carries the value that SearchTables and
    // FindTableInNamespace compare against.
    table.name_hash = NameHash(table.tablename);
    tables_.push_back(std::move(table));
    // Grown with every table, so the graph has a node for each index that AddRelation may join.
    graph_.Resize(tables_.size());
    return static_cast<uint16_t>(tables_.size() - 1);
}

void CWorkContainer::SetColumnCaption(uint16_t table, uint16_t column, std::string caption, std::string sql_name) {
    ColumnEntry& entry = tables_.at(table).columns.at(column);
    entry.columnname = std::move(caption);
    entry.sqlfieldname = std::move(sql_name);
}

const NamespaceEntry& CWorkContainer::TableNamespace(uint16_t table) const {
    // The result is returned by reference, so the fallback must outlive the call. It also covers a
    // table whose namespace_index is kNoNamespace or out of range.
    static const NamespaceEntry kNone;
    if (table >= tables_.size()) return kNone;
    const uint16_t index = tables_[table].namespace_index;
    return index < namespaces_.size() ? namespaces_[index] : kNone;
}

uint16_t CWorkContainer::AddNamespace(NamespaceEntry entry) {
    namespaces_.push_back(std::move(entry));
    return static_cast<uint16_t>(namespaces_.size() - 1);
}

std::pair<uint16_t, uint16_t> CWorkContainer::NamespaceRange(uint16_t namespace_index) const {
    if (namespace_index < namespaces_.size()) {
        const auto& entry = namespaces_[namespace_index];
        // The first table is raised to at least 1, so a search never reaches index 0.
        return {std::max<uint16_t>(entry.first_table, 1), entry.last_table};
    }
    // Any index past the namespaces covers all tables from 1. With no tables this gives {1, 0}, a
    // range that holds nothing.
    return {1, static_cast<uint16_t>(tables_.empty() ? 0 : tables_.size() - 1)};
}

uint16_t CWorkContainer::SearchTables(uint16_t first, uint16_t last, std::string_view key) const {
    // Compares the hash first and the folded text only on a hit; the first matching index wins.
    // The start is raised to 1 and the end is held below the table count.
    const uint32_t hash = NameHash(key);
    for (size_t i = std::max<uint16_t>(first, 1); i <= last && i < tables_.size(); ++i) {
        if (tables_[i].name_hash == hash && EqualsFolded(tables_[i].tablename, key)) return static_cast<uint16_t>(i);
    }
    return kNoTable;
}

uint16_t CWorkContainer::FindTable(std::string_view namespace_text, std::string_view table_name) const {
    if (table_name.empty() || tables_.size() < 2) return kNoTable;
    const auto last = static_cast<uint16_t>(tables_.size() - 1);
    // SQL Server names carry at most one point (schema.table); a name with more points falls
    // through to the namespace search below.
    if (dialect_ == kDialectSqlServer && std::count(table_name.begin(), table_name.end(), '.') <= 1) {
        if (const uint16_t found = SearchTables(1, last, table_name); found != kNoTable) return found;
        if (table_name.find('.') != std::string_view::npos) return kNoTable;
        // A bare name finds the table stored as schema.table.
        for (size_t i = 1; i < tables_.size(); ++i) {
            // Compared without the hash, because the stored hash covers the full schema.table
            // name. "Orders" finds "dbo.Orders", taking the first such table in index order.
            if (EqualsFolded(AfterFirstPoint(tables_[i].tablename), table_name)) return static_cast<uint16_t>(i);
        }
        return kNoTable;
    }
    uint16_t first = 1;
    uint16_t end = last;
    std::string_view name = table_name;
    // With namespaces, both "SALES.Orders" alone and namespace "SALES" with "Orders" search only
    // the SALES range. An unknown namespace finds nothing instead of searching all tables.
    if (HasNamespaces()) {
        std::string_view namespace_name = namespace_text;
        const size_t point = name.find('.');
        if (namespace_name.empty() && point != std::string_view::npos) {
            namespace_name = name.substr(0, point);
            name = name.substr(point + 1);
        }
        if (!namespace_name.empty()) {
            const uint16_t index = FindNamespace(namespace_name);
            if (index == kNoNamespace) return kNoTable;
            std::tie(first, end) = NamespaceRange(index);
        }
    }
    // A remaining prefix is dropped as well: without namespaces, "main.Orders" searches for
    // "Orders".
    const std::string_view key = AfterFirstPoint(name);
    const uint16_t found = SearchTables(first, end, key);
    if (found != kNoTable) return found;
    // A name with a blank may come quoted ("Order Details") or bare.
    const std::string unquoted = UnquoteSqlIdentifier(key);
    // The key is retried with its quotes removed, but only when removing them changes the text.
    return unquoted != key ? SearchTables(first, end, unquoted) : kNoTable;
}

uint16_t CWorkContainer::FindNamespace(std::string_view text) const {
    for (size_t i = 0; i < namespaces_.size(); ++i) {
        const std::string_view name = namespaces_[i].name;
        // Only the part of a namespace name before its first point is compared, case-folded; a
        // name without a point is compared whole. The first match wins.
        if (EqualsFolded(name.substr(0, name.find('.')), text)) return static_cast<uint16_t>(i);
    }
    return kNoNamespace;
}

// Unlike FindTable, this compares the name exactly, case included, and returns -1 instead of
// kNoTable, also for an unknown namespace.
int CWorkContainer::FindTableInNamespace(uint16_t namespace_index, std::string_view name) const {
    if (namespace_index >= namespaces_.size()) return -1;
    const auto [first, last] = NamespaceRange(namespace_index);
    const uint32_t hash = NameHash(name);
    for (size_t i = first; i <= last && i < tables_.size(); ++i) {
        if (tables_[i].name_hash == hash && tables_[i].tablename == name) return static_cast<int>(i);
    }
    return -1;
}

uint16_t CWorkContainer::FindTableColumn(uint16_t table, std::string_view name, bool report) const {
    // An unknown table gives kNoColumn without a warning, whatever `report` says.
    if (table >= tables_.size()) return kNoColumn;
    const auto& columns = tables_[table].columns;
    for (size_t i = 0; i < columns.size(); ++i) {
        // Matches the shown name or, when one is set, the SQL name, both case-folded, so a caption
        // and the field name behind it find the same column.
        if (EqualsFolded(columns[i].columnname, name) ||
            (!columns[i].sqlfieldname.empty() && EqualsFolded(columns[i].sqlfieldname, name))) {
            return static_cast<uint16_t>(i);
        }
    }
    // The warning lists every column of the table; the result is kNoColumn either way.
    if (report) {
        std::string text = FormatText("Tabellenfeld nicht gefunden:\r\n\r\n%s . %s \r\n\r\nDie Tabelle hat %i Spalten:",
                                      tables_[table].tablename.c_str(), std::string(name).c_str(),
                                      static_cast<int>(columns.size()));
        for (const auto& column : columns) text += "\r\n" + column.columnname;
        Prompt().Warning(text, "Tabellenfeld nicht gefunden");
    }
    return kNoColumn;
}

std::string CWorkContainer::QualifiedTableName(uint16_t table, bool with_namespace) const {
    if (table >= tables_.size()) return {};
    const std::string& namespace_name = TableNamespace(table).name;
    // The namespace prefix is added only when asked for, when the container has namespaces, and
    // when the table belongs to a named one.
    if (with_namespace && HasNamespaces() && !namespace_name.empty()) {
        return namespace_name + "." + tables_[table].tablename;
    }
    return tables_[table].tablename;
}

std::string CWorkContainer::TableNameInSql(uint16_t table, bool with_namespace) const {
    if (table >= tables_.size()) return {};
    // Only the table name is quoted; a namespace prefix is joined on as stored.
    const std::string name = NameInSql(tables_[table].tablename, dialect_);
    const std::string& namespace_name = TableNamespace(table).name;
    if (with_namespace && HasNamespaces() && !namespace_name.empty()) return namespace_name + "." + name;
    return name;
}

TableColumnSource CWorkContainer::TableAndColumnSource(std::string_view table_name,
                                                       std::string_view column_name) const {
    const uint16_t table = FindTable("", table_name);
    // An unknown table is passed through: its name becomes the source, the filter is empty and the
    // column is kept as given.
    if (table == kNoTable) return {std::string(table_name), {}, std::string(column_name)};
    const TableEntry& entry = tables_[table];
    TableColumnSource result;
    const std::string& namespace_name = TableNamespace(table).name;
    // A virtual table reads from its base table. Otherwise the source is the namespace-qualified
    // or bare name, and here the namespace is added whenever the table has one.
    if (!entry.tablesource.empty()) {
        result.source = entry.tablesource;
    } else if (!namespace_name.empty()) {
        result.source = namespace_name + "." + entry.tablename;
    } else {
        result.source = entry.tablename;
    }
    result.filter = entry.tablefilter;
    const uint16_t column = FindTableColumn(table, column_name, false);
    // A found column yields its SQL name, so a caption turns back into the field name; this lookup
    // reports nothing.
    result.column = column == kNoColumn ? std::string(column_name) : entry.columns[column].SqlName();
    return result;
}

int CWorkContainer::ColumnCount(uint16_t table) const {
    return table < tables_.size() ? static_cast<int>(tables_[table].columns.size()) : 0;
}

const ColumnEntry& CWorkContainer::Column(uint16_t table, uint16_t column) const {
    return tables_.at(table).columns.at(column);
}

ColumnCategory CWorkContainer::ColumnType(uint16_t table, uint16_t column) const {
    // Index 0 and any index out of range give kCategoryUnknown.
    if (table == 0 || table >= tables_.size() || column >= tables_[table].columns.size()) return kCategoryUnknown;
    return tables_[table].columns[column].type;
}

void CWorkContainer::SetColumnValueList(uint16_t table, uint16_t column, std::string_view text) {
    ColumnEntry& entry = tables_.at(table).columns.at(column);
    // Whether a list existed before decides between updating and inserting the settings row.
    const bool had_list = !entry.value_list.empty();
    const CSettingsDatabase settings(settings_);
    const std::string& table_name = tables_[table].tablename;
    const std::string& column_name = entry.SqlName();
    if (!text.empty()) {
        // Stored with a closing separator: "A;B" becomes "A;B;".
        entry.value_list = std::string(text) + ";";
        if (had_list) {
            settings.UpdateValueList(table_name, column_name, entry.value_list);
        } else {
            settings.InsertValueList(table_name, column_name, entry.value_list);
        }
    } else {
        entry.value_list.clear();
        // An empty text deletes the settings row only when one existed.
        if (had_list) settings.ClearValueList(table_name, column_name);
    }
}

const RelationEntry& CWorkContainer::Relation(uint16_t index) const { return relations_.at(index); }

std::string CWorkContainer::QualifyRelationTable(std::string_view namespace_name, std::string_view table) const {
    std::string name = NameInSql(table, dialect_);
    // The table is quoted first, then prefixed with the namespace as given, but only when the
    // container has namespaces.
    if (HasNamespaces() && !namespace_name.empty()) name = std::string(namespace_name) + "." + name;
    return name;
}

uint16_t CWorkContainer::FindRelationColumn(uint16_t table, std::string_view column) const {
    std::string name(column);
    // Adjusts the name to the dialect before the lookup: upper case for MS Access, and brackets
    // for SQL Server ("OrderID" becomes "[OrderID]"). A column that is not found is reported.
    if (dialect_ == kDialectAccess) FoldUpperInPlace(name);
    if (dialect_ == kDialectSqlServer && !name.starts_with('[')) name = "[" + name + "]";
    return FindTableColumn(table, name, true);
}

void CWorkContainer::MarkKey(uint16_t table, uint16_t column) {
    ColumnEntry& entry = tables_[table].columns[column];
    // Only whole-number columns become keys; columns of any other type are left unchanged.
    if (entry.type == kCategoryWholeNumber) entry.type = kCategoryKey;
}

uint16_t CWorkContainer::AddRelation(const std::vector<RelationRow>& rows) {
    RelationEntry relation;
    // The index is taken before the push, and the entry is pushed even when its tables are
    // unknown, so every call uses one index. Such an entry has no pairs and no graph edge.
    const auto index = static_cast<uint16_t>(relations_.size());
    if (!rows.empty()) {
        const RelationRow& first = rows.front();
        // Table names are upper-folded for every dialect except Oracle, and only the first row
        // decides both tables.
        const bool fold = dialect_ != kDialectOracle;
        const auto folded = [&](const std::string& text) { return fold ? FoldUpper(text) : text; };
        relation.from_table = FindTable("", QualifyRelationTable(folded(first.from_namespace), folded(first.from_table)));
        relation.to_table = FindTable("", QualifyRelationTable(folded(first.to_namespace), folded(first.to_table)));
    }
    if (relation.from_table != kNoTable && relation.to_table != kNoTable) {
        for (const auto& row : rows) {
            if (relation.pair_count == RelationEntry::kMaxPairs) break;
            const uint16_t from_column = FindRelationColumn(relation.from_table, row.from_column);
            const uint16_t to_column = FindRelationColumn(relation.to_table, row.to_column);
            // A pair whose column is unknown has been reported; it joins nothing.
            if (from_column == kNoColumn || to_column == kNoColumn) continue;
            relation.from_columns[static_cast<size_t>(relation.pair_count)] = from_column;
            relation.to_columns[static_cast<size_t>(relation.pair_count)] = to_column;
            ++relation.pair_count;
            // The referencing column is marked for each pair. The referenced one is marked only
            // when the row names its two columns differently.
            MarkKey(relation.to_table, to_column);
            if (row.from_column != row.to_column) MarkKey(relation.from_table, from_column);
        }
        // Only a relation with at least one pair becomes an edge in the graph.
        if (relation.pair_count > 0) graph_.AddEdge(relation.from_table, relation.to_table, index);
    }
    relations_.push_back(relation);
    return index;
}

void CWorkContainer::ResetSubStatements() {
    // Slot 0 and the outermost slot 1 exist from the start.
    sub_statements_.assign(2, SubStatement{});
    highest_sub_statement_ = 0;
}

SubStatement& CWorkContainer::SubStatementSlot(int index) {
    // A negative index maps to slot 0; a larger index grows the list with empty slots.
    const auto slot = static_cast<size_t>(std::max(index, 0));
    if (slot >= sub_statements_.size()) sub_statements_.resize(slot + 1);
    return sub_statements_[slot];
}

const SubStatement& CWorkContainer::SubStatementSlot(int index) const {
    // A shared empty slot, returned for any index the list never grew to.
    static const SubStatement kUnused;
    const auto slot = static_cast<size_t>(std::max(index, 0));
    return slot < sub_statements_.size() ? sub_statements_[slot] : kUnused;
}

}  // namespace kavelo
