/*
 * Translates a portable statement into runnable SQL text. TranslateStatement keeps or reuses the
 * statement in the container, expands connection fields, and lets CStatementAnalysis tokenize it
 * into sub-statement slots: slot 1 is the whole statement, and each nested CSELECT gets a higher
 * slot whose marker stands in its parent's text. The container's graph then computes join lists
 * for each slot, OrderJoins orders the outer slot's joins, and AssembleSlot writes each slot's
 * select list, its FROM with joins, and its remaining clauses with filters added. The markers are
 * then replaced by the assembled slots, one slot after another.
 */
#include "query/statement_translation.h"

#include <algorithm>
#include <set>

#include "common/format.h"
#include "common/text.h"
#include "filters/column_filter.h"
#include "db/sql_tokens.h"
#include "model/sql_dialect.h"
#include "db/sql_text.h"

namespace kavelo {
namespace {

constexpr std::string_view kRequery = "~requery~";

// The placeholder written into a parent's text where sub-statement `slot` goes; slot 2 gives
// "~SubSelect:2~".
std::string Marker(int slot) { return FormatText("~SubSelect:%d~", slot); }

// These words end the select list or the FROM text and move a sub-statement into its rest part.
bool IsClauseWord(const std::string& word) {
    static const std::set<std::string> kWords{"WHERE", "GROUP", "HAVING", "ORDER", "LIMIT", "UNION", "FETCH"};
    return kWords.contains(word);
}

// Splits a portable statement into sub-statements and notes the tables each names.
class CStatementAnalysis {
public:
    explicit CStatementAnalysis(CWorkContainer& container) : container_(container) {}

    // Slot 1 is the whole statement, and the per-slot vectors are sized 2 so that index 1 exists
    // (index 0 is unused). Token returns the index of the last token it used, and the loop's ++i
    // moves past that token.
    void Run(std::string_view text) {
        container_.ResetSubStatements();
        container_.SetHighestSubStatement(1);
        own_from_.assign(2, {});
        opening_.assign(2, -1);
        phase_.assign(2, 0);
        tokens_ = TokenizeSql(text);
        for (size_t i = 0; i < tokens_.size(); ++i) i = Token(i);
    }

    // Text of a FROM clause a sub-statement brought itself, or empty.
    const std::string& OwnFrom(int slot) const { return own_from_.at(static_cast<size_t>(slot)); }

private:
    // Where a token goes depends on the current slot's phase: 0 means before FROM (the select
    // list), 1 means after FROM (the slot's own FROM text), and 2 means from the first clause word
    // on.
    std::string& Part() {
        SubStatement& statement = container_.SubStatementSlot(current_);
        switch (phase_[static_cast<size_t>(current_)]) {
            case 0: return statement.select_part;
            case 1: return own_from_[static_cast<size_t>(current_)];
            default: return statement.rest_part;
        }
    }

    // Tokens that bind to the left drop the space before them, and tokens that bind to the right
    // get no space after them. "T . C" becomes "T.C ", and "COUNT ( * )" becomes "COUNT (*) ",
    // whose " (" FinishStatement later tightens.
    void Append(const std::string& token) {
        std::string& part = Part();
        const bool joins_left = token == "." || token == ")" || token == "," || token.starts_with('<') ||
                                token.starts_with('=') || token.starts_with('>');
        if (joins_left && !part.empty() && part.back() == ' ') part.pop_back();
        part += token;
        const bool joins_right = token == "." || token == "(" || token == ";" || token == "[" || token == "]" ||
                                 token == "|";
        if (!joins_right) part += ' ';
    }

    const SqlToken* At(size_t i) const { return i < tokens_.size() ? &tokens_[i] : nullptr; }

    bool IsName(const SqlToken* token) const {
        return token && (token->kind == SqlToken::Kind::Word || token->kind == SqlToken::Kind::Quoted);
    }

    // This runs after the "(" was appended and depth_ was raised, so depth_ - 1 is the depth
    // outside that parenthesis; the ")" that returns to that depth ends the sub-statement. The
    // marker goes into the parent's current part before current_ switches to the new slot.
    void OpenSubStatement() {
        const int slot = container_.HighestSubStatement() + 1;
        container_.SetHighestSubStatement(slot);
        SubStatement& statement = container_.SubStatementSlot(slot);
        statement.parent = static_cast<uint16_t>(current_);
        statement.opening_depth = static_cast<uint16_t>(std::max(depth_ - 1, 0));
        own_from_.resize(static_cast<size_t>(slot) + 1);
        opening_.resize(static_cast<size_t>(slot) + 1);
        phase_.resize(static_cast<size_t>(slot) + 1);
        opening_[static_cast<size_t>(slot)] = depth_ - 1;
        Append(Marker(slot));
        current_ = slot;
    }

