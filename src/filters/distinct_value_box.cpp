/*
 * Lists the distinct values of one table column so the user can tick them, and turns the ticks
 * into a filter description and an SQL condition. Load takes the values either from the column's
 * stored value list or from a query, built from FromText and DistinctQuery and run through
 * QueryValues. Before querying, Load counts the table's rows once through RowCount, which caches
 * the count in row_counts_. Above 6,000 rows it goes on only on SQLite, and only when
 * ColumnIsIndexed finds an index. Fill splits the values 16/16 into left_ and right_. GetFilter
 * and SetFromDescription both work on those lists, so Load must run first.
 */
#include "filters/distinct_value_box.h"

#include <algorithm>
#include <cctype>

#include "common/format.h"
#include "common/text.h"
#include "db/database.h"
#include "db/record_set.h"
#include "filters/expression_table.h"
#include "db/sql_text.h"

namespace kavelo {
namespace {

// GetFilter writes this separator and SetFromDescription searches for it, so changing it changes
// how descriptions that were already written are read back.
constexpr std::string_view kDescriptionSeparator = " ; ";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "12", "-3.5", "1e6": a value that can stand in SQL without quotes.
bool IsPlainNumber(std::string_view text) {
    // Accepts an optional sign, at least one digit, an optional point followed by at least one
    // digit, then an optional exponent with digits, and nothing after that. For example "-3.5e+2"
    // passes, while "1.", ".5", "1e" and "" fail.
    size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    const size_t digits = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i == digits) return false;
    if (i < text.size() && text[i] == '.') {
        const size_t fraction = ++i;
        while (i < text.size() && IsDigit(text[i])) ++i;
        if (i == fraction) return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        const size_t exponent = i;
        while (i < text.size() && IsDigit(text[i])) ++i;
        if (i == exponent) return false;
    }
    return i == text.size();
}

// How the ticked values of a column are written.
bool QuotedInCondition(ColumnCategory category) {
    // Whole-number and key columns put their values into the condition bare; every other category
    // gets a text literal.
    return category != kCategoryWholeNumber && category != kCategoryKey;
}
bool QuotedInDescription(ColumnCategory category) {
    // Date columns are quoted in the condition but written bare in the description.
    return QuotedInCondition(category) && category != kCategoryDate;
}

}  // namespace

// Only references are kept, so the container and the database must outlive the box.
CDistinctValueBox::CDistinctValueBox(const CWorkContainer& container, CDBBasisclass::CDatabase& database,
                                     bool odbc_session)
    : container_(container), database_(database), odbc_session_(odbc_session) {}

void CDistinctValueBox::HideLists() {
    // Load calls this first, so a Load that refuses leaves both lists empty and hidden.
    left_.clear();
    right_.clear();
    left_shown_ = false;
    right_shown_ = false;
}

std::string CDistinctValueBox::FromText(uint16_t table) const {
    const TableEntry& entry = container_.Table(table);
    const int dialect = container_.SqlDialect();
    std::string source;
    // A set tablesource is used verbatim; otherwise the table name is qualified by its namespace
    // when the container has namespaces.
    if (!entry.tablesource.empty()) {
        source = entry.tablesource;
    } else {
        const std::string& namespace_name = container_.TableNamespace(table).name;
        // A table without namespace text reads ".name" here, which the blank below repairs.
        source = container_.HasNamespaces() ? namespace_name + "." + NameInSql(entry.tablename, dialect)
                                            : NameInSql(entry.tablename, dialect);
    }
    // For example ".orders" becomes " orders".
    if (source.starts_with('.')) source[0] = ' ';
    // With a filter, the result reads like "src AS name WHERE filter" on Access and "src name
    // WHERE filter" elsewhere.
    if (entry.tablefilter.empty()) return source;
    // The filter names the table, so the source gets the table's name as its alias.
    return source + (dialect == kDialectAccess ? " AS " : " ") +
           container_.TableNameInSql(table, dialect == kDialectSqlServer) + " WHERE " + entry.tablefilter;
}

std::string CDistinctValueBox::RowCountQuery(std::string_view from_text) {
    // The FROM text is wrapped in a subquery so that a trailing WHERE filter from FromText still
    // fits; the count is in column 0.
    return FormatText("SELECT count(*) AS counts FROM (SELECT 1 AS a FROM %s) tableCounter  ",
                      std::string(from_text).c_str());
}

