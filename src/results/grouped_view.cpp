#include "results/grouped_view.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "common/format.h"
#include "common/text.h"
#include "db/number_format.h"
#include "db/sql_text.h"
#include "results/cell_number.h"

namespace kavelo {
namespace {

constexpr const char* kEnglishCount = "Count";
constexpr const char* kGermanCount = "Zeilenanzahl";
constexpr int kCountColumnWidth = 50;
constexpr int kAddedColumnWidth = 80;

bool IsAuxiliary(const std::string& name) { return !name.empty() && name.front() == '~'; }

// "a","b","c" of the columns [begin, end).
std::string NameList(const std::vector<std::string>& quoted, size_t begin, size_t end) {
    std::string text;
    for (size_t i = begin; i < end; ++i) {
        if (i > begin) text += ',';
        text += quoted[i];
    }
    return text;
}

// ,"a","b": the shown columns of a level, each after a comma.
std::string ShownList(const std::vector<std::string>& quoted, size_t begin, size_t end) {
    std::string text;
    for (size_t i = begin; i < end; ++i) text += "," + quoted[i];
    return text;
}

// One text per distinct tuple of several columns: quote() writes each value as
// a self-delimiting literal. Built as a balanced tree so that long lists stay
// within SQLite's expression depth.
std::string TupleKey(const std::vector<std::string>& quoted, const std::vector<size_t>& columns, size_t begin,
                     size_t end) {
    if (end - begin == 1) return FormatText("quote(%s)", quoted[columns[begin]].c_str());
    const size_t middle = begin + (end - begin) / 2;
    return FormatText("(%s||','||%s)", TupleKey(quoted, columns, begin, middle).c_str(),
                      TupleKey(quoted, columns, middle, end).c_str());
}

std::string DistinctExpression(const std::vector<std::string>& quoted, const std::vector<size_t>& columns) {
    if (columns.size() == 1) return quoted[columns.front()];
    return TupleKey(quoted, columns, 0, columns.size());
}

// The ORDER BY list of the columns [0, end): each column's text, after the
// smallest value of its order column among all rows showing that text.
std::string OrderList(const std::vector<std::string>& quoted, const std::vector<std::string>& order_columns,
                      const std::string& table, size_t end) {
    std::string text;
    for (size_t i = 0; i < end; ++i) {
        if (i > 0) text += ',';
        if (i < order_columns.size() && !order_columns[i].empty()) {
            text += FormatText("(SELECT min(o.%s) FROM %s AS o WHERE o.%s IS %s.%s),", order_columns[i].c_str(),
                               table.c_str(), quoted[i].c_str(), table.c_str(), quoted[i].c_str());
        }
        text += quoted[i];
    }
    return text;
}

int64_t ReadCount(std::string_view text) {
    int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The grid column that takes the counts: a count column after the data columns,
// or a new one. Data columns the grid lacks are added as text columns.
int PrepareColumns(CQuickList& grid, const std::vector<std::string>& columns, UiLanguage language) {
    const int data_columns = static_cast<int>(columns.size());
    for (int i = grid.ColumnCount(); i < data_columns; ++i) {
        grid.AddColumn(-1, columns[static_cast<size_t>(i)], "", kAddedColumnWidth);
    }
    const char* caption = CountColumnCaption(language);
    int count_column = -1;
    // Only after the data columns: a result column may itself be called "Count".
    for (int i = data_columns; i < grid.ColumnCount() && count_column < 0; ++i) {
        const std::string& existing = grid.Column(i).caption;
        if (EqualsFolded(existing, kEnglishCount) || EqualsFolded(existing, kGermanCount)) count_column = i;
    }
    if (count_column < 0) {
        count_column = grid.AddColumn(-1, caption, "number", kCountColumnWidth, ColumnAlignment::Right);
    }
    grid.Column(count_column).caption = caption;
    grid.Column(0).alignment = ColumnAlignment::Left;
    grid.SetColumnFont(0, kBoldFont);
    return count_column;
}

// What the rows of a leaf hold in a column with exact values: their sum, the
// smallest and the largest.
struct ExactValues {
    CellNumber sum;
    CellNumber lowest;
    CellNumber highest;
};
// The exact values of each leaf, one entry per column with exact values.
using ExactLeaves = std::unordered_map<const CQuickListItem*, std::vector<ExactValues>>;

// The leaf statement's part that gives ExactValues: ",sum(x),min(x),max(x)" per column.
std::string ExactAggregates(const std::vector<size_t>& exact_columns, const GroupedSource& source) {
    std::string text;
    for (const size_t j : exact_columns) {
        const char* column = source.exact_columns[j].c_str();
        text += FormatText(",sum(%s),min(%s),max(%s)", column, column, column);
    }
    return text;
}

// Reads the level queries in step and writes the tree.
class CTreeFiller {
  public:
    CTreeFiller(CQuickList& grid, const std::vector<GroupLevel>& levels,
                std::vector<std::unique_ptr<CDBBasisclass::CRecordSet>>& rows, int count_column,
                size_t exact_columns, ExactLeaves& exact_leaves)
        : grid_(grid),
          levels_(levels),
          rows_(rows),
          count_column_(count_column),
          exact_columns_(exact_columns),
          exact_leaves_(exact_leaves) {}

    // Level `depth`, under `parent`, at most `limit` rows, whose parent stands for `parent_rows` rows.
    // Returns the result rows of the groups read.
    int64_t Fill(size_t depth, CQuickListItem* parent, int64_t limit, int64_t parent_rows) {
        CDBBasisclass::CRecordSet* rows = rows_[depth].get();
        const GroupLevel& level = levels_[depth];
        const bool leaf = depth + 1 == levels_.size();
        int64_t total = 0;
        for (int64_t read = 0; rows && (limit < 0 || read < limit); ++read) {
            if (rows->MoveNext() != CDBBasisclass::kOnRow) break;
            rows->GetFieldText(0, value_);
            const int64_t children = ReadCount(value_);
            rows->GetFieldText(1, value_);
            const int64_t row_count = ReadCount(value_);
            total += row_count;

            std::unique_ptr<CQuickListItem> created;
            CQuickListItem* item = parent;
            if (depth == 0) {
                created = grid_.NewItem(0, kTopGroupBackColour);
            } else if (row_count != parent_rows) {
                created = grid_.NewItem(0);
                RepeatParentCells(*parent, *created, level.first);
            }
            if (created) item = created.get();
            for (size_t column = level.first; column < level.end; ++column) {
                rows->GetFieldText(static_cast<int>(column - level.first) + 2, value_);
                WriteBold(*item, column, value_);
            }
            if (leaf) {
                // count(*) is never NULL; the empty text would stand for one.
                rows->GetFieldText(1, value_);
                item->SetText(static_cast<size_t>(count_column_), value_);
            }
            // Cells are written before appending, so that a sorted grid sorts by them.
            if (created) item = grid_.AppendItem(depth == 0 ? nullptr : parent, std::move(created));
            if (leaf && exact_columns_ > 0) ReadExactValues(*rows, 2 + level.end - level.first, *item);
            if (!leaf) Fill(depth + 1, item, children, row_count);
        }
        return total;
    }

  private:
    void ReadExactValues(CDBBasisclass::CRecordSet& rows, size_t first_field, const CQuickListItem& leaf) {
        std::vector<ExactValues>& values = exact_leaves_[&leaf];
        values.resize(exact_columns_);
        int field = static_cast<int>(first_field);
        for (ExactValues& exact : values) {
            for (CellNumber* number : {&exact.sum, &exact.lowest, &exact.highest}) {
                rows.GetFieldText(field++, value_);
                *number = ReadCellNumber(value_, "");
            }
        }
    }

    void WriteBold(CQuickListItem& item, size_t column, std::string_view text) {
        item.SetText(column, text);
        CellAttributes attributes = item.Attributes(column);
        attributes.font = kBoldFont;
        item.SetAttributes(column, attributes);
    }

    // A new child repeats its parent's cells before its own: the first as it
    // is, the others indented by two blanks.
    void RepeatParentCells(const CQuickListItem& parent, CQuickListItem& child, size_t count) {
        for (size_t column = 0; column < count; ++column) {
            const CellText text = parent.Text(column);
            if (column == 0) {
                WriteBold(child, column, text);
            } else {
                indented_.assign("  ");
                indented_.append(text);
                WriteBold(child, column, indented_);
            }
        }
    }

    CQuickList& grid_;
    const std::vector<GroupLevel>& levels_;
    std::vector<std::unique_ptr<CDBBasisclass::CRecordSet>>& rows_;
    int count_column_;
    size_t exact_columns_;
    ExactLeaves& exact_leaves_;
    std::string value_;
    std::string indented_;
};

// How a column's group cells are totalled.
struct TotalRule {
    ColumnKind kind = ColumnKind::Text;
    SummaryMode summary = SummaryMode::None;
    int ratio_first = -1;
    int ratio_second = -1;
    bool ratio_percent = false;
    std::string number_format;
    int exact_slot = -1;  // the column's entry in a leaf's ExactValues, -1 for none

    // Totalled as a number: a number column, or a text column showing formatted numbers.
    bool IsNumber() const { return IsNumberKind(kind) || !number_format.empty(); }
};

int ResolveColumn(const CQuickList& grid, const std::string& reference) {
    int index = -1;
    const auto [end, error] = std::from_chars(reference.data(), reference.data() + reference.size(), index);
    if (error == std::errc() && end == reference.data() + reference.size()) {
        return index >= 0 && index < grid.ColumnCount() ? index : -1;
    }
    return grid.FindColumnByCaption(reference);
}

std::vector<TotalRule> TotalRules(const CQuickList& grid, const std::vector<std::string>& number_formats) {
    std::vector<TotalRule> rules(static_cast<size_t>(grid.ColumnCount()));
    for (int j = 0; j < grid.ColumnCount(); ++j) {
        const QuickListColumn& column = grid.Column(j);
        TotalRule& rule = rules[static_cast<size_t>(j)];
        rule.kind = column.Kind();
        rule.summary = column.type.summary;
        if (rule.kind == ColumnKind::Ratio) {
            rule.ratio_first = ResolveColumn(grid, column.type.ratio_first);
            rule.ratio_second = ResolveColumn(grid, column.type.ratio_second);
            rule.ratio_percent = column.type.ratio_percent;
        }
        if (static_cast<size_t>(j) < number_formats.size())
            rule.number_format = number_formats[static_cast<size_t>(j)];
    }
    return rules;
}

// "%f", or "0" for zero, as the group rows of decimal columns show sums.
std::string DecimalText(long double value) {
    if (value == 0) return "0";
    return FormatText("%f", static_cast<double>(value));
}

// A sum in a whole-number column: exact while it is whole; a fraction (the
// pivot's values are rounded to cents) is kept rather than cut off.
std::string WholeColumnText(const CellNumber& number) {
    if (number.is_whole) return FormatText("%lld", static_cast<long long>(number.whole));
    if (number.value == std::trunc(number.value)) return FormatText("%.0f", number.value);
    std::string text = FormatText("%f", number.value);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

CellNumber FromValue(long double value) {
    CellNumber number;
    number.value = static_cast<double>(value);
    if (std::isfinite(number.value) && std::fabs(number.value) < 9007199254740992.0 &&
        number.value == std::trunc(number.value)) {
        number.is_whole = true;
        number.whole = static_cast<int64_t>(number.value);
    }
    return number;
}

// What the rows below an item hold in one column: the sum over every result
// row, how many rows, and the smallest and largest value.
struct ColumnTally {
    CNumberSum sum;
    int64_t rows = 0;
    CellNumber lowest;
    CellNumber highest;

    void Add(const ColumnTally& other) {
        if (other.rows == 0) return;
        if (rows == 0 || other.lowest.value < lowest.value) lowest = other.lowest;
        if (rows == 0 || other.highest.value > highest.value) highest = other.highest;
        sum.Add(other.sum.AsCellNumber());
        rows += other.rows;
    }
};

// The totals of one group, children first. A leaf stands for as many equal
// result rows as its count says, so each of its values counts that often:
// the totals are those a GROUP BY over the result rows gives.
class CTotals {
  public:
    // `exact_columns` are the grid columns whose leaves have ExactValues in `exact_leaves`.
    CTotals(const CQuickList& grid, const std::vector<std::string>& number_formats, int count_column,
            const std::vector<size_t>& exact_columns = {}, const ExactLeaves* exact_leaves = nullptr)
        : rules_(TotalRules(grid, number_formats)),
          needed_(rules_.size(), false),
          count_column_(count_column),
          exact_leaves_(exact_leaves) {
        for (size_t slot = 0; slot < exact_columns.size(); ++slot) {
            if (exact_columns[slot] < rules_.size()) rules_[exact_columns[slot]].exact_slot = static_cast<int>(slot);
        }
        // Only totalled columns and the sources of ratios are read.
        for (size_t j = 1; j < rules_.size(); ++j) {
            if (rules_[j].summary == SummaryMode::None) continue;
            needed_[j] = true;
            for (const int source : {rules_[j].ratio_first, rules_[j].ratio_second}) {
                if (source >= 0) needed_[static_cast<size_t>(source)] = true;
            }
        }
    }

    std::vector<ColumnTally> Of(CQuickListItem& item) {
        const size_t columns = rules_.size();
        std::vector<ColumnTally> tallies(columns);
        if (!item.HasChildren()) {
            const int64_t rows = LeafRows(item);
            for (size_t j = 1; j < columns; ++j) {
                if (needed_[j]) tallies[j] = LeafTally(item, j, rows);
            }
            return tallies;
        }
        for (const auto& child : item.Children()) {
            const std::vector<ColumnTally> child_tallies = Of(*child);
            for (size_t j = 1; j < columns; ++j) {
                if (needed_[j]) tallies[j].Add(child_tallies[j]);
            }
        }
        for (size_t j = 1; j < columns; ++j) {
            if (rules_[j].summary != SummaryMode::None) WriteTotal(item, j, tallies);
        }
        return tallies;
    }

  private:
    // The result rows a leaf stands for: its count, 1 without a count column.
    int64_t LeafRows(const CQuickListItem& item) const {
        if (count_column_ < 0) return 1;
        const CellNumber count = ReadCellNumber(item.Text(static_cast<size_t>(count_column_)), "");
        return count.is_whole && count.whole > 0 ? count.whole : 1;
    }

    ColumnTally LeafTally(const CQuickListItem& item, size_t j, int64_t rows) const {
        ColumnTally tally;
        if (const ExactValues* exact = Exact(item, j)) {
            tally.sum.Add(exact->sum);
            tally.lowest = exact->lowest;
            tally.highest = exact->highest;
            tally.rows = rows;
            return tally;
        }
        const CellNumber value = ReadCellNumber(item.Text(j), rules_[j].number_format);
        tally.lowest = value;
        tally.highest = value;
        tally.rows = rows;
        // The count column holds the rows themselves.
        const int64_t times = static_cast<int>(j) == count_column_ ? 1 : rows;
        CellNumber product = value;
        if (!value.is_whole || __builtin_mul_overflow(value.whole, times, &product.whole)) {
            product.is_whole = false;
        }
        product.value = value.value * static_cast<double>(times);
        tally.sum.Add(product);
        return tally;
    }

    // The exact values of a leaf's rows in column j, when the store has them.
    const ExactValues* Exact(const CQuickListItem& leaf, size_t j) const {
        if (!exact_leaves_ || rules_[j].exact_slot < 0) return nullptr;
        const auto found = exact_leaves_->find(&leaf);
        return found == exact_leaves_->end() ? nullptr : &found->second[static_cast<size_t>(rules_[j].exact_slot)];
    }

    void WriteTotal(CQuickListItem& item, size_t j, const std::vector<ColumnTally>& tallies) const {
        const TotalRule& rule = rules_[j];
        const ColumnTally& tally = tallies[j];
        const long double rows = tally.rows > 0 ? static_cast<long double>(tally.rows) : 1;
        std::string text;
        bool written = true;
        if (rule.IsNumber()) {
            CellNumber total = tally.sum.AsCellNumber();
            switch (rule.summary) {
                case SummaryMode::Average:
                    total = FromValue(tally.sum.Value() / rows);
                    break;
                case SummaryMode::Minimum:
                    total = tally.lowest;
                    break;
                case SummaryMode::Maximum:
                    total = tally.highest;
                    break;
                default:
                    break;
            }
            if (!rule.number_format.empty()) {
                text = FormatNumberText(total.is_whole ? static_cast<double>(total.whole) : total.value,
                                        rule.number_format);
            } else if (rule.kind == ColumnKind::Integer) {
                text = WholeColumnText(total);
            } else {
                text = DecimalText(total.is_whole ? total.whole : total.value);
            }
        } else if (rule.kind == ColumnKind::Ratio) {
            const bool known = rule.ratio_first >= 0 && rule.ratio_second >= 0;
            const long double divisor = known ? tallies[static_cast<size_t>(rule.ratio_second)].sum.Value() : 0;
            if (divisor == 0) {
                text = "-";
            } else {
                long double dividend = tallies[static_cast<size_t>(rule.ratio_first)].sum.Value();
                if (rule.ratio_percent) dividend *= 100;
                text = DecimalText(dividend / divisor);
            }
        } else if (rule.summary == SummaryMode::Average) {
            const bool percent = item.Children().front()->Text(j).find('%') != std::string_view::npos;
            text = FormatText(percent ? "%.2f %%" : "%.2f", static_cast<double>(tally.sum.Value() / rows));
        } else {
            // Other columns keep the text the filling left.
            written = false;
        }
        if (written) item.SetText(j, text);
        CellAttributes attributes = item.Attributes(j);
        attributes.first_image = kTotalImage;
        attributes.text_colour = kGroupTotalTextColour;
        item.SetAttributes(j, attributes);
    }

    std::vector<TotalRule> rules_;
    std::vector<bool> needed_;
    int count_column_;
    const ExactLeaves* exact_leaves_;
};

}  // namespace

const char* CountColumnCaption(UiLanguage language) {
    return ByLanguage(language, kEnglishCount, kGermanCount);
}

std::vector<GroupLevel> PlanGroupLevels(CDBSQLite::CDatabase& database, const std::string& table,
                                        const std::vector<std::string>& columns,
                                        const std::vector<std::string>& order_columns,
                                        const std::string& leaf_values) {
    std::vector<GroupLevel> levels;
    const size_t n = columns.size();
    if (n == 0) return levels;
    std::vector<std::string> quoted;
    quoted.reserve(n);
    for (const std::string& name : columns) quoted.push_back(QuoteSqlIdentifier(name));

    // One index over all columns serves every GROUP BY prefix and every test below.
    database.ExecSQL(FormatText("CREATE INDEX IF NOT EXISTS allColumns ON %s (%s)", table.c_str(),
                                NameList(quoted, 0, n).c_str()));
    // The smallest order value of a text is one index lookup.
    for (size_t i = 0; i < std::min(n, order_columns.size()); ++i) {
        if (order_columns[i].empty()) continue;
        database.ExecSQL(FormatText("CREATE INDEX IF NOT EXISTS orderValues%zu ON %s (%s,%s)", i, table.c_str(),
                                    quoted[i].c_str(), order_columns[i].c_str()));
    }

    GroupLevel current;
    current.counted.push_back(0);
    for (size_t i = 1; i < n; ++i) {
        const std::string group_by = NameList(quoted, 0, i);
        auto test = database.CreateRecordSet(
            FormatText("SELECT 1 FROM %s GROUP BY %s HAVING min(%s) <> max(%s) LIMIT 1", table.c_str(),
                       group_by.c_str(), quoted[i].c_str(), quoted[i].c_str()));
        const bool varies = test && test->MoveNext() == CDBBasisclass::kOnRow;
        test.reset();
        if (!varies) continue;
        // A "~" column never opens a level, and once 19 levels exist the deeper
        // ones are merged into the leaf; either way the level above counts it.
        if (IsAuxiliary(columns[i]) || levels.size() + 2 > kMaxLevelQueries) {
            current.counted.push_back(i);
            continue;
        }
        current.end = i;
        levels.push_back(std::move(current));
        current = GroupLevel{};
        current.first = i;
        current.counted.push_back(i);
    }
    current.end = n;
    levels.push_back(std::move(current));

    for (size_t d = 0; d < levels.size(); ++d) {
        GroupLevel& level = levels[d];
        const std::string shown = ShownList(quoted, level.first, level.end);
        const std::string group_by = NameList(quoted, 0, level.end);
        // Every level sorts by the same keys of its GROUP BY columns, so that
        // the children of each group follow in the same order as their parents.
        const std::string order_by = OrderList(quoted, order_columns, table, level.end);
        if (d + 1 < levels.size()) {
            level.sql = FormatText(
                "SELECT count(DISTINCT %s) childrenCount, count(*) allChildrenCount %s FROM %s GROUP BY %s "
                "ORDER BY %s",
                DistinctExpression(quoted, levels[d + 1].counted).c_str(), shown.c_str(), table.c_str(),
                group_by.c_str(), order_by.c_str());
        } else {
            level.sql = FormatText(
                "SELECT 1 childrenCount, count(*) allChildrenCount %s%s FROM %s GROUP BY %s ORDER BY %s",
                shown.c_str(), leaf_values.c_str(), table.c_str(), group_by.c_str(), order_by.c_str());
        }
    }
    return levels;
}

size_t BuildGroupedView(CQuickList& grid, CResultStore& store, UiLanguage language,
                        const std::vector<std::string>& number_formats) {
    GroupedSource source;
    source.database = store.Database();
    source.table = "tmp";
    source.columns = store.ColumnNames();
    source.number_formats = number_formats;
    for (size_t i = 0; i < source.columns.size(); ++i) {
        source.exact_columns.push_back(store.ExactColumn(i));
        source.order_columns.push_back(store.OrderColumn(i));
    }
    return BuildGroupedView(grid, source, language);
}

size_t BuildGroupedView(CQuickList& grid, const GroupedSource& source, UiLanguage language) {
    if (!grid.HasImageList()) grid.LoadImageList();
    grid.ClearItems();
    grid.ClearSelection();
    grid.SetCurrentRow(-1);
    if (!source.database || source.columns.empty()) return 0;
    const int count_column = PrepareColumns(grid, source.columns, language);

    // Columns with exact values: their leaves bring the sums, smallest and largest of those.
    std::vector<size_t> exact_columns;
    for (size_t j = 0; j < std::min(source.columns.size(), source.exact_columns.size()); ++j) {
        if (!source.exact_columns[j].empty()) exact_columns.push_back(j);
    }
    const std::vector<GroupLevel> levels = PlanGroupLevels(*source.database, source.table, source.columns,
                                                           source.order_columns,
                                                           ExactAggregates(exact_columns, source));
    std::vector<std::unique_ptr<CDBBasisclass::CRecordSet>> rows;
    rows.reserve(levels.size());
    for (const GroupLevel& level : levels) rows.push_back(source.database->CreateRecordSet(level.sql));

    ExactLeaves exact_leaves;
    CTreeFiller filler(grid, levels, rows, count_column, exact_columns.size(), exact_leaves);
    const int64_t result_rows = filler.Fill(0, nullptr, -1, 0);
    rows.clear();

    CTotals totals(grid, source.number_formats, count_column, exact_columns, &exact_leaves);
    for (const auto& item : grid.TopLevelItems()) {
        if (item->HasChildren()) totals.Of(*item);
    }
    return static_cast<size_t>(result_rows);
}

void ComputeGroupTotals(const CQuickList& grid, CQuickListItem& group,
                        const std::vector<std::string>& number_formats, int count_column) {
    CTotals(grid, number_formats, count_column).Of(group);
}

}  // namespace kavelo
