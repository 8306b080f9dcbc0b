#pragma once
// Field macros and text replacements read from the "ConnectionFields" folder.
//
// An administrator extends the SQL that queries produce without changing the
// program: text files in the folder define text replacements, which rewrite
// words of every statement, and field macros, named fragments with parameters
// that a statement calls like a function and that expand into a correlated
// sub-select. The work container loads the files at every session start and
// expands every statement before it analyses it.
//
//   CConnectionFields macros;
//   macros.LoadConnectionFieldFiles(ProgramFolder() / "ConnectionFields");
//   std::string sql = macros.ExpandConnectionFields(statement);
//
// File format. Every line is upper-cased when read (ä ö ü too), so macro
// names, SQL and replacement texts are stored in upper case, and a call must
// be written in upper case. Empty lines are skipped, leading blanks and tabs
// ignored, lines beginning "--" are comments.
//
//   REPLACE: search WITH: replacement   one text replacement; the lines that
//                                       follow, up to the next FIELDNAME:, are
//                                       further "search WITH: replacement" lines
//   FIELDNAME: name                     starts a field macro
//   PARAM: name name ...                its parameter names (blank, ";" or tab between)
//   any other line                      a line of the macro's definition
//
// In a definition line every parameter name (a whole word, not right after a
// point, where it would be a column) becomes "PARAM:" and its position, so the
// stored definition speaks of PARAM:0, PARAM:1 ...; ";" becomes " ; ".
//
// Definition grammar. The definition is a sequence of parts, each starting with
// a keyword written at the outer level (not inside parentheses, apostrophes or
// an SQL CASE ... END, so SQL's own THEN and ELSE stay SQL):
//
//   RETURN: expression FROM ...   what the macro returns, with its FROM clause
//                                 (it may bring a WHERE of its own); when several
//                                 RETURN: parts apply, the last one counts
//   KRIT: criterion               one condition of the WHERE part; the conditions
//                                 are joined by " AND " (one holding " OR " is put
//                                 in parentheses)
//   IF condition THEN parts [ELSE parts] ;
//                                 a choice made when the macro expands, from the
//                                 arguments of the call; every IF ends with its own ";"
//                                 and may contain further IFs
//
// A call NAME(arg0; arg1; ...) expands to "(SELECT " return " WHERE " criteria ")",
// without " WHERE " when no criterion applies (" AND " when the RETURN: text has
// a WHERE already), and to "NULL" when no RETURN: applies. PARAM:n stands for
// argument n as written in the call (trimmed); an argument not given is empty.
//
// Criteria. A criterion that ends with PARAM:n compares with argument n: an
// argument holding "=", "<" or ">" (outside quotes), or the word IN, BETWEEN,
// LIKE or IS, is taken as written; otherwise one beginning with a double quote
// becomes "IN (" argument ")" and any other "= " argument. An empty argument
// leaves the criterion out, so trailing parameters are optional. A criterion
// that does not end with PARAM:n, or whose text before it already ends in a
// comparison (=, <, >, IN, LIKE, BETWEEN, AND, IS, NOT), is taken as written.
//
//   FIELDNAME: ANZAHLBESTELLUNGEN
//   PARAM: KUNDE JAHR
//   RETURN: COUNT(*) FROM BESTELLUNGEN
//   KRIT: BESTELLUNGEN.KUNDENNR KUNDE
//   KRIT: CAST(STRFTIME('%Y', BESTELLUNGEN.BESTELLDATUM) AS INTEGER) JAHR
//
//   ANZAHLBESTELLUNGEN(KUNDEN.KUNDENNR; 2021)
//     -> (SELECT COUNT(*) FROM BESTELLUNGEN WHERE BESTELLUNGEN.KUNDENNR = KUNDEN.KUNDENNR
//         AND CAST(STRFTIME('%Y', BESTELLUNGEN.BESTELLDATUM) AS INTEGER) = 2021)
//   ANZAHLBESTELLUNGEN(KUNDEN.KUNDENNR; >= 2020)     ... AS INTEGER) >= 2020)
//   ANZAHLBESTELLUNGEN(KUNDEN.KUNDENNR; IN (2020, 2021))  ... AS INTEGER) IN (2020, 2021))
//   ANZAHLBESTELLUNGEN(KUNDEN.KUNDENNR)               all years: the second criterion is left out
//
// Conditions of IF: "IF PARAM:n THEN" holds when argument n is not empty;
// "IF a = b THEN" and "IF a <> b THEN" compare two texts (PARAM:n or written
// words; enclosing quotes dropped; upper-case folded).
//
//   IF PARAM:2 = UMSATZ THEN RETURN: SUM(...) FROM ... ELSE RETURN: COUNT(*) FROM ... ;
//
// A definition without any RETURN:, KRIT: or IF is a plain text macro: the call
// becomes the definition with PARAM:n replaced, e.g. "(PARAM:0 / 1.19)".
//
// The text a call expands to is searched for calls of every macro in turn. A
// macro may call others, but not one whose call is being expanded already,
// itself or through others: such a call is recursion, stays as written and is
// reported. Arguments, the length the statement may grow to and the work of
// one statement are bounded (see model/field_expansion.h); a call beyond a
// bound stays as written and is reported.
//
// A limit reached while reading is reported once for each file.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kavelo {

// A named, parameterised fragment of SQL (texts upper case).
struct ConnectionField {
    std::string name;
    std::vector<std::string> parameters;  // the names, as declared by the PARAM: line
    std::string definition;               // the lines joined by blanks, parameters as PARAM:n
};

// A text replacement applied to every statement (texts upper case).
struct ConnectionReplace {
    std::string search;
    std::string replacement;
};

class CConnectionFields {
public:
    // The limits of one session; the warnings for lines beyond them are behaviour.
    static constexpr size_t kMaxReplaces = 49;
    static constexpr size_t kMaxFields = 100;
    // Characters of a macro's name; a macro with a longer name is ignored with a warning.
    static constexpr size_t kMaxNameLength = 39;
    // Arguments of one call; further ones are ignored with a warning.
    static constexpr size_t kMaxArguments = 15;
    // Characters of one argument; a call with a longer one is not expanded.
    static constexpr size_t kMaxArgumentLength = 499;
    // Characters by which the expansions and replacements may lengthen a statement.
    static constexpr size_t kMaxWorkingText = 50'000;
    // Characters the expansions of one statement may read (argument lists,
    // definitions) and write, in all.
    static constexpr size_t kMaxExpansionWork = 1'000'000;

    // Empties all macros and replacements, then reads every "*.txt" file of
    // `folder` (the program folder's "ConnectionFields"). A missing or empty
    // folder leaves the session without either.
    void LoadConnectionFieldFiles(const std::filesystem::path& folder);
    void Clear();

    // Reads the content of one field file (bytes as on disk: UTF-8 or
    // Windows-1252) after what is read already.
    void ReadFileText(std::string_view bytes);

    // Every macro call in `statement` expanded (macros in the order read, the
    // last call of each first), then every replacement applied in the order read.
    std::string ExpandConnectionFields(std::string statement) const;

    const std::vector<ConnectionField>& Fields() const { return fields_; }
    const std::vector<ConnectionReplace>& Replaces() const { return replaces_; }
    // -1 when there is none.
    int LastFieldIndex() const { return static_cast<int>(fields_.size()) - 1; }

private:
    struct FileReading;

    void ReadFile(const std::filesystem::path& file);
    void ReadLine(std::string_view line, FileReading& reading);

    std::vector<ConnectionField> fields_;
    std::vector<ConnectionReplace> replaces_;
};

}  // namespace kavelo