std::string CDistinctValueBox::DistinctQuery(int dialect, bool odbc_session, std::string_view column,
                                             std::string_view from_text) {
    // Column 0 is the constant 0 and the value is in column 1, which QueryValues reads.
    const std::string c(column);
    const std::string from(from_text);
    if (!odbc_session) {
        // A non-ODBC session only supports SQLite; the empty text makes QueryValues return
        // nothing, and Load then serves empty lists.
        if (dialect != kDialectSQLite) return {};
        // LIMIT 33 is kMaxValues + 1, so a 33rd value lets Load see that the column has too many
        // values.
        return FormatText("SELECT 0, %s columnValue FROM %s GROUP BY 2 LIMIT 33", c.c_str(), from.c_str());
    }
    switch (dialect) {
        case kDialectOracle:
            return FormatText(
                "SELECT 0, columnValue FROM (SELECT NVL(%s, '') columnValue FROM %s GROUP BY NVL(%s, '') ) "
                "WHERE "
                "rownum <= 37",
                c.c_str(), from.c_str(), c.c_str());
        case kDialectDb2:
            // The inner query reads only the first 1000 rows, so the grouped values come from
            // those rows alone.
            return FormatText(
                "SELECT 0, columnValue FROM (SELECT CAST(%s AS varchar) columnValue FROM %s subOpt FETCH "
                "FIRST 1000 "
                "ROWS ONLY) sub GROUP BY columnValue FETCH FIRST 35 ROWS ONLY",
                c.c_str(), from.c_str());
        case kDialectSqlServer:
            return FormatText(
                "SELECT TOP 37 0, RTRIM(IsNull(%s, '')) columnValue FROM %s GROUP BY IsNull(%s, '') ",
                c.c_str(), from.c_str(), c.c_str());
        case kDialectOdbcFile:
            return FormatText("SELECT TOP 37 0, %s AS columnValue FROM %s GROUP BY %s ", c.c_str(),
                              from.c_str(), c.c_str());
        default:
            return FormatText("SELECT 0, IfNull(%s, '') columnValue FROM %s GROUP BY 2 LIMIT 33", c.c_str(),
                              from.c_str());
    }
}

std::optional<long long> CDistinctValueBox::CachedRowCount(uint16_t table) const {
    const auto found = row_counts_.find(table);
    // A count that failed is never stored, so the next Load tries it again.
    if (found == row_counts_.end()) return std::nullopt;
    return found->second;
}

std::optional<long long> CDistinctValueBox::RowCount(uint16_t table) {
    if (const auto cached = CachedRowCount(table)) return cached;
    auto rows = database_.CreateRecordSet(RowCountQuery(FromText(table)));
    // A failed count yields nullopt, and Load then treats the table as not over the row limit.
    if (!rows || rows->MoveNext() != CDBBasisclass::kOnRow) return std::nullopt;
    // The count is read as a double and truncated.
    const long long count = static_cast<long long>(rows->GetFieldDouble(0, 0.0));
    row_counts_[table] = count;
    return count;
}

// Any index of the table that has the column among its columns.
bool CDistinctValueBox::ColumnIsIndexed(uint16_t table, std::string_view column) const {
    const TableEntry& entry = container_.Table(table);
    const std::string table_name = UnquoteSqlIdentifier(entry.tablesource.empty() ? entry.tablename : entry.tablesource);
    const std::string sql = FormatText(
        "SELECT 1 FROM pragma_index_list(%s) AS list JOIN pragma_index_info(list.name) AS info "
        "WHERE info.name = %s COLLATE NOCASE LIMIT 1",
        SqlTextLiteral(table_name, kDialectSQLite).c_str(), SqlTextLiteral(column, kDialectSQLite).c_str());
    auto rows = database_.CreateRecordSet(sql);
    return rows && rows->MoveNext() == CDBBasisclass::kOnRow;
}

std::vector<std::string> CDistinctValueBox::QueryValues(uint16_t table, std::string_view column) {
    std::vector<std::string> values;
    const std::string sql = DistinctQuery(container_.SqlDialect(), odbc_session_,
                                          NameInSql(column, container_.SqlDialect()), FromText(table));
    if (sql.empty()) return values;
    auto rows = database_.CreateRecordSet(sql);
    while (rows && rows->MoveNext() == CDBBasisclass::kOnRow) {
        // Column 1 holds the value; column 0 is the constant 0.
        std::string value = rows->GetFieldText(1);
        // NULL and the empty text read alike; one item stands for both.
        if (std::find(values.begin(), values.end(), value) == values.end())
            values.push_back(std::move(value));
    }
    return values;
}

void CDistinctValueBox::Fill(const std::vector<std::string>& values) {
    // With 20 values, items 0 to 15 go to the left list and 16 to 19 to the right one, which is
    // then shown.
    for (size_t i = 0; i < values.size(); ++i) {
        (i < kLeftListSize ? left_ : right_).push_back({values[i], false});
    }
    left_shown_ = true;
    right_shown_ = values.size() > kLeftListSize;
}

