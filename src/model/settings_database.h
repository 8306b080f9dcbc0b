#pragma once
// Every statement Kavelo issues against its settings database, one function each.
//
// The settings file ("Kavelo Settings.settings" in the program folder) holds,
// per connection ID, what Kavelo adds to a database's own catalog: hidden and
// virtual tables, column captions and value lists, relations, formula fields,
// and the connections used before. It is never held open: each read opens it
// read-only and each write read-write, for the length of the call.
//
// Texts put between apostrophes are written with every apostrophe doubled.
//
//   CSettingsDatabase settings({"~Kavelo Settings.settings", -1});
//   for (const auto& hidden : settings.HiddenTables()) ...

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/work_container.h"

namespace kavelo {

struct StoredTable {
    std::string namespace_name;
    std::string tablename;
    std::string tablesource;
    std::string tablefilter;
};

struct HiddenTable {
    std::string namespace_name;
    std::string tablename;
};

struct ColumnCaptionRow {
    std::string tablename;
    std::string columnname;
    std::string sqlfieldname;
    int visible = 1;
};

struct ValueListRow {
    std::string tablename;
    std::string columnname;
    std::string value_list;
};

// One column pair of a stored relation; position 1 starts a relation.
struct StoredRelationRow {
    RelationRow row;
    int position = 1;
};

// What tells one connection from another in LastConnections: the kind and the
// file of a file connection, or the kind, server, port and catalog of a server.
struct ConnectionIdentity {
    int kind = 0;               // ConnectionKind
    std::string database_file;  // file connections: the file's full path
    std::string host;
    int port = 0;
    std::string catalog;
};

struct FormulaFieldRow {
    std::string name;
    std::string formula;
    int field_type = 3;
};

class CSettingsDatabase {
public:
    explicit CSettingsDatabase(SettingsLocation location);

    // Creates the settings file with its five tables when it does not exist
    // or is empty (0 bytes, as left by a failed creation); false (with a
    // message) when it cannot be created.
    static bool CreateIfMissing(const std::string& path);
    // True when the open database `settings` holds the five tables.
    static bool HasSettingsTables(CDBBasisclass::CDatabase& settings);

    // LastConnections
    bool DeleteLastConnection(std::string_view connection_id_text) const;
    // The positive ID of the connection's row, which is created on first use
    // with the next free ID; the row's time of last use becomes `now` (seconds
    // since 1970). Nothing when the file cannot be written (with the database's message).
    std::optional<int> LastConnectionID(const ConnectionIdentity& identity, long long now) const;

    // Connection_Tables
    std::vector<HiddenTable> HiddenTables() const;
    int ShownTableCount() const;
    int ShownNamespaceCount() const;
    // The shown tables by name, the placeholder "0000_temp" always first.
    std::vector<StoredTable> ShownTables() const;
    bool InsertVirtualTable(std::string_view name, std::string_view source, std::string_view filter) const;
    bool UpdateVirtualTable(std::string_view name, std::string_view source, std::string_view filter,
                            std::string_view previous_name) const;
    // The relations editor's bulk save: one row per table, the name as its own source.
    bool AppendTables(const std::vector<std::string>& names) const;

    // Connection_Tablefields
    std::vector<ColumnCaptionRow> ColumnCaptions() const;
    bool SaveVirtualTableColumn(std::string_view table, std::string_view column, std::string_view base_column) const;
    std::vector<ValueListRow> ValueLists() const;
    // First list of a column: a new row, or the existing row of the column.
    bool InsertValueList(std::string_view table, std::string_view column, std::string_view list) const;
    bool UpdateValueList(std::string_view table, std::string_view column, std::string_view list) const;
    // Sets the list to NULL; the row may carry a virtual table's column as well.
    bool ClearValueList(std::string_view table, std::string_view column) const;

    // Connection_Relations
    std::vector<StoredRelationRow> Relations() const;
    int RelationCount() const;
    bool DeleteRelation(std::string_view table_from, std::string_view table_to) const;
    // Replaces the relation between the two tables by `pairs`, in one transaction.
    bool SaveRelation(std::string_view table_from, std::string_view table_to,
                      const std::vector<std::pair<std::string, std::string>>& pairs) const;
    // The relations editor's bulk save: one row per relation with a new key.
    bool AppendRelations(const std::vector<RelationRow>& relations) const;

    // Connection_Formulafields
    std::vector<FormulaFieldRow> FormulaFields() const;
    bool DeleteFormulaField(std::string_view name) const;
    // Replaces the formula field of that name, in one transaction.
    bool SaveFormulaField(const FormulaFieldRow& field) const;

private:
    SettingsLocation location_;
};

}  // namespace kavelo
