/*
 * Holds what every back end shares: the user name, the DBMS kind, the open flag, a default record
 * set and a registry of the record sets working on the connection. ScalarQuery and QueryText
 * format their SQL, run it on the default record set through OpenFirstRow, read the first column
 * and release the statement. Register and Unregister keep the registry current. ReleaseRecordSets
 * walks it when the connection closes or is destroyed.
 */
#include "db/database.h"

#include <algorithm>
#include <cstdarg>

#include "common/format.h"
#include "common/user_prompt.h"
#include "db/record_set.h"

namespace CDBBasisclass {

CDatabase::~CDatabase() {
    // Back ends release the statements before closing; what is still
    // registered here must merely forget this database.
    ReleaseRecordSets(true);
}

// Only `user` and `dbms_name` are kept. A name that matches no case leaves dbms_kind_ unchanged.
// Exact names are checked first, then substrings, so "Microsoft SQL Server" gives kDbmsSqlServer.
bool CDatabase::SetConnectionInfo(std::string_view user, std::string_view, std::string_view, std::string_view,
                                  std::string_view, std::string_view dbms_name) {
    user_ = user;
    const auto contains = [&](std::string_view part) { return dbms_name.find(part) != std::string_view::npos; };
    if (dbms_name == "MySQL") {
        dbms_kind_ = kDbmsMySql;
    } else if (dbms_name == "Oracle" || contains("Orcl") || contains("OraDB")) {
        dbms_kind_ = kDbmsOracle;
    } else if (dbms_name == "DB2") {
        dbms_kind_ = kDbmsDb2;
    } else if (dbms_name == "MsAccess") {
        dbms_kind_ = kDbmsMsAccess;
    } else if (contains("SQL Server")) {
        dbms_kind_ = kDbmsSqlServer;
    } else if (contains("SQLite")) {
        dbms_kind_ = kDbmsSQLite;
    } else if (dbms_name == "Excel") {
        dbms_kind_ = kDbmsExcel;
    }
    return true;
}

void CDatabase::SetOpen(bool open) {
    open_ = open;
    // open_ is set first, so CreateRecordSet sees an open database. The default record set is
    // created once and kept when the connection closes and reopens.
    if (open && !default_record_set_) default_record_set_ = CreateRecordSet();
}

CRecordSet* CDatabase::OpenFirstRow(const std::string& sql) {
    CRecordSet* query = DefaultRecordSet();
    if (!query) return nullptr;
    query->OpenRecordSet(sql);
    // The result of MoveNext is not checked; the caller reads the field whether or not a row was
    // reached.
    query->MoveNext();
    return query;
}

int CDatabase::ScalarQuery(const char* format, ...) {
    va_list args;
    va_start(args, format);
    CRecordSet* query = OpenFirstRow(kavelo::FormatTextV(format, args));
    // FormatTextV has consumed the arguments by now, so the list can end before the query is read.
    va_end(args);
    // Without a default record set (the database was never opened), the result is 0.
    if (!query) return 0;
    const int value = query->GetFieldInt(0, 0);
    // Run no further: the statement would hold its read lock until the next open.
    query->ReleaseStatement(false);
    return value;
}

std::string CDatabase::QueryText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    CRecordSet* query = OpenFirstRow(kavelo::FormatTextV(format, args));
    va_end(args);
    if (!query) return {};
    std::string value = query->GetFieldText(0);
    query->ReleaseStatement(false);
    return value;
}

bool CDatabase::Register(CRecordSet* record_set) {
    // Registering a record set a second time succeeds without adding a second entry.
    if (std::find(registry_.begin(), registry_.end(), record_set) != registry_.end()) return true;
    // At kMaxRecordSets (800) entries, the user is warned and the record set is not registered.
    if (registry_.size() >= kMaxRecordSets) {
        kavelo::Prompt().Warning(
            kavelo::FormatText("Too many record sets are open on this database (at most %zu).", kMaxRecordSets),
            "Init-Procress missing");
        return false;
    }
    registry_.push_back(record_set);
    return true;
}

// Removes every entry for the pointer; a pointer that was never registered is ignored.
void CDatabase::Unregister(CRecordSet* record_set) { std::erase(registry_, record_set); }

void CDatabase::ReleaseRecordSets(bool forget_parent) {
    // ReleaseStatement(true) unregisters, so walk over a copy.
    const std::vector<CRecordSet*> registered = registry_;
    for (CRecordSet* record_set : registered) record_set->ReleaseStatement(forget_parent);
    // Without forget_parent, the statements are released but the record sets stay registered.
    if (forget_parent) registry_.clear();
}

}  // namespace CDBBasisclass