bool CDistinctValueBox::Load(uint16_t table, int column) {
    HideLists();
    // The category is reset before validation, so a refused column leaves it unknown.
    category_ = kCategoryUnknown;
    if (column == kHideLists || column < 0 || table == kNoTable || table >= container_.TableCount() ||
        column >= container_.ColumnCount(table)) {
        return false;
    }
    const ColumnEntry& entry = container_.Column(table, static_cast<uint16_t>(column));
    category_ = entry.type;

    // A stored list bypasses the row count, the query and the kMaxValues cap. All of its entries
    // go to the left list, and both lists are marked shown.
    if (!entry.value_list.empty()) {
        // Entries end with ";"; what follows the last one is not an entry.
        const std::string& list = entry.value_list;
        size_t start = 0;
        for (size_t end; (end = list.find(';', start)) != std::string::npos; start = end + 1) {
            // Empty entries are skipped; "rot;;grün;" gives rot and grün.
            if (end > start) left_.push_back({list.substr(start, end - start), false});
        }
        left_shown_ = true;
        right_shown_ = true;
        return true;
    }

    const std::optional<long long> rows = RowCount(table);
    // An unknown count (nullopt) does not block the query.
    if (rows && *rows > kUnindexedRowLimit) {
        const bool sqlite = !odbc_session_ && container_.SqlDialect() == kDialectSQLite;
        if (!sqlite || !ColumnIsIndexed(table, entry.SqlName())) return false;
    }

    const std::vector<std::string> values = QueryValues(table, entry.SqlName());
    // The lists are still empty from HideLists, so a refusal leaves nothing shown.
    if (values.size() > kMaxValues) return false;
    Fill(values);
    return true;
}

ColumnFilter CDistinctValueBox::GetFilter() const {
    ColumnFilter filter;
    std::vector<std::string> in_list;
    bool empty_ticked = false;
    bool first = true;
    // Items are taken from the left list first, then from the right one, in list order.
    for (const std::vector<DistinctItem>* list : {&left_, &right_}) {
        for (const DistinctItem& item : *list) {
            if (!item.ticked) continue;
            if (!first) filter.description += kDescriptionSeparator;
            first = false;
            // The empty value reads "''" in every column, so that it differs from no value at all.
            const bool quoted = QuotedInDescription(category_) || item.value.empty();
            filter.description += quoted ? "'" + item.value + "'" : item.value;
            // A text column ticking the empty value gets both "''" in the IN list and the IS NULL
            // test; whole-number and key columns get only IS NULL.
            if (item.value.empty()) {
                empty_ticked = true;
                // An empty text is a value of its own in a text column.
                if (QuotedInCondition(category_)) in_list.push_back("''");
            } else if (!QuotedInCondition(category_) && IsPlainNumber(item.value)) {
                in_list.push_back(item.value);
            } else {
                in_list.push_back(SqlTextLiteral(item.value, container_.SqlDialect()));
            }
        }
    }
    // The condition names kFieldPlaceholder, not the column; the placeholder is replaced later.
    const std::string null_condition = std::string(kFieldPlaceholder) + " IS NULL";
    // With nothing ticked, both the condition and the description stay empty.
    if (!empty_ticked) {
        if (!in_list.empty()) filter.condition = DistinctValueListCondition(in_list);
    } else if (in_list.empty()) {
        filter.condition = null_condition;
    } else {
        // Ticking '' and Köln in a text column gives "(… IS NULL OR " followed by the list
        // condition for '' and 'Köln'.
        filter.condition = "(" + null_condition + " OR " + DistinctValueListCondition(in_list) + ")";
    }
    return filter;
}

void CDistinctValueBox::SetFromDescription(std::string_view description) {
    // An entry is the item's text, with or without its quotes. Looking for
    // each item between the separators, rather than splitting at them, finds
    // values that hold " ; " themselves.
    const auto mentions = [&](const std::string& form) {
        const std::string separator(kDescriptionSeparator);
        // Each form must be the whole description or sit next to a separator, so "Köln" does not
        // match "Kölner".
        return description == form || description.starts_with(form + separator) ||
               description.ends_with(separator + form) ||
               description.find(separator + form + separator) != std::string_view::npos;
    };
    for (std::vector<DistinctItem>* list : {&left_, &right_}) {
        for (DistinctItem& item : *list) {
            // The empty value is matched only in its quoted form "''". For example, "'Köln' ; 5"
            // ticks the items Köln and 5 and unticks every other item.
            item.ticked = (!item.value.empty() && mentions(item.value)) || mentions("'" + item.value + "'");
        }
    }
}

}  // namespace kavelo
