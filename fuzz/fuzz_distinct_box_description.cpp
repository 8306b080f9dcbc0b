// Fuzzes the distinct-value box with arbitrary descriptions: the items they
// name are ticked, then the box writes its filter.
//
// The box is loaded once from an in-memory SQLite table whose values are the
// awkward ones (apostrophes, the separator " ; ", an empty text, NULL, a
// backslash), in a text and in a whole-number column. Beyond not crashing,
// the filter must name only ticked values, inside well-formed literals, and
// its description must tick the same items again.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "db/sqlite_database.h"
#include "filters/column_filter.h"
#include "filters/distinct_value_box.h"
#include "filters/expression_table.h"
#include "model/work_container.h"
#include "silent_prompt.h"

namespace {

kavelo::TableEntry Table(const char* name) {
    kavelo::TableEntry table;
    table.tablename = name;
    return table;
}

kavelo::ColumnEntry Column(const char* name, kavelo::ColumnCategory category) {
    kavelo::ColumnEntry column;
    column.columnname = name;
    column.type = category;
    return column;
}

struct Loaded {
    CDBSQLite::CDatabase database{":memory:"};
    kavelo::CWorkContainer container;
    std::unique_ptr<kavelo::CDistinctValueBox> text_box;
    std::unique_ptr<kavelo::CDistinctValueBox> number_box;

    Loaded() {
        database.ExecSQL("CREATE TABLE t (name TEXT, n INTEGER)");
        database.ExecSQL(
            "INSERT INTO t VALUES ('O''Hara', 1), ('a ; b', 2), ('', NULL), (NULL, 3), ('C:\\', -4), "
            "('''quoted''', 5), ('x', 6), ('1e5', 7), (' ; ', 8)");
        container.SetSqlDialect(kavelo::kDialectSQLite);
        container.AddTable(Table("0000_temp"));
        kavelo::TableEntry table = Table("t");
        table.columns = {Column("name", kavelo::kCategoryText), Column("n", kavelo::kCategoryWholeNumber)};
        const uint16_t index = container.AddTable(table);
        text_box = std::make_unique<kavelo::CDistinctValueBox>(container, database, false);
        number_box = std::make_unique<kavelo::CDistinctValueBox>(container, database, false);
        if (!text_box->Load(index, 0) || !number_box->Load(index, 1)) __builtin_trap();
    }
};

size_t TickedCount(const kavelo::CDistinctValueBox& box) {
    size_t count = 0;
    for (const auto* list : {&box.LeftList(), &box.RightList()}) {
        for (const auto& item : *list) count += item.ticked;
    }
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kavelo::fuzz::InstallSilentPrompt();
    static Loaded loaded;

    const std::string_view description(reinterpret_cast<const char*>(data), size);
    for (kavelo::CDistinctValueBox* box : {loaded.text_box.get(), loaded.number_box.get()}) {
        box->SetFromDescription(description);
        const size_t ticked = TickedCount(*box);
        const kavelo::ColumnFilter filter = box->GetFilter();
        if (filter.HasCondition() != (ticked > 0)) __builtin_trap();
        size_t quotes = 0;
        for (const char c : filter.condition) quotes += c == '\'';
        if (quotes % 2 != 0) __builtin_trap();
        if (ticked > 0 && filter.condition.find("~fieldname~ I") == std::string::npos) __builtin_trap();

        box->SetFromDescription(filter.description);
        if (TickedCount(*box) != ticked || box->GetFilter().condition != filter.condition) __builtin_trap();
    }
    return 0;
}
