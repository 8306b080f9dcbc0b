/*
 * Turns a query tree, a filter tree and a main-table tag into the text of a query file, and reads
 * such text back. Saving runs QueryFilePath, then SaveQueryFile, which writes QueryFileText
 * through an atomic file. Loading runs LoadQueryFile, then ReadQueryFileText, which parses the XML
 * root and hands each top-level ROW to CQueryFileRowReader, choosing the tree by the row's
 * identifier. The trees are cleared only after the XML is known to be whole. The reader adds every
 * row it leaves out to the shared result, and all user-facing text is picked per call from English
 * and German pairs.
 */
#include "saved/query_file.h"

#include <sstream>
#include <system_error>

#include "common/atomic_file.h"
#include "common/format.h"
#include "common/text.h"
#include "common/user_prompt.h"
#include "query/query_tree_ids.h"
#include "saved/xml_grid_writer.h"
#include "saved/xml_grid_reader.h"
#include "saved/xml_reader.h"

namespace kavelo {
namespace {

namespace fs = std::filesystem;

// Each message is an English and German pair picked by ByLanguage; FormatText fills the %s places
// with the name or path, and in the write-failure pair then with the error text.
constexpr const char* kSaveCaptionEn = "Save query";
constexpr const char* kSaveCaptionDe = "Anfrage speichern";
constexpr const char* kBadNameEn =
    "The name \"%s\" cannot be used for a query: it contains \"/\".\r\n\r\nPlease choose a name without "
    "\"/\".";
constexpr const char* kBadNameDe =
    "Der Name \"%s\" kann nicht für eine Anfrage verwendet werden: Er enthält \"/\".\r\n\r\n"
    "Bitte wählen Sie einen Namen ohne \"/\".";
constexpr const char* kNoFolderEn = "The query cannot be saved: the folder \"%s\" does not exist.";
constexpr const char* kNoFolderDe =
    "Die Anfrage kann nicht gespeichert werden: Das Verzeichnis \"%s\" existiert nicht.";
constexpr const char* kWriteFailedEn =
    "The query could not be saved as \"%s\":\r\n%s\r\n\r\nAn earlier file of that name is unchanged.";
constexpr const char* kWriteFailedDe =
    "Die Anfrage konnte nicht als \"%s\" gespeichert werden:\r\n%s\r\n\r\n"
    "Eine frühere Datei dieses Namens ist unverändert.";

constexpr const char* kOpenCaptionEn = "Open query";
constexpr const char* kOpenCaptionDe = "Anfrage öffnen";
constexpr const char* kUnreadableEn = "The query file \"%s\" could not be read: it is missing or no query file.";
constexpr const char* kUnreadableDe =
    "Die Anfragedatei \"%s\" konnte nicht gelesen werden: Sie fehlt oder ist keine Anfragedatei.";
constexpr const char* kDamagedEn =
    "The query file \"%s\" is damaged: it ends before the query does (an interrupted copy or a full disk?)."
    "\r\n\r\nThe query was not opened.";
constexpr const char* kDamagedDe =
    "Die Anfragedatei \"%s\" ist beschädigt: Sie endet vor dem Ende der Anfrage (abgebrochenes Kopieren oder "
    "volle Festplatte?).\r\n\r\nDie Anfrage wurde nicht geöffnet.";

// The unsuffixed element marks an ad hoc query; QueryFileText writes one of these and
// ReadQueryFileText accepts either.
constexpr std::string_view kMainTable = "maintable";
constexpr std::string_view kMainTableSub = "maintableSub";

// The highest identifier a criterion group may have; groups are numbered from 201.
constexpr int kLastGroupIdentifier = 299;

// Routes a top-level row to the filter tree when its identifier is kFilteredColumnsNode or lies
// from kFirstCriterionGroup up to 299 inclusive; 299 is accepted as a group and every higher
// identifier falls outside the group range.
bool IsFilterNode(int identifier) {
    return identifier == kFilteredColumnsNode ||
           (identifier >= kFirstCriterionGroup && identifier <= kLastGroupIdentifier);
}

// Gives nothing when the row has no id attribute or ParseXmlNumber rejects its text, and such a
// row cannot be placed in either tree.
std::optional<int> RowIdentifier(const XmlElement& row) {
    const std::string* id = row.Attribute("id");
    return id ? ParseXmlNumber(*id) : std::nullopt;
}

// Counts the element itself if it is a ROW, plus every ROW below it at any depth, including rows
// inside CHILDREN; a dropped row with two nested rows counts 3.
int CountRows(const XmlElement& element) {
    int count = element.Is("ROW") ? 1 : 0;
    for (const auto& child : element.children) count += CountRows(child);
    return count;
}

// Builds tree items from ROW elements recursively and adds each dropped row to the shared result's
// skipped_rows; it holds a reference, so the result must outlive the reader.
class CQueryFileRowReader {
public:
    explicit CQueryFileRowReader(QueryFileLoadResult& result) : result_(result) {}