    // Each table is listed once per slot, in the order it was first seen.
    void Reference(uint16_t table) {
        if (verbatim_depth_ >= 0) return;  // a nested SELECT with its own FROM joins nothing here
        auto& tables = container_.SubStatementSlot(current_).referenced_tables;
        if (std::find(tables.begin(), tables.end(), table) == tables.end()) tables.push_back(table);
    }

    // Writes "table.column" (or "namespace.table.column") starting at token i,
    // with the names as the database knows them; returns the last token used.
    size_t QualifiedName(size_t i) {
        // The three-part form needs token i+3 to be "." and token i+4 to be a name or "*".
        // Otherwise tokens i to i+2 are read as table.column.
        const SqlToken* second = At(i + 2);
        const SqlToken* third = At(i + 4);
        uint16_t table = kNoTable;
        size_t column_index = i + 2;
        if (At(i + 3) && At(i + 3)->text == "." && IsName(second) && third &&
            (IsName(third) || third->text == "*")) {
            const uint16_t space = container_.FindNamespace(UnquoteSqlIdentifier(tokens_[i].text));
            const int found = space == kNoNamespace ? -1 : container_.FindTableInNamespace(space, UnquoteSqlIdentifier(second->text));
            // An unknown namespace or table returns i, so the caller writes the token as ordinary
            // text.
            if (found < 0) return i;
            table = static_cast<uint16_t>(found);
            Append(tokens_[i].text);
            Append(".");
            column_index = i + 4;
        } else {
            table = container_.FindTable("", UnquoteSqlIdentifier(tokens_[i].text));
            if (table == kNoTable) return i;
        }
        Reference(table);
        Append(container_.TableNameInSql(table, false));
        Append(".");
        const std::string& column_text = tokens_[column_index].text;
        // A "*" or a column the table lacks is written as typed. A known column gets its SQL name
        // in the connection's dialect.
        const uint16_t column = column_text == "*" ? kNoColumn
                                                   : container_.FindTableColumn(table, UnquoteSqlIdentifier(column_text), false);
        Append(column == kNoColumn ? column_text
                                   : NameInSql(container_.Column(table, column).SqlName(), container_.SqlDialect()));
        // The caller resumes after the column token, which skips the "." and the names consumed
        // here.
        return column_index;
    }

    size_t Token(size_t i) {
        const SqlToken& token = tokens_[i];
        const std::string upper = token.kind == SqlToken::Kind::Quoted ? token.text : FoldUpper(token.text);

        if (token.text == "(") {
            ++depth_;
            Append(token.text);
            // A nested plain SELECT brings its own FROM clause: copy it as it stands.
            const SqlToken* next = At(i + 1);
            // Verbatim copying starts only for a plain SELECT directly after "(" and only when not
            // already inside one; CSELECT is not matched here.
            if (verbatim_depth_ < 0 && next && FoldUpper(next->text) == "SELECT") verbatim_depth_ = depth_;
            return i;
        }
        if (token.text == ")") {
            --depth_;
            // Verbatim mode ends when the parenthesis that started it closes.
            if (verbatim_depth_ >= 0 && depth_ < verbatim_depth_) verbatim_depth_ = -1;
            // current_ returns to the parent before the ")" is appended, so the ")" lands in the
            // parent text right after the marker.
            if (current_ != 1 && verbatim_depth_ < 0 && depth_ == opening_[static_cast<size_t>(current_)]) {
                current_ = container_.SubStatementSlot(current_).parent;
            }
            Append(token.text);
            return i;
        }
        if (verbatim_depth_ < 0 && upper == "CSELECT") {
            // The first CSELECT of slot 1, while its select list is still empty, is the statement
            // itself; any later CSELECT opens a new slot.
            const bool whole_statement = current_ == 1 && container_.SubStatementSlot(1).select_part.empty();
            if (!whole_statement) OpenSubStatement();
            phase_[static_cast<size_t>(current_)] = 0;
            Append(upper);
            return i;
        }
        if (verbatim_depth_ < 0 && token.kind == SqlToken::Kind::Word) {
            int& phase = phase_[static_cast<size_t>(current_)];
            // FROM itself is not copied, because AssembleSlot writes " FROM "; the text after it
            // goes to the slot's own FROM text. The phase never moves back, so a FROM seen in
            // phase 2 is written into the rest part.
            if (phase < 2 && upper == "FROM") {
                phase = 1;
                return i;
            }
            if (phase < 2 && IsClauseWord(upper)) phase = 2;
        }
        // The alias after AS is copied unchanged: it is neither upper-cased nor looked up as a
        // table.
        if (upper == "AS" && At(i + 1)) {
            Append(upper);
            Append(tokens_[i + 1].text);  // the alias as written
            return i + 1;
        }
        // A name followed by "." may be table.column. If QualifiedName does not recognise it, the
        // token is written below, upper-cased unless it is quoted.
        if (IsName(&token) && At(i + 1) && At(i + 1)->text == "." && At(i + 2)) {
            const size_t last = QualifiedName(i);
            if (last != i) return last;
        }
        Append(upper);
        return i;
    }

