// Filling the work container from an SQLite database's catalog and the settings.

#include <set>

#include "common/program_folder.h"
#include "common/text.h"
#include "db/record_set.h"
#include "db/sql_text.h"
#include "db/sqlite_database.h"
#include "model/settings_database.h"
#include "model/work_container.h"
#include "model/sql_dialect.h"

namespace kavelo {
namespace {


using Rows = std::unique_ptr<CDBBasisclass::CRecordSet>;

// The column kind of an SQLite declared type, by SQLite's own affinity rules,
// so that BIGINT, INT(11), NUMERIC(10,2) or TIMESTAMP columns get the right filters.
ColumnCategory CategoryOfDeclaredType(std::string_view declared_type, bool primary_key) {
    // Checks run in order and the first hit wins. So "TINYINT(1)" is a whole number before BOOL is
    // checked, "DATETIME" is a date, "NUMERIC(10,2)" is a decimal, and an empty type or "VARCHAR"
    // is text. Only INT types become keys on a primary key.
    const std::string type = FoldUpper(declared_type);
    const auto has = [&](std::string_view word) { return type.find(word) != std::string::npos; };
    if (has("INT")) return primary_key ? kCategoryKey : kCategoryWholeNumber;
    if (has("BOOL")) return kCategoryYesNo;
    if (has("DATE") || has("TIME")) return kCategoryDate;
    if (has("REAL") || has("FLOA") || has("DOUB") || has("NUMERIC") || has("DECIMAL")) return kCategoryDecimal;
    return kCategoryText;
}

// A relation's identity for leaving out a stored relation the catalog declares already.
std::string RelationKey(const std::vector<RelationRow>& rows) {
    // Builds one upper-folded "FROM.COL=TO.COL;" per pair in row order. Namespaces are not part of
    // the key, and the same pairs in another order make a different key.
    std::string key;
    for (const auto& row : rows) {
        key += FoldUpper(row.from_table + "." + row.from_column + "=" + row.to_table + "." + row.to_column) + ";";
    }
    return key;
}

}  // namespace

int CWorkContainer::LoadFromSQLite(CDBBasisclass::CDatabase& database, const SettingsLocation& settings) {
    // Settings, dialect and connection fields are set before the open check, so they stay set even
    // when 0 is returned.
    settings_ = settings;
    dialect_ = kDialectSQLite;
    fields_.LoadConnectionFieldFiles(ProgramFolder() / "ConnectionFields");
    ClearTables();
    if (!database.IsOpen()) return 0;

    // The order matters. Settings tables come first so the catalog skips the ones they list.
    // Columns need every table, relations need columns to resolve their pairs, and captions and
    // value lists need columns too.
    LoadSettingsTables();
    LoadSQLiteTables(database);
    LoadSQLiteColumns(database);
    LoadSQLiteRelations(database);
    MergeSettings();
    // Extension loading is switched on only for an SQLite database object.
    if (auto* sqlite = dynamic_cast<CDBSQLite::CDatabase*>(&database)) sqlite->EnableExtensionLoading();
    return 1;
}

void CWorkContainer::LoadSettingsTables() {
    const CSettingsDatabase settings(settings_);
    // Namespaces are built only when none exist yet and the settings show some.
    const bool with_namespaces = namespaces_.empty() && settings.ShownNamespaceCount() > 0;
    std::string current_namespace;
    for (const StoredTable& stored : settings.ShownTables()) {
        TableEntry table;
        table.tablename = stored.tablename;
        // A real table keeps an empty tablesource. A table whose source differs from its name, or
        // that has a filter, is virtual.
        if (stored.tablesource != stored.tablename || !stored.tablefilter.empty()) {
            table.tablesource = stored.tablesource;
        }
        table.tablefilter = stored.tablefilter;
        const uint16_t index = AddTable(std::move(table));
        if (!with_namespaces) continue;
        const std::string namespace_name = FoldUpper(stored.namespace_name);
        // A namespace is a run of consecutive tables with the same folded namespace name. Tables
        // in namespaces A, A, B give two entries, while A, B, A would give three.
        if (namespaces_.empty() || namespace_name != current_namespace) {
            current_namespace = namespace_name;
            AddNamespace({namespace_name, index, index});
        }
        namespaces_.back().last_table = index;
        tables_[index].namespace_index = static_cast<uint16_t>(namespaces_.size() - 1);
    }
}

void CWorkContainer::LoadSQLiteTables(CDBBasisclass::CDatabase& database) {
    // SQLite's own bookkeeping tables (sqlite_sequence, sqlite_stat1) are no user data.
    Rows rows = database.CreateRecordSet(
        "SELECT tbl_name FROM sqlite_master WHERE type='table' AND tbl_name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
        "ORDER BY 1");
    std::string name;
    // A missing record set adds no tables.
    while (rows && rows->MoveNext() == CDBBasisclass::kOnRow) {
        rows->GetFieldText(0, name);
        if (FindTable("", name) != kNoTable) continue;  // listed in the settings already
        TableEntry table;
        table.tablename = name;
        AddTable(std::move(table));
    }
}

void CWorkContainer::LoadSQLiteColumns(CDBBasisclass::CDatabase& database) {
    auto rows = database.CreateRecordSet();
    if (!rows) return;
    // One record set is reused for every table from index 1. A virtual table gets its base table's
    // columns, and a table whose query fails keeps no columns.
    for (uint16_t index = 1; index < TableCount(); ++index) {
        const TableEntry& table = tables_[index];
        const std::string& source = table.tablesource.empty() ? table.tablename : table.tablesource;
        // The name goes in as a string literal: no quoting of identifiers can break.
        if (rows->OpenRecordSet("SELECT name, type, pk FROM pragma_table_info(" + SqlStringLiteral(source) + ")") != 0) {
            continue;
        }
        std::vector<ColumnEntry> columns;
        while (rows->MoveNext() == CDBBasisclass::kOnRow) {
            ColumnEntry column;
            column.columnname = rows->GetFieldText(0);
            // pk is greater than 0 for columns in the primary key.
            column.type = CategoryOfDeclaredType(rows->GetFieldText(1), rows->GetFieldInt(2, 0) > 0);
            columns.push_back(std::move(column));
        }
        tables_[index].columns = std::move(columns);
    }
}

void CWorkContainer::LoadSQLiteRelations(CDBBasisclass::CDatabase& database) {
    auto rows = database.CreateRecordSet();
    if (!rows) return;
    std::set<std::string> known;
    const auto add = [&](std::vector<RelationRow>& pairs) {
        if (pairs.empty()) return;
        known.insert(RelationKey(pairs));
        AddRelation(pairs);
        pairs.clear();
    };
    // Only the tables present at this point are read.
    const uint16_t catalog_tables = TableCount();
    for (uint16_t index = 1; index < catalog_tables; ++index) {
        if (!tables_[index].tablesource.empty()) continue;  // a virtual table declares no keys
        const std::string& child = tables_[index].tablename;
        // SQLite numbers a table's foreign keys from the last declared one: read
        // them in the order they were declared, which decides between parallel relations.
        if (rows->OpenRecordSet("SELECT id, seq, \"table\", \"from\", \"to\" FROM pragma_foreign_key_list(" +
                                SqlStringLiteral(child) + ") ORDER BY id DESC, seq") != 0) {
            continue;
        }
        std::vector<RelationRow> pairs;
        while (rows->MoveNext() == CDBBasisclass::kOnRow) {
            // seq 0 begins a new foreign key, so the pairs gathered so far are added as one
            // relation first.
            if (rows->GetFieldInt(1, 0) == 0) add(pairs);
            RelationRow row;
            // The referenced parent is the "from" side and this table is the "to" side, as in
            // RelationEntry.
            row.from_table = rows->GetFieldText(2);
            row.from_column = rows->GetFieldText(4);
            row.to_table = child;
            row.to_column = rows->GetFieldText(3);
            if (row.from_column.empty()) {
                // "REFERENCES parent" without a column names the parent's primary key.
                row.from_column = database.QueryText("SELECT name FROM pragma_table_info(%s) WHERE pk = %d",
                                                     SqlStringLiteral(row.from_table).c_str(),
                                                     rows->GetFieldInt(1, 0) + 1);
            }
            pairs.push_back(std::move(row));
        }
        add(pairs);
    }

    // Relations the user stored for this connection, after the declared ones.
    std::vector<RelationRow> pairs;
    const auto add_stored = [&] {
        // A stored relation is skipped when the catalog or an earlier stored relation has the same
        // key, because add records every key it adds.
        if (!pairs.empty() && !known.contains(RelationKey(pairs))) add(pairs);
        pairs.clear();
    };
    for (const StoredRelationRow& stored : CSettingsDatabase(settings_).Relations()) {
        // Position 1 starts a new stored relation and closes the previous one.
        if (stored.position == 1) add_stored();
        pairs.push_back(stored.row);
    }
    add_stored();
}

void CWorkContainer::MergeSettings() {
    const CSettingsDatabase settings(settings_);
    // Hidden tables are looked up within their namespace.
    for (const HiddenTable& hidden : settings.HiddenTables()) {
        const uint16_t table = FindTable(hidden.namespace_name, hidden.tablename);
        if (table != kNoTable) tables_[table].visible = false;
    }
    for (const ColumnCaptionRow& caption : settings.ColumnCaptions()) {
        const uint16_t table = FindTable("", caption.tablename);
        if (table == kNoTable) continue;
        // Captions are matched by SQL field name, and a missing column is reported. Value lists
        // below are matched silently and taken as stored, without writing them back.
        const uint16_t column = FindTableColumn(table, caption.sqlfieldname, true);
        if (column != kNoColumn) SetColumnCaption(table, column, caption.columnname, caption.sqlfieldname);
    }
    for (const ValueListRow& list : settings.ValueLists()) {
        const uint16_t table = FindTable("", list.tablename);
        if (table == kNoTable) continue;
        const uint16_t column = FindTableColumn(table, list.columnname, false);
        if (column != kNoColumn) tables_[table].columns[column].value_list = list.value_list;
    }
}

}  // namespace kavelo
