/*
 * Turns a designer's query into the statement to run. The query is built into a portable form,
 * translated against the container with the designer's join settings and table tree, and then laid
 * out.
 */
#include "query/build_and_translate.h"

#include "query/portable_statement.h"
#include "query/statement_translation.h"

namespace kavelo {

std::string BuildAndTranslate(const CQueryDesigner& designer, CWorkContainer& container, std::string_view typed_sql) {
    if (typed_sql.starts_with('*')) return " " + std::string(typed_sql.substr(1));
    std::string portable = BuildPortableStatement(designer, container);
    if (portable.empty()) return {};
    TranslationRequest request;
    request.statement = std::move(portable);
    request.left_join = designer.LeftJoin();
    request.main_table = designer.MainTable();
    for (const TableTreeEntry& entry : designer.TableTree()) request.table_tree.push_back(entry);
    request.chosen_rows = designer.ChosenTreeRows();
    return FinishStatement(TranslateStatement(container, request));
}

}  // namespace kavelo
