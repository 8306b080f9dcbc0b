#pragma once
// The SQL tab's text: the query in Kavelo's own notation or as the standard
// SQL that runs, shown as it is or as a string literal to paste into C, Visual
// Basic or Java source; and the word lists the SQL editor colours.
//
// Wrapping puts each line in a literal of its own: a quote in front, each line
// break replaced by the language's continuation, a quote at the end; the blank
// before each closing quote keeps the words of two lines apart.
//
//   SELECT A          C:             Java:             Visual Basic:
//   FROM T      ->    "SELECT A "    "SELECT A " +     "SELECT A " & _
//                     "FROM T"       "FROM T"          "FROM T"
//
// Characters the language cannot hold in a literal as they are are escaped: in
// C and Java a backslash and a double quote get a backslash, in Visual Basic a
// double quote is doubled; other control characters become an octal escape
// ("\001") in C and Java and a Chr() call in Visual Basic. Lines may end with
// CR LF (the statements Kavelo writes), LF or CR (a statement typed in the
// editor); each becomes one continuation with CR LF.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavelo {

enum class SqlTextKind { OwnNotation, StandardSql };
enum class SqlCodeWrapping { None, C, VisualBasic, Java };

struct SqlCodeView {
    SqlTextKind text = SqlTextKind::StandardSql;
    SqlCodeWrapping wrapping = SqlCodeWrapping::None;

    bool operator==(const SqlCodeView&) const = default;
};

// The view a ribbon command of the SQL tab selects ("cmdButtonSQLKavelo",
// "cmdButtonSQLstandardJAVA", ...), or nothing for another command.
std::optional<SqlCodeView> SqlCodeViewOfCommand(std::string_view command);

// `sql` as a string literal of the language; unchanged for None.
std::string WrapSqlCode(std::string_view sql, SqlCodeWrapping wrapping);

// The text the view shows: the own-notation text (as built, with CSELECT and
// the FROM mask) or the standard SQL, wrapped for the view's language.
std::string SqlCodeViewText(const SqlCodeView& view, std::string_view own_notation,
                            std::string_view standard_sql);

// The words the SQL editor shows as keywords, and as functions and constants,
// in the case they are listed in. Matching ignores case: use the Is... tests.
const std::vector<std::string_view>& SqlKeywords();
const std::vector<std::string_view>& SqlFunctionWords();
bool IsSqlKeyword(std::string_view word);
bool IsSqlFunctionWord(std::string_view word);

}  // namespace kavelo
