#pragma once
// The in-memory metadata of the current connection.
//
// Tables (real and virtual) with their columns, the namespaces that group
// them, the relations between tables and the join graph built from them, the
// connection's field macros and text replacements, and the sub-statement slots
// in which a query is analysed. One exists per session; LoadFromSQLite fills
// it, every part that writes or runs SQL reads it.
//
// Table index 0 is the reserved pseudo-table "0000_temp": lookups by name
// search from index 1 and never return it. Relation index 0 never names a
// relation either.
//
//   uint16_t orders = container.FindTable("", "Bestellungen");
//   uint16_t date = container.FindTableColumn(orders, "Bestelldatum", true);

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/column_category.h"
#include "model/connection_fields.h"
#include "model/join_graph.h"
#include "model/sub_statement.h"

namespace CDBBasisclass {
class CDatabase;
}

namespace kavelo {

// "No table" (and "no column", "no namespace") wherever an index is returned or stored.
inline constexpr uint16_t kNoTable = 0xFFFF;
inline constexpr uint16_t kNoColumn = 0xFFFF;
inline constexpr uint16_t kNoNamespace = 0xFFFF;

struct ColumnEntry {
    std::string columnname;     // shown to the user: the caption when the settings give one
    ColumnCategory type = kCategoryUnknown;
    std::string sqlfieldname;   // the name in SQL when columnname is a caption; empty for none
    std::string value_list;     // values offered for the column, each followed by ";"; empty for none

    const std::string& SqlName() const { return sqlfieldname.empty() ? columnname : sqlfieldname; }
};

// A table or column name as written into SQL: as it is when it may stand bare
// or is quoted already, otherwise quoted the dialect's way (MS Access and
// SQL Server [..], MySQL `..`, others "..").
std::string NameInSql(std::string_view name, int dialect);

struct TableEntry {
    std::string tablename;    // SQL Server: schema.table; or the name of a virtual table
    std::string tablesource;  // a virtual table's base table; empty for a real table
    std::string tablefilter;  // condition every query reading the table adds; empty for none
    uint32_t name_hash = 0;   // CRC-32 of the folded name
    uint16_t namespace_index = kNoNamespace;
    bool visible = true;
    std::vector<ColumnEntry> columns;
};

struct NamespaceEntry {
    std::string name;
    uint16_t first_table = 0;
    uint16_t last_table = 0;
};

struct RelationEntry {
    // Column pairs a relation may have; further pairs are dropped.
    static constexpr int kMaxPairs = 10;

    uint16_t from_table = kNoTable;  // the referenced ("one") side
    uint16_t to_table = kNoTable;    // the referencing ("many") side
    std::array<uint16_t, kMaxPairs> from_columns{};
    std::array<uint16_t, kMaxPairs> to_columns{};
    int pair_count = 0;
};

// One column pair of a relation as the catalog or the settings give it.
struct RelationRow {
    std::string from_namespace;
    std::string from_table;
    std::string from_column;
    std::string to_namespace;
    std::string to_table;
    std::string to_column;
};

// What a query on one column reads: the FROM source, the table's filter, the column's SQL name.
struct TableColumnSource {
    std::string source;
    std::string filter;
    std::string column;
};

// Where the settings of this connection live.
struct SettingsLocation {
    std::string path = "~Kavelo Settings.settings";
    int connection_id = -1;
};

class CWorkContainer {
public:
    CWorkContainer();

    // Fills the container from an SQLite target and the settings; 0 when the
    // database is not open (the container stays empty), 1 otherwise.
    int LoadFromSQLite(CDBBasisclass::CDatabase& database, const SettingsLocation& settings);

    int SqlDialect() const { return dialect_; }
    void SetSqlDialect(int dialect) { dialect_ = dialect; }
    const SettingsLocation& Settings() const { return settings_; }

    // Tables.
    uint16_t TableCount() const { return static_cast<uint16_t>(tables_.size()); }
    const TableEntry& Table(uint16_t index) const;
    // Empties tables, namespaces, relations and the join graph.
    void ClearTables();
    // Appends a table (its name hash computed) and returns its index.
    uint16_t AddTable(TableEntry table);
    // Gives a column its caption: the shown name becomes `caption`, the SQL name `sql_name`.
    void SetColumnCaption(uint16_t table, uint16_t column, std::string caption, std::string sql_name);

