/*
 * Builds each settings statement as SQL text with FormatText, doubling the apostrophes of every
 * quoted text. Each statement runs on a CDBSQLite connection opened for that one call only. Reads
 * go through ForEachRow or Count on a read-only connection and yield no rows or 0 when the file
 * cannot be opened. A single write goes through Write. Writes of several statements go through
 * WriteAll, which runs them between BEGIN IMMEDIATE and COMMIT and rolls back when any step fails.
 * Most statements filter or tag their rows with location_.connection_id.
 */
#include "model/settings_database.h"

#include <filesystem>
#include <functional>

#include "common/format.h"
#include "common/program_folder.h"
#include "common/user_prompt.h"
#include "db/sql_text.h"
#include "db/sqlite_database.h"
#include "db/statement_markers.h"
#include "model/settings_schema.h"

namespace kavelo {
namespace {

using Rows = std::unique_ptr<CDBBasisclass::CRecordSet>;

// Every statement that WriteAll and Exec send starts with the driver's NoImplicitTransaction
// marker, because they run inside WriteAll's explicit transaction.
const std::string kNoTransaction(1, CDBBasisclass::NoImplicitTransaction);

// Doubles each apostrophe so the text can sit between apostrophes in SQL: it's becomes it''s.
std::string Quoted(std::string_view text) { return DoubleApostrophes(text); }

// Reads every row of `sql` on a read-only connection; no rows when the file cannot be opened.
void ForEachRow(const SettingsLocation& location, const std::string& sql,
                const std::function<void(CDBBasisclass::CRecordSet&)>& read_row) {
    // The true argument opens the file read-only; the connection lives only for this call.
    CDBSQLite::CDatabase settings(location.path, true);
    if (!settings.IsOpen()) return;
    // A record set that was not created ends the loop at once, the same as a file that could not
    // be opened.
    Rows rows = settings.CreateRecordSet(sql);
    while (rows && rows->MoveNext() == CDBBasisclass::kOnRow) read_row(*rows);
}

// The statement is passed as the argument of "%s" so its own text is never read as a format
// string. The result is 0 when the file cannot be opened.
int Count(const SettingsLocation& location, const std::string& sql) {
    CDBSQLite::CDatabase settings(location.path, true);
    return settings.IsOpen() ? settings.ScalarQuery("%s", sql.c_str()) : 0;
}

// Opens read-write (false). The result is true only when the file opens and ExecSQL returns 0.
bool Write(const SettingsLocation& location, const std::string& sql) {
    CDBSQLite::CDatabase settings(location.path, false);
    return settings.IsOpen() && settings.ExecSQL(sql) == 0;
}

// Runs `work` on one read-write connection inside one transaction, so that a
// set of rows is replaced whole or not at all.
bool WriteAll(const SettingsLocation& location, const std::function<bool(CDBSQLite::CDatabase&)>& work) {
    CDBSQLite::CDatabase settings(location.path, false);
    // BEGIN IMMEDIATE takes SQLite's write lock at once. No other writer can then come between a
    // read and the write that depends on it, as LastConnectionID's find-then-insert needs.
    if (!settings.IsOpen() || settings.ExecSQL(kNoTransaction + "BEGIN IMMEDIATE") != 0) return false;
    // COMMIT is tried only after `work` succeeds. A failing `work` and a failing COMMIT both fall
    // through to ROLLBACK.
    if (work(settings) && settings.ExecSQL(kNoTransaction + "COMMIT") == 0) return true;
    // The ROLLBACK result is ignored; the call reports false either way.
    settings.ExecSQL(kNoTransaction + "ROLLBACK");
    return false;
}

// Runs one statement on a connection that WriteAll opened; true when ExecSQL returns 0.
bool Exec(CDBSQLite::CDatabase& settings, const std::string& sql) {
    return settings.ExecSQL(kNoTransaction + sql) == 0;
}

// Matches every column pair of the relation stored from table_from to table_to for one connection,
// all positions at once. DeleteRelation and SaveRelation both use it.
std::string DeleteRelationStatement(std::string_view table_from, std::string_view table_to, int connection_id) {
    return FormatText("DELETE FROM Connection_Relations WHERE table_from = '%s' AND table_to = '%s' AND connectionID=%i",
                      Quoted(table_from).c_str(), Quoted(table_to).c_str(), connection_id);
}

}  // namespace

CSettingsDatabase::CSettingsDatabase(SettingsLocation location) : location_(std::move(location)) {}

bool CSettingsDatabase::CreateIfMissing(const std::string& path) {
    const std::string file = ResolveProgramPath(path);
    std::error_code error;
    // When is_regular_file or file_size fails, `error` is set and `empty` stays false.
    const bool empty = std::filesystem::is_regular_file(file, error) && std::filesystem::file_size(file, error) == 0;
    // Any other existing path is taken as a settings file as it stands; a 0-byte file is built
    // again.
    if (std::filesystem::exists(file, error) && !empty) return true;
    CDBSQLite::CDatabase settings(file, false, true);
    if (!settings.IsOpen()) return false;
    // One statement per ExecSQL: split the schema at its line ends.
    std::string_view schema = kSettingsSchema;
    // Each statement of kSettingsSchema must end with '\n'; text after the last line end is never
    // run. The first failing statement stops creation and returns false.
    for (size_t end; (end = schema.find('\n')) != std::string_view::npos; schema.remove_prefix(end + 1)) {
        if (settings.ExecSQL(schema.substr(0, end)) != 0) return false;
    }
    return true;
}

bool CSettingsDatabase::HasSettingsTables(CDBBasisclass::CDatabase& settings) {
    // COLLATE NOCASE makes the IN test ignore case. Only all five tables present gives the count 5
    // and true.
    return settings.ScalarQuery("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name IN "
                                "('LastConnections', 'Connection_Tables', 'Connection_Tablefields', "
                                "'Connection_Relations', 'Connection_Formulafields') COLLATE NOCASE") == 5;
}

// 1
bool CSettingsDatabase::DeleteLastConnection(std::string_view connection_id_text) const {
    // The row is kept with its ID. LastConnectionID matches `database` against the connection's
    // kind, so it no longer finds this row for a nonzero kind. The text is put into the SQL as it
    // stands, so it must be a number.
    return Write(location_, FormatText("UPDATE LastConnections SET database=0 WHERE ConnectionID=%s",
                                       std::string(connection_id_text).c_str()));
}

std::optional<int> CSettingsDatabase::LastConnectionID(const ConnectionIdentity& identity, long long now) const {
    // Rows of earlier versions may hold NULL where this one writes '' or 0.
    const std::string same_connection = FormatText(
        "database=%i AND IFNULL(DatabaseFilename, '')='%s' AND IFNULL(Host, '')='%s' AND IFNULL(Port, 0)=%i AND "
        "IFNULL(catalog, '')='%s' AND ConnectionID > 0",
        identity.kind, Quoted(identity.database_file).c_str(), Quoted(identity.host).c_str(), identity.port,
        Quoted(identity.catalog).c_str());
    // ConnectionID > 0 in the match leaves the demonstration rows out.
    const std::string find = "SELECT ConnectionID FROM LastConnections WHERE " + same_connection;
    int id = 0;
    // Finding and inserting share one transaction, so two processes cannot both insert a row for
    // the same connection.
    const bool written = WriteAll(location_, [&](CDBSQLite::CDatabase& settings) {
        id = settings.ScalarQuery("%s", find.c_str());
        // When no row matches, a row is inserted with MAX(IFNULL(MAX(ConnectionID), 0), 0) + 1 as
        // its ID. For an empty table IFNULL turns NULL into 0, giving 1. With only -2 and -1 the
        // outer MAX raises -1 to 0, giving 1. With a highest ID of 4 it gives 5.
        if (id <= 0) {
            // The demonstration rows own -1 and -2: new connections count up from 1.
            const bool created = Exec(
                settings,
                FormatText("INSERT INTO LastConnections (ConnectionID, database, LastConnectionDateTime, User, "
                           "password, Host, Port, DatabaseFilename, catalog, odbcDriver) SELECT "
                           "MAX(IFNULL(MAX(ConnectionID), 0), 0) + 1, %i, %lld, '', '', '%s', %i, '%s', '%s', '' "
                           "FROM LastConnections",
                           identity.kind, now, Quoted(identity.host).c_str(), identity.port,
                           Quoted(identity.database_file).c_str(), Quoted(identity.catalog).c_str()));
            if (!created) return false;
            // The new ID is read back with the same match, so the row is found exactly as later
            // lookups will find it.
            id = settings.ScalarQuery("%s", find.c_str());
        }
        // A found row and a new row both get `now` as last use. A failed update or a missing
        // positive ID rolls the whole transaction back, the new row included.
        return id > 0 && Exec(settings, FormatText("UPDATE LastConnections SET LastConnectionDateTime=%lld WHERE "
                                                   "ConnectionID=%i",
                                                   now, id));
    });
    // Without a commit there is no ID. Otherwise `id` is positive, since the transaction only
    // succeeds with id > 0.
    if (!written) return std::nullopt;
    return id;
}

// 2
std::vector<HiddenTable> CSettingsDatabase::HiddenTables() const {
    std::vector<HiddenTable> tables;
    // No ORDER BY, so the tables come in whatever order SQLite returns them.
    ForEachRow(location_,
               FormatText("SELECT namespace, tablename FROM connection_tables WHERE connectionID=%i AND hideTable=1",
                          location_.connection_id),
               [&](CDBBasisclass::CRecordSet& row) {
                   tables.push_back({row.GetFieldText("namespace"), row.GetFieldText("tablename")});
               });
    return tables;
}

// 3
int CSettingsDatabase::ShownTableCount() const {
    // Only hideTable=0 counts. A row whose hideTable is NULL is counted neither here nor in
    // HiddenTables.
    return Count(location_, FormatText("SELECT count(*) anzTables FROM connection_tables WHERE connectionID=%i AND "
                                       "hideTable=0",
                                       location_.connection_id));
}

// 4
int CSettingsDatabase::ShownNamespaceCount() const {
    // NULL namespaces are left out and DISTINCT counts each namespace once: three shown tables in
    // one namespace give 1.
    return Count(location_, FormatText("SELECT count(DISTINCT namespace) anzTables FROM Connection_Tables WHERE "
                                       "namespace IS NOT NULL AND connectionID=%i AND hideTable=0 ",
                                       location_.connection_id));
}

// 5: the placeholder sorts first whatever the table names, and the tables of
// one namespace stay together.
std::vector<StoredTable> CSettingsDatabase::ShownTables() const {
    std::vector<StoredTable> tables;
    // Among the real rows (placeholder 1), namespace and then name decide. NULL namespaces come
    // before the others, as SQLite sorts NULL first.
    ForEachRow(location_,
               FormatText(" SELECT * FROM (  SELECT 0 placeholder, '' namespace, '0000_temp' tablename, '0000_temp' "
                          "tablesource, '' tablefilter  UNION ALL  SELECT 1, namespace, tablename, tablesource, "
                          "tablefilter FROM Connection_Tables  WHERE connectionID=%i AND hideTable = 0) ORDER BY "
                          "placeholder, namespace, tablename",
                          location_.connection_id),
               [&](CDBBasisclass::CRecordSet& row) {
                   tables.push_back({row.GetFieldText("namespace"), row.GetFieldText("tablename"),
                                     row.GetFieldText("tablesource"), row.GetFieldText("tablefilter")});
               });
    // The query itself always yields the placeholder row. An empty list therefore means the file
    // did not open or the query failed, and the caller still gets the placeholder.
    if (tables.empty()) tables.push_back({"", "0000_temp", "0000_temp", ""});
    return tables;
}

// 6
bool CSettingsDatabase::InsertVirtualTable(std::string_view name, std::string_view source,
                                           std::string_view filter) const {
    // The namespace is written as the literal NULL through %s, so virtual tables have no namespace
    // and ShownNamespaceCount leaves them out.
    return Write(location_, FormatText("INSERT INTO connection_tables (tablename, tablesource, tablefilter, namespace, "
                                       "connectionID) VALUES ('%s', '%s', '%s', %s, %i)  ",
                                       Quoted(name).c_str(), Quoted(source).c_str(), Quoted(filter).c_str(), "NULL",
                                       location_.connection_id));
}

// 7
bool CSettingsDatabase::UpdateVirtualTable(std::string_view name, std::string_view source, std::string_view filter,
                                           std::string_view previous_name) const {
    // The row is found by previous_name within this connection and renamed; its namespace is set
    // to NULL as well.
    return Write(location_, FormatText("UPDATE connection_tables  SET tablename='%s', tablesource='%s', "
                                       "tablefilter='%s', namespace=%s  WHERE connectionID=%i AND tablename='%s' ",
                                       Quoted(name).c_str(), Quoted(source).c_str(), Quoted(filter).c_str(), "NULL",
                                       location_.connection_id, Quoted(previous_name).c_str()));
}

// 8
bool CSettingsDatabase::AppendTables(const std::vector<std::string>& names) const {
    // All names are added in one transaction; the first failing Update rolls back every row added
    // before it.
    return WriteAll(location_, [&](CDBSQLite::CDatabase& settings) {
        auto writer = settings.CreateRecordSet();
        for (const auto& name : names) {
            writer->AddNew("TableID", "TableID > 0", "Connection_Tables");
            // Only Tablename and Tablesource are set, both to the same name.
            writer->SetRecordValue("Tablename", name);
            writer->SetRecordValue("Tablesource", name);
            if (!writer->Update()) return false;
        }
        return true;
    });
}

// 9
std::vector<ColumnCaptionRow> CSettingsDatabase::ColumnCaptions() const {
    std::vector<ColumnCaptionRow> captions;
    // Only rows with a non-NULL sqlFieldname are read, in the order SQLite returns them.
    ForEachRow(location_,
               FormatText("SELECT tablename, columnname, sqlfieldname, visible  FROM connection_tablefields  WHERE "
                          "connectionID=%i AND sqlFieldname is not null ",
                          location_.connection_id),
               [&](CDBBasisclass::CRecordSet& row) {
                   captions.push_back({row.GetFieldText("tablename"), row.GetFieldText("columnname"),
                                       row.GetFieldText("sqlfieldname"), row.GetFieldInt("visible", 1)});
               });
    return captions;
}

// 10: an existing row of the column keeps its value list.
bool CSettingsDatabase::SaveVirtualTableColumn(std::string_view table, std::string_view column,
                                               std::string_view base_column) const {
    // This upsert needs a unique key on (connectionID, tablename, columnname), or SQLite rejects
    // the ON CONFLICT clause. A new column gets a row; an existing one has only sqlfieldname and
    // visible replaced, and visible is always written as 1.
    return Write(location_,
                 FormatText("INSERT INTO connection_tablefields(connectionID, tablename, columnname, sqlfieldname, "
                            "visible) VALUES (%i, '%s', '%s', '%s', %i) ON CONFLICT (connectionID, tablename, "
                            "columnname) DO UPDATE SET sqlfieldname = excluded.sqlfieldname, visible = excluded.visible",
                            location_.connection_id, Quoted(table).c_str(), Quoted(column).c_str(),
                            Quoted(base_column).c_str(), 1));
}

std::vector<ValueListRow> CSettingsDatabase::ValueLists() const {
    std::vector<ValueListRow> lists;
    // NULL and '' both count as no list, so a list cleared by ClearValueList drops out here.
    ForEachRow(location_,
               FormatText("SELECT tablename, columnname, ColumnValueList FROM connection_tablefields WHERE "
                          "connectionID=%i AND ColumnValueList IS NOT NULL AND ColumnValueList <> ''",
                          location_.connection_id),
               [&](CDBBasisclass::CRecordSet& row) {
                   lists.push_back({row.GetFieldText("tablename"), row.GetFieldText("columnname"),
                                    row.GetFieldText("ColumnValueList")});
               });
    return lists;
}

// 11: a column that already has a row (a virtual table's column) gets the list in that row.
bool CSettingsDatabase::InsertValueList(std::string_view table, std::string_view column,
                                        std::string_view list) const {
    // On conflict only ColumnValueList is replaced, so a virtual table's sqlfieldname and visible
    // in that row stay as they were.
    return Write(location_,
                 FormatText("INSERT INTO connection_tablefields (Tablename, Columnname, ConnectionID, ColumnValueList) "
                            "VALUES ('%s', '%s', %i, '%s') ON CONFLICT (connectionID, tablename, columnname) DO "
                            "UPDATE SET ColumnValueList = excluded.ColumnValueList",
                            Quoted(table).c_str(), Quoted(column).c_str(), location_.connection_id,
                            Quoted(list).c_str()));
}

// 12
bool CSettingsDatabase::UpdateValueList(std::string_view table, std::string_view column,
                                        std::string_view list) const {
    // The table matches by its bare name or, through LIKE '%.name', by any name ending in a dot
    // and that name: 'orders' also matches 'sales.orders'. The %% in the format becomes one % in
    // the SQL.
    return Write(location_, FormatText("UPDATE connection_tablefields SET ColumnValueList = '%s' WHERE "
                                       "(tablename='%s' OR tablename LIKE '%%.%s') AND columnName='%s'",
                                       Quoted(list).c_str(), Quoted(table).c_str(), Quoted(table).c_str(),
                                       Quoted(column).c_str()));
}

// 13
bool CSettingsDatabase::ClearValueList(std::string_view table, std::string_view column) const {
    // Uses the same table match as UpdateValueList. The row stays and only its list becomes NULL,
    // which ValueLists then skips.
    return Write(location_, FormatText("UPDATE connection_tablefields SET ColumnValueList = NULL WHERE "
                                       "(tablename='%s' OR tablename LIKE '%%.%s') AND columnName='%s'",
                                       Quoted(table).c_str(), Quoted(table).c_str(), Quoted(column).c_str()));
}

// 14
std::vector<StoredRelationRow> CSettingsDatabase::Relations() const {
    std::vector<StoredRelationRow> relations;
    // column_from and column_to come back as colFrom and colTo. The ordering keeps the pairs of
    // one table pair together, position 1 first.
    ForEachRow(location_,
               FormatText(" SELECT 0 RelationID, namespace_from, table_from, column_from colFrom, namespace_to, "
                          "table_to, column_to colTo, relationID_Pos  FROM Connection_Relations  WHERE ConnectionID = "
                          "%i  ORDER BY table_from, table_to, relationID_pos ",
                          location_.connection_id),
               [&](CDBBasisclass::CRecordSet& row) {
                   relations.push_back({{row.GetFieldText("namespace_from"), row.GetFieldText("table_from"),
                                         row.GetFieldText("colFrom"), row.GetFieldText("namespace_to"),
                                         row.GetFieldText("table_to"), row.GetFieldText("colTo")},
                                        row.GetFieldInt("relationID_Pos", 1)});
               });
    return relations;
}

// 15
int CSettingsDatabase::RelationCount() const {
    // Counts only position 1, so a relation of three column pairs counts once.
    return Count(location_,
                 FormatText("SELECT count(*) FROM Connection_Relations WHERE relationID_pos = 1 AND ConnectionID = %i ",
                            location_.connection_id));
}

// 16
bool CSettingsDatabase::DeleteRelation(std::string_view table_from, std::string_view table_to) const {
    // Deletes in this direction only; a relation stored from table_to to table_from stays.
    return Write(location_, DeleteRelationStatement(table_from, table_to, location_.connection_id));
}

// 17
bool CSettingsDatabase::SaveRelation(std::string_view table_from, std::string_view table_to,
                                     const std::vector<std::pair<std::string, std::string>>& pairs) const {
    return WriteAll(location_, [&](CDBSQLite::CDatabase& settings) {
        // The old pairs are deleted inside the transaction, so a failing insert brings them back
        // through the rollback. An empty `pairs` leaves the relation deleted and returns true.
        if (!Exec(settings, DeleteRelationStatement(table_from, table_to, location_.connection_id))) return false;
        auto writer = settings.CreateRecordSet();
        int position = 1;
        for (const auto& [column_from, column_to] : pairs) {
            writer->AddNew({}, {}, "Connection_Relations");
            writer->SetRecordValue("table_from", table_from);
            writer->SetRecordValue("table_to", table_to);
            writer->SetRecordValue("column_from", column_from);
            writer->SetRecordValue("column_to", column_to);
            // Positions run 1, 2, 3 in the order of `pairs`; Relations and RelationCount rely on
            // position 1 starting a relation.
            writer->SetRecordValueInt("relationID_Pos", position++);
            writer->SetRecordValueInt("ConnectionID", location_.connection_id);
            if (!writer->Update()) return false;
        }
        return true;
    });
}

// 18
bool CSettingsDatabase::AppendRelations(const std::vector<RelationRow>& relations) const {
    // Adds one row per element; the first failed Update rolls back the whole list.
    return WriteAll(location_, [&](CDBSQLite::CDatabase& settings) {
        auto writer = settings.CreateRecordSet();
        for (const auto& relation : relations) {
            writer->AddNew("RelationID", "RelationID > 0", "Connection_Relations");
            writer->SetRecordValue("table_from", relation.from_table);
            writer->SetRecordValue("column_from", relation.from_column);
            writer->SetRecordValue("table_to", relation.to_table);
            writer->SetRecordValue("column_to", relation.to_column);
            if (!writer->Update()) return false;
        }
        return true;
    });
}

// 19
std::vector<FormulaFieldRow> CSettingsDatabase::FormulaFields() const {
    std::vector<FormulaFieldRow> fields;
    ForEachRow(location_,
               FormatText("SELECT FormulaName, Formula, FieldType FROM Connection_Formulafields WHERE connectionID=%i",
                          location_.connection_id),
               [&](CDBBasisclass::CRecordSet& row) {
                   fields.push_back({row.GetFieldText("FormulaName"), row.GetFieldText("Formula"),
                                     row.GetFieldInt("FieldType", 3)});
               });
    return fields;
}

// 20
bool CSettingsDatabase::DeleteFormulaField(std::string_view name) const {
    // Matches by name within this connection; a name without a row leaves the table unchanged.
    return Write(location_, FormatText("DELETE FROM Connection_Formulafields WHERE connectionID = %i AND formulaname = "
                                       "'%s' ",
                                       location_.connection_id, Quoted(name).c_str()));
}

// 21
bool CSettingsDatabase::SaveFormulaField(const FormulaFieldRow& field) const {
    return WriteAll(location_, [&](CDBSQLite::CDatabase& settings) {
        // Delete-then-insert in one transaction replaces a field of the same name. If the insert
        // fails, the rollback restores the old field. A new name simply gets its row, since the
        // delete finds nothing.
        if (!Exec(settings, FormatText("DELETE FROM connection_formulafields WHERE connectionID=%i AND formulaName = "
                                       "'%s'",
                                       location_.connection_id, Quoted(field.name).c_str()))) {
            return false;
        }
        auto writer = settings.CreateRecordSet();
        writer->AddNew({}, {}, "connection_formulafields");
        writer->SetRecordValueInt("ConnectionID", location_.connection_id);
        writer->SetRecordValue("FormulaName", field.name);
        writer->SetRecordValue("Formula", field.formula);
        writer->SetRecordValueInt("FieldType", field.field_type);
        // The result of Update decides between COMMIT and ROLLBACK in WriteAll.
        return writer->Update();
    });
}

}  // namespace kavelo
