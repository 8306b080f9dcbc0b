#pragma once
// Saved query files (".kavelo"): the query tree, the filter tree and the main
// table of a query, as XML with a control hash.
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <ROOT controllHash="3F2A...">           16 upper-case hexadecimal digits
//     <maintableSub>Orders</maintableSub>   <maintable> when the query is ad hoc
//     <row id="90"> ... </row>              the query tree's rows (xml_grid_writer.h)
//     <row id="400"> ... </row>
//     <row id="100"> ... </row>             then the filter tree's node rows with
//     <row id="201"> ... </row>             their filter rows (150) as children
//   </ROOT>
//
// Files of the Windows program hold no filter rows; they load with an empty
// filter tree, and may hold Windows-1252 bytes, which are read as such.
//
// Saving writes the whole file beside the target under a temporary name and
// renames it over the target only when it is complete, so a failed save (no
// such folder, a full disk) leaves the previous file as it was.
//
//   auto path = QueryFilePath(folder, name, language);
//   if (path && SaveQueryFile(*path, query_tree, filter_tree, {ad_hoc, table}, language)) ...
//
//   QueryFileLoadResult loaded = LoadQueryFile(path, query_tree, filter_tree);
//   if (!loaded.Loaded()) show QueryFileLoadMessage(loaded.status, path, language)
//   else if (!loaded.main_table_element.empty()) ... select loaded.main_table

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/ui_language.h"
#include "results/quick_list.h"

namespace kavelo {

inline constexpr std::string_view kQueryFileExtension = ".kavelo";
// Appended to the file's digest before the control hash is taken.
inline constexpr std::string_view kQueryFileControlText = "-savedBy.qorvandu42";

// The main table line of a query file.
struct MainTableTag {
    bool ad_hoc = false;  // <maintable> when set, <maintableSub> when clear
    std::string table;
};

// What loading a query file came to.
enum class QueryFileStatus {
    Loaded,      // both trees were emptied and hold the file's rows
    Unreadable,  // missing, unreadable, or no query file (no ROOT element)
    Damaged,     // cut short (an interrupted copy, a full disk): its ROOT is never closed
};

struct QueryFileLoadResult {
    // Only a loaded file touches the trees: an unreadable or damaged one
    // leaves the current query as it was, rather than part of another.
    QueryFileStatus status = QueryFileStatus::Unreadable;
    // Rows left out: no usable id attribute, or nested deeper than kMaxQueryRowDepth.
    int skipped_rows = 0;
    // "maintable" or "maintableSub" (whatever its case in the file), and its
    // text; empty when the file names no main table. The last one counts.
    std::string main_table_element;
    std::string main_table;

    bool Loaded() const { return status == QueryFileStatus::Loaded; }
    bool IsAdHoc() const { return main_table_element == "maintable"; }
};

// Child rows deeper than this below a top-level row are left out when reading.
inline constexpr int kMaxQueryRowDepth = 64;

// The path of the query `name` in `folder`: folder/name.kavelo. A name that
// cannot be a file name (empty, ".", "..", or holding "/") is refused with a
// message, and nothing is returned.
std::optional<std::filesystem::path> QueryFilePath(const std::filesystem::path& folder, std::string_view name,
                                                   UiLanguage language);

// Writes the file; an existing file of that name is replaced. Failures are
// reported to the user in `language` and give false.
bool SaveQueryFile(const std::filesystem::path& path, const CQuickList& query_tree,
                   const CQuickList& filter_tree, const MainTableTag& main_table, UiLanguage language);

// The message for a file that did not load ("the file is damaged" ...), and
// its caption, in `language`; empty for a loaded file.
struct QueryFileMessage {
    std::string text;
    std::string caption;
};
QueryFileMessage QueryFileLoadMessage(QueryFileStatus status, const std::filesystem::path& path,
                                      UiLanguage language);

// Reads the file into the two trees. A top-level row with identifier 100 or
// 201-299 (the filtered-columns node and the criterion groups) goes into the
// filter tree with its children, every other row into the query tree. The
// fields of a row fill its cells in order (0, 1, ...), with the back colour
// and images they carry. Shows no message: the result says what happened.
QueryFileLoadResult LoadQueryFile(const std::filesystem::path& path, CQuickList& query_tree,
                                  CQuickList& filter_tree);

// The file's bytes, control hash included, as SaveQueryFile writes them.
std::string QueryFileText(const CQuickList& query_tree, const CQuickList& filter_tree,
                          const MainTableTag& main_table);

// LoadQueryFile on bytes already read.
QueryFileLoadResult ReadQueryFileText(std::string_view bytes, CQuickList& query_tree,
                                      CQuickList& filter_tree);

}  // namespace kavelo