    void AddRow(CQuickList& tree, CQuickListItem* parent, const XmlElement& row, int depth) {
        const std::optional<int> identifier = RowIdentifier(row);
        // A row without a usable id, or deeper than kMaxQueryRowDepth, is dropped with its whole
        // subtree. Top-level rows have depth 0, so a row at depth 64 is kept and one at depth 65
        // is counted with all its descendants.
        if (!identifier || depth > kMaxQueryRowDepth) {
            result_.skipped_rows += CountRows(row);
            return;
        }
        // Cells first: a sorted tree places the item by its text.
        std::unique_ptr<CQuickListItem> item = tree.NewItem(*identifier);
        // FIELD children fill cells 0, 1, 2 in document order and any name attribute is ignored;
        // non-FIELD children between them do not advance the column.
        size_t column = 0;
        for (const XmlElement& child : row.children) {
            if (child.Is("FIELD")) ReadXmlCell(item->Cell(column++), child);
        }
        // The returned pointer becomes the parent for the nested rows, so children are appended
        // only once their parent is in the tree.
        CQuickListItem* added = tree.AppendItem(parent, std::move(item));
        // Nested rows are taken both directly under the ROW and from inside a CHILDREN element;
        // every other child is ignored here.
        for (const XmlElement& child : row.children) {
            if (child.Is("ROW")) {
                AddRow(tree, added, child, depth + 1);
            } else if (child.Is("CHILDREN")) {
                for (const XmlElement& grandchild : child.children) {
                    if (grandchild.Is("ROW")) AddRow(tree, added, grandchild, depth + 1);
                }
            }
        }
    }

private:
    QueryFileLoadResult& result_;
};

}  // namespace

// An empty name returns nothing without a message, while a name holding '/' or a NUL shows a
// warning first.
std::optional<fs::path> QueryFilePath(const fs::path& folder, std::string_view name, UiLanguage language) {
    if (name.empty()) return std::nullopt;
    if (name.find('/') != std::string_view::npos || name.find('\0') != std::string_view::npos) {
        // The name is shown only up to its first NUL because it is passed on as a C string: "a/b"
        // followed by a NUL and "c" appears as a/b.
        const std::string shown(name.substr(0, name.find('\0')));
        Prompt().Warning(FormatText(ByLanguage(language, kBadNameEn, kBadNameDe), shown.c_str()),
                         ByLanguage(language, kSaveCaptionEn, kSaveCaptionDe));
        return std::nullopt;
    }
    return folder / (std::string(name) + std::string(kQueryFileExtension));
}

std::string QueryFileText(const CQuickList& query_tree, const CQuickList& filter_tree,
                          const MainTableTag& main_table) {
    // ad_hoc selects <maintable>, otherwise <maintableSub>; the table name is XML-escaped so
    // characters such as & or < cannot break the markup.
    const std::string_view element = main_table.ad_hoc ? kMainTable : kMainTableSub;
    XmlGridOptions options;
    // The head is written with control_hash set for StampXmlControlHash, which runs only after the
    // tail, over the complete text.
    options.control_hash = true;
    options.extra_line = "<" + std::string(element) + ">" + EscapeXmlText(main_table.table) + "</" +
                         std::string(element) + ">";
    std::ostringstream out;
    WriteXmlGridHead(out, options);
    // Query rows are written before filter rows, but the reader does not depend on this order
    // because it routes each top-level row by its identifier.
    WriteXmlGridRows(out, query_tree, true);
    WriteXmlGridRows(out, filter_tree, true);
    WriteXmlGridTail(out);
    std::string text = std::move(out).str();
    // Stamping comes last, so any change made to the text after this call would not be covered by
    // the hash.
    StampXmlControlHash(text, kQueryFileControlText);
    return text;
}

bool SaveQueryFile(const fs::path& path, const CQuickList& query_tree, const CQuickList& filter_tree,
                   const MainTableTag& main_table, UiLanguage language) {
    const char* caption = ByLanguage(language, kSaveCaptionEn, kSaveCaptionDe);
    // A bare file name has no parent path, so the current directory is checked instead.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::error_code ignored;
    // An error during the check counts as a missing folder; the check lets the message name the
    // folder instead of a general write error.
    if (!fs::is_directory(folder, ignored)) {
        Prompt().Warning(FormatText(ByLanguage(language, kNoFolderEn, kNoFolderDe), folder.c_str()), caption);
        return false;
    }
    // Written whole beside the file and renamed over it: a failed save leaves the previous file as it was.
    CAtomicFile file(path);
    // The text is streamed only when Open succeeds; Commit is called in either case, and its
    // result alone decides success.
    if (file.Open()) file.Stream() << QueryFileText(query_tree, filter_tree, main_table);
    if (!file.Commit()) {
        Prompt().Warning(
            FormatText(ByLanguage(language, kWriteFailedEn, kWriteFailedDe), path.c_str(), file.Error().c_str()),
            caption);
        return false;
    }
    return true;
}

QueryFileLoadResult ReadQueryFileText(std::string_view bytes, CQuickList& query_tree,
                                      CQuickList& filter_tree) {
    // Starts as Unreadable, so a missing root returns that status with both trees untouched.
    QueryFileLoadResult result;
    const XmlReadResult xml = ReadXmlRoot(bytes);
    if (!xml.found_root) return result;
    // What remains of a cut file is another query: without its filters, or
    // with only some of its columns.
    if (!xml.complete) {
        // A root that is found but never closed gives Damaged before anything is cleared, so the
        // current query stays as it was.
        result.status = QueryFileStatus::Damaged;
        return result;
    }
    result.status = QueryFileStatus::Loaded;
    // Both trees are cleared only here, after the XML is known to be complete.
    query_tree.ClearItems();
    filter_tree.ClearItems();
    CQueryFileRowReader reader(result);
    for (const XmlElement& element : xml.root.children) {
        if (element.Is("ROW")) {
            const std::optional<int> identifier = RowIdentifier(element);
            // Only top-level rows are routed: children follow their parent into the same tree
            // whatever their own identifiers. A row without a usable id goes toward the query
            // tree, where AddRow drops and counts it.
            const bool filter = identifier && IsFilterNode(*identifier);
            reader.AddRow(filter ? filter_tree : query_tree, nullptr, element, 0);
        } else if (element.Is(kMainTable) || element.Is(kMainTableSub)) {
            // A later main-table element overwrites an earlier one; the stored element name is the
            // constant, not the spelling found in the file.
            result.main_table_element = element.Is(kMainTable) ? kMainTable : kMainTableSub;
            result.main_table = element.text;
        }
        // Other elements belong to no part of the query.
    }
    return result;
}

// Loaded gives an empty text and caption; Unreadable and Damaged format the path into their text
// under the Open caption.
QueryFileMessage QueryFileLoadMessage(QueryFileStatus status, const fs::path& path, UiLanguage language) {
    const char* text = nullptr;
    switch (status) {
        case QueryFileStatus::Loaded:
            return {};
        case QueryFileStatus::Unreadable:
            text = ByLanguage(language, kUnreadableEn, kUnreadableDe);
            break;
        case QueryFileStatus::Damaged:
            text = ByLanguage(language, kDamagedEn, kDamagedDe);
            break;
    }
    return {FormatText(text, path.c_str()), ByLanguage(language, kOpenCaptionEn, kOpenCaptionDe)};
}

// A file that cannot be opened or read returns the default result, Unreadable, and leaves the
// trees untouched.
QueryFileLoadResult LoadQueryFile(const fs::path& path, CQuickList& query_tree, CQuickList& filter_tree) {
    const std::optional<std::string> bytes = ReadFileBytes(path);
    if (!bytes) return {};
    return ReadQueryFileText(*bytes, query_tree, filter_tree);
}

}  // namespace kavelo
