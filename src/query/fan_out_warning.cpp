/*
 * Warns when a join multiplies the rows behind a summed or counted column. After a translation has
 * filled sub-statement slot 1, each table with a summed or non-DISTINCT counted column is walked
 * through the joined relations. Every joined "many" table reached is named in one warning text,
 * with the parts joined by "; ".
 */
#include "query/fan_out_warning.h"

#include <algorithm>
#include <charconv>

#include "common/format.h"
#include "common/text.h"
#include "db/sql_text.h"
#include "query/query_tree_ids.h"

namespace kavelo {
namespace {

// The table of a row's "table.column" expression; files of other programs
// leave the table index cell at "0", so the index cell only helps out.
uint16_t TableOfRow(const CQuickListItem& row, const CWorkContainer& container) {
    const std::string expression = row.Text(kCellExpression);
    const size_t point = expression.find('.');
    if (point != std::string::npos) {
        // Blanks are trimmed and quotes removed from the part before the first point before the
        // lookup.
        const uint16_t table = container.FindTable("", UnquoteSqlIdentifier(Trim(expression.substr(0, point))));
        if (table != kNoTable) return table;
    }
    const CellText cell = row.Text(kCellTableIndex);
    int index = -1;
    const bool read = std::from_chars(cell.data(), cell.data() + cell.size(), index).ec == std::errc();
    // The index cell counts only when it parses and names an existing table other than the
    // reserved 0.
    return read && index > 0 && index < container.TableCount() ? static_cast<uint16_t>(index) : kNoTable;
}

// Tables whose column the query sums or counts (each once, in row order).
std::vector<uint16_t> SummedTables(const CQueryDesigner& designer, const CWorkContainer& container) {
    std::vector<uint16_t> tables;
    const CQuickListItem* node = designer.QueryTree().FindTopLevelItem(kSelectedColumnsNode);
    if (!node) return tables;
    for (const auto& row : node->Children()) {
        const std::string function = CQueryDesigner::AggregateFunction(row->Text(kCellAggregate));
        const bool distinct = FoldUpper(row->Text(kCellExpression)).starts_with("DISTINCT ");
        // COUNT(DISTINCT ...) is not multiplied by repeated rows, so it is left out.
        if (function != "Sum" && !(function == "Count" && !distinct)) continue;
        const uint16_t table = TableOfRow(*row, container);
        if (table == kNoTable) continue;
        if (std::find(tables.begin(), tables.end(), table) == tables.end()) tables.push_back(table);
    }
    return tables;
}

// The joined tables that repeat the rows of `summed`: walking the joins away
// from it, the first table reached from the "one" side of a relation on each way.
std::vector<uint16_t> RepeatingTables(const CWorkContainer& container, const SubStatement& joins, uint16_t summed) {
    std::vector<uint16_t> repeating;
    std::vector<uint16_t> seen{summed};
    std::vector<uint16_t> open{summed};
    while (!open.empty()) {
        const uint16_t table = open.back();
        open.pop_back();
        // Entry 0 of both join lists is skipped. A relation counts only when it touches the
        // current table and leads to a joined table not seen yet.
        for (size_t k = 1; k < joins.join_tables.size() && k < joins.join_relations.size(); ++k) {
            const uint16_t relation = joins.join_relations[k];
            if (relation == 0 || relation >= container.RelationCount()) continue;
            const RelationEntry& entry = container.Relation(relation);
            if (entry.from_table != table && entry.to_table != table) continue;
            const uint16_t other = entry.from_table == table ? entry.to_table : entry.from_table;
            if (other == table || std::find(seen.begin(), seen.end(), other) != seen.end() ||
                std::find(joins.join_tables.begin(), joins.join_tables.end(), other) == joins.join_tables.end()) {
                continue;
            }
            seen.push_back(other);
            // From the "one" side, the other table repeats the rows and the walk stops there; from
            // the "many" side it goes on. Example: summing Orders joined to Customers and Items
            // walks through Customers and names Items.
            if (entry.from_table == table) {
                repeating.push_back(other);  // further tables only repeat it more
            } else {
                open.push_back(other);
            }
        }
    }
    return repeating;
}

}  // namespace

std::string FanOutWarning(const CQueryDesigner& designer, const CWorkContainer& container) {
    // Without a translation there are no joins to check.
    if (container.HighestSubStatement() < 1) return {};
    const SubStatement& joins = container.SubStatementSlot(1);
    std::string warning;
    for (const uint16_t summed : SummedTables(designer, container)) {
        // A summed table that is not in the outermost join list is skipped.
        if (std::find(joins.join_tables.begin(), joins.join_tables.end(), summed) == joins.join_tables.end()) continue;
        for (const uint16_t repeating : RepeatingTables(container, joins, summed)) {
            if (!warning.empty()) warning += "; ";
            warning += FormatText(ByLanguage(designer.Language(), "Sums of %s repeat each row once per %s row",
                                             "Summen von %s zählen jede Zeile einmal je Zeile von %s"),
                                  container.Table(summed).tablename.c_str(),
                                  container.Table(repeating).tablename.c_str());
        }
    }
    return warning;
}

}  // namespace kavelo