    // Namespaces.
    uint16_t NamespaceCount() const { return static_cast<uint16_t>(namespaces_.size()); }
    bool HasNamespaces() const { return !namespaces_.empty(); }
    // The namespace of `table`, or a shared empty entry.
    const NamespaceEntry& TableNamespace(uint16_t table) const;
    uint16_t AddNamespace(NamespaceEntry entry);
    // First and last table index of a namespace (index 0 without namespaces: all tables).
    std::pair<uint16_t, uint16_t> NamespaceRange(uint16_t namespace_index) const;

    // Lookups.
    uint16_t FindTable(std::string_view namespace_text, std::string_view table_name) const;
    uint16_t FindNamespace(std::string_view text) const;
    int FindTableInNamespace(uint16_t namespace_index, std::string_view name) const;
    uint16_t FindTableColumn(uint16_t table, std::string_view name, bool report) const;
    std::string QualifiedTableName(uint16_t table, bool with_namespace) const;
    // The qualified name as it is written into SQL: quoted when it holds a blank.
    std::string TableNameInSql(uint16_t table, bool with_namespace) const;
    TableColumnSource TableAndColumnSource(std::string_view table_name, std::string_view column_name) const;

    // Columns.
    int ColumnCount(uint16_t table) const;
    const ColumnEntry& Column(uint16_t table, uint16_t column) const;
    ColumnCategory ColumnType(uint16_t table, uint16_t column) const;
    // Stores a column's value list in memory and in the settings; an empty text removes it.
    void SetColumnValueList(uint16_t table, uint16_t column, std::string_view text);

    // Relations: index 0 is reserved.
    uint16_t RelationCount() const { return static_cast<uint16_t>(relations_.size()); }
    const RelationEntry& Relation(uint16_t index) const;
    // Adds one relation from its column pairs (names qualified, columns looked
    // up, keys marked, graph edges added) and returns its index.
    uint16_t AddRelation(const std::vector<RelationRow>& rows);

    // Field macros and text replacements of the connection field files.
    const CConnectionFields& Fields() const { return fields_; }
    CConnectionFields& Fields() { return fields_; }

    CGraph& Graph() { return graph_; }
    const CGraph& Graph() const { return graph_; }

    // Sub-statements of the statement being translated; slot 1 is the outermost.
    // Slots grow as a statement needs them.
    void ResetSubStatements();
    SubStatement& SubStatementSlot(int index);
    // As the last translation left it; an empty slot for one never used.
    const SubStatement& SubStatementSlot(int index) const;
    int HighestSubStatement() const { return highest_sub_statement_; }
    // The statement of the last translation, kept for translating it again.
    std::string& KeptStatement() { return kept_statement_; }
    void SetHighestSubStatement(int index) { highest_sub_statement_ = index; }

private:
    void LoadSettingsTables();
    void LoadSQLiteTables(CDBBasisclass::CDatabase& database);
    void LoadSQLiteColumns(CDBBasisclass::CDatabase& database);
    void LoadSQLiteRelations(CDBBasisclass::CDatabase& database);
    void MergeSettings();
    uint16_t SearchTables(uint16_t first, uint16_t last, std::string_view key) const;
    std::string QualifyRelationTable(std::string_view namespace_name, std::string_view table) const;
    uint16_t FindRelationColumn(uint16_t table, std::string_view column) const;
    void MarkKey(uint16_t table, uint16_t column);

    int dialect_ = 0;
    SettingsLocation settings_;
    std::vector<TableEntry> tables_;
    std::vector<NamespaceEntry> namespaces_;
    std::vector<RelationEntry> relations_;
    CGraph graph_;
    CConnectionFields fields_;
    std::vector<SubStatement> sub_statements_;
    int highest_sub_statement_ = 0;
    std::string kept_statement_;
};

}  // namespace kavelo

using kavelo::CWorkContainer;