    CWorkContainer& container_;
    std::vector<SqlToken> tokens_;
    // Holds the text of each slot's own FROM, indexed by slot number like opening_ and phase_.
    std::vector<std::string> own_from_;
    // Holds the depth outside each slot's opening parenthesis; slot 1 keeps -1.
    std::vector<int> opening_;
    std::vector<int> phase_;
    int current_ = 1;
    int depth_ = 0;
    // Holds the depth of the parenthesis that opened a plain nested SELECT, or -1 when outside
    // one.
    int verbatim_depth_ = -1;
};

// Main table first, then by position in the table tree; each table is placed
// once a relation connects it to a table placed before, and gets that relation.
void OrderJoins(const CWorkContainer& container, const JoinTree& tree, SubStatement& statement) {
    // The main table ranks 1, a table at tree row r ranks r + 2, and a table outside the tree
    // ranks table + 10000.
    const auto rank = [&](uint16_t table) -> long {
        if (table == tree.main_table) return 1;
        const int row = tree.RowOf(table);
        return row >= 0 ? row + 2L : table + 10000L;
    };
    std::vector<uint16_t> pending = statement.join_tables;
    std::vector<uint16_t> relations = statement.join_relations;
    std::stable_sort(pending.begin(), pending.end(), [&](uint16_t a, uint16_t b) { return rank(a) < rank(b); });
    // join_tables must not be empty: the lowest-ranked table starts the list, paired with relation
    // 0.
    std::vector<uint16_t> tables{pending.front()};
    std::vector<uint16_t> used{0};
    pending.erase(pending.begin());
    // Example: tables M (main), A (row 3) and B (row 0), with relations r1 between A and M and r2
    // between B and A, sort to M, B, A. B has no relation to a placed table yet, so A is placed
    // with r1, then B with r2, giving M, A, B with relations 0, r1, r2.
    while (!pending.empty()) {
        bool placed = false;
        for (auto table = pending.begin(); table != pending.end() && !placed; ++table) {
            for (const uint16_t relation : relations) {
                // Relation 0 and relations already used are skipped, so each relation places at
                // most one table.
                if (relation == 0 || std::find(used.begin(), used.end(), relation) != used.end()) continue;
                const RelationEntry& entry = container.Relation(relation);
                const uint16_t other = entry.from_table == *table ? entry.to_table
                                       : entry.to_table == *table ? entry.from_table
                                                                  : kNoTable;
                if (other == kNoTable || std::find(tables.begin(), tables.end(), other) == tables.end()) continue;
                tables.push_back(*table);
                used.push_back(relation);
                pending.erase(table);
                placed = true;
                break;
            }
        }
        if (!placed) {  // not connected: keep the rest in rank order
            for (const uint16_t table : pending) {
                tables.push_back(table);
                used.push_back(0);
            }
            pending.clear();
        }
    }
    statement.join_tables = std::move(tables);
    statement.join_relations = std::move(used);
}

// Puts `filters` into the rest part: before its first top-level GROUP BY,
// HAVING, ORDER BY or LIMIT, after " AND " when it has a WHERE clause.
std::string WithFilters(const std::string& rest, const std::string& filters) {
    // FindTopLevelWord's result is capped at rest.size(), so a word that is absent leaves clause
    // at the end of the text.
    size_t clause = rest.size();
    for (const char* word : {"GROUP BY", "HAVING", "ORDER BY", "LIMIT"}) {
        clause = std::min(clause, std::min(FindTopLevelWord(rest, word), rest.size()));
    }
    const bool has_where = FindTopLevelWord(rest.substr(0, clause), "WHERE") != std::string::npos;
    std::string head = rest.substr(0, clause);
    if (!head.empty() && head.back() != ' ') head += ' ';
    // Example: rest "WHERE A=1 ORDER BY B" with filters "X=2" gives "WHERE A=1 AND X=2 ORDER BY
    // B".
    return head + (has_where ? "AND " : "WHERE ") + filters + " " + rest.substr(clause);
}

std::string AssembleSlot(CWorkContainer& container, const CStatementAnalysis& analysis,
                         const TranslationRequest& request, int slot) {
    SubStatement& statement = container.SubStatementSlot(slot);
    std::string select = statement.select_part;
    // A ';' that ends the outer select list is blanked, so FROM and the later clauses do not
    // follow it.
    if (slot == 1) {
        const size_t last = select.find_last_not_of(' ');
        if (last != std::string::npos && select[last] == ';') select[last] = ' ';
    }
    std::string text = select + " FROM ";
    // A slot with its own FROM keeps it as written, and no joins or filters are added.
    if (!analysis.OwnFrom(slot).empty()) return text + analysis.OwnFrom(slot) + statement.rest_part;

    const int dialect = container.SqlDialect();
    std::vector<uint16_t> tables = statement.join_tables;
    std::vector<uint16_t> relations = statement.join_relations;
    // With no join list, slot 1 uses its first referenced table if it has one, and otherwise the
    // request's main table is used. If that is kNoTable, no table is written.
    if (tables.empty()) {
        const uint16_t only = slot == 1 && !statement.referenced_tables.empty() ? statement.referenced_tables.front()
                                                                                 : request.main_table;
        if (only != kNoTable) {
            tables = {only};
            relations = {0};
        }
    }
    std::string filters;
    if (!tables.empty()) {
        // For kDialectAccess, one "(" per table opens here, and a ")" follows the join text below.
        if (dialect == kDialectAccess) text += std::string(tables.size(), '(');
        const JoinClauseText clause = container.Graph().JoinClause(container, tables, relations, request.left_join);
        text += clause.text;
        filters = clause.filters;
    }
    text += dialect == kDialectAccess ? ") " : " ";
    // A nested statement is correlated with its enclosing row through the
    // relation that connects its first table to the enclosing tables.
    if (slot > 1 && !relations.empty() && relations.front() != 0 && !statement.join_tables.empty()) {
        const std::string correlation = container.Graph().RelationCondition(container, relations.front(), false);
        filters = filters.empty() ? correlation : correlation + " AND " + filters;
    }
    if (filters.empty()) return text + statement.rest_part;
    return text + WithFilters(statement.rest_part, filters);
}

}  // namespace

std::string TranslateStatement(CWorkContainer& container, const TranslationRequest& request) {
    std::string& kept = container.KeptStatement();
    // A "~requery~" request leaves the kept statement unchanged and translates it again. Any other
    // statement replaces it, with a trailing blank added.
    if (!std::string_view(request.statement).starts_with(kRequery)) kept = request.statement + " ";
    const std::string working = container.Fields().ExpandConnectionFields(kept);

    CStatementAnalysis analysis(container);
    analysis.Run(working);
    const int highest = container.HighestSubStatement();
    for (int slot = 1; slot <= highest; ++slot) {
        // Slots that bring their own FROM are not joined, so their table lists are emptied before
        // the join lists are computed.
        if (!analysis.OwnFrom(slot).empty()) container.SubStatementSlot(slot).referenced_tables.clear();
    }
    const JoinTree tree{request.main_table, request.table_tree, request.chosen_rows};
    container.Graph().ComputeSubStatementPaths(container, tree);
    container.Graph().ComputeJoinLists(container);
    SubStatement& outer = container.SubStatementSlot(1);
    // Only the outer slot's joins are reordered, and only when it has some, as OrderJoins
    // requires.
    if (!outer.join_tables.empty()) OrderJoins(container, tree, outer);

    std::string text = Marker(1);
    // Ascending order works because a sub-statement's marker sits in its parent's text and every
    // parent has a lower slot number than its children, so each marker is already present when its
    // slot is replaced.
    for (int slot = 1; slot <= highest; ++slot) {
        text = ReplaceAll(text, Marker(slot), AssembleSlot(container, analysis, request, slot));
    }
    ExpandYearToken(text, container.SqlDialect());
    // A trailing line end is cut by two characters, the length of a CR LF pair; a text shorter
    // than two characters becomes empty.
    if (text.ends_with('\n')) text.resize(text.size() >= 2 ? text.size() - 2 : 0);
    return text;
}

}  // namespace kavelo
