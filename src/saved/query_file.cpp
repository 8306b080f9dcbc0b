#include "saved/query_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <sstream>
#include <system_error>

#include "common/format.h"
#include "common/text.h"
#include "common/user_prompt.h"
#include "query/query_tree_ids.h"
#include "saved/xml_grid_writer.h"
#include "saved/xml_reader.h"

namespace kavelo {
namespace {

namespace fs = std::filesystem;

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

constexpr std::string_view kMainTable = "maintable";
constexpr std::string_view kMainTableSub = "maintableSub";

// The highest identifier a criterion group may have; groups are numbered from 201.
constexpr int kLastGroupIdentifier = 299;

bool IsFilterNode(int identifier) {
    return identifier == kFilteredColumnsNode ||
           (identifier >= kFirstCriterionGroup && identifier <= kLastGroupIdentifier);
}

std::optional<int> ParseInt(std::string_view text) {
    text = Trim(text);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<int> RowIdentifier(const XmlElement& row) {
    const std::string* id = row.Attribute("id");
    return id ? ParseInt(*id) : std::nullopt;
}

int CountRows(const XmlElement& element) {
    int count = element.Is("ROW") ? 1 : 0;
    for (const auto& child : element.children) count += CountRows(child);
    return count;
}

void ReadCell(QuickListCell& cell, const XmlElement& field) {
    cell.text = field.text;
    cell.has_text = true;
    if (const std::string* colour = field.Attribute("backcolor")) {
        if (const auto value = ParseInt(*colour)) cell.back_colour = *value;
    }
    if (const std::string* images = field.Attribute("images")) {
        const std::string_view both = *images;
        const size_t semicolon = both.find(';');
        if (semicolon != std::string_view::npos) {
            const auto first = ParseInt(both.substr(0, semicolon));
            const auto second = ParseInt(both.substr(semicolon + 1));
            if (first && second) {
                cell.first_image = *first;
                cell.second_image = *second;
            }
        }
    }
}

class CQueryFileRowReader {
public:
    explicit CQueryFileRowReader(QueryFileLoadResult& result) : result_(result) {}

    void AddRow(CQuickList& tree, CQuickListItem* parent, const XmlElement& row, int depth) {
        const std::optional<int> identifier = RowIdentifier(row);
        if (!identifier || depth > kMaxQueryRowDepth) {
            result_.skipped_rows += CountRows(row);
            return;
        }
        // Cells first: a sorted tree places the item by its text.
        std::unique_ptr<CQuickListItem> item = tree.NewItem(*identifier);
        size_t column = 0;
        for (const XmlElement& child : row.children) {
            if (child.Is("FIELD")) ReadCell(item->Cell(column++), child);
        }
        CQuickListItem* added = tree.AppendItem(parent, std::move(item));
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

// The file's bytes, or nothing when it cannot be read (missing, a folder, an I/O error).
std::optional<std::string> ReadWholeFile(const fs::path& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    std::string chunk(1 << 16, '\0');
    bool failed = false;
    while (true) {
        const ssize_t n = read(fd, chunk.data(), chunk.size());
        if (n > 0) {
            bytes.append(chunk.data(), static_cast<size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            failed = true;
            break;
        }
    }
    close(fd);
    if (failed) return std::nullopt;
    return bytes;
}

std::string SystemErrorText(int error) { return std::generic_category().message(error); }

// Writes `bytes` to a new file in the target's folder, then renames it over the
// target: the target is replaced whole or not at all. Returns the error text.
std::optional<std::string> ReplaceFile(const fs::path& path, std::string_view bytes) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    fs::path temporary;
    int fd = -1;
    // Hidden and without the ".kavelo" ending, so a leftover never shows as a query.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary =
            folder / ("." + path.filename().string() + FormatText(".%d-%d.saving", getpid(), attempt));
        fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return SystemErrorText(errno);

    int error = 0;
    for (size_t written = 0; written < bytes.size() && error == 0;) {
        const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n >= 0) {
            written += static_cast<size_t>(n);
        } else if (errno != EINTR) {
            error = errno;
        }
    }
    // A full disk may only show when the data reaches it.
    if (error == 0 && fsync(fd) != 0) error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        unlink(temporary.c_str());
        return SystemErrorText(error);
    }
    return std::nullopt;
}

}  // namespace

std::optional<fs::path> QueryFilePath(const fs::path& folder, std::string_view name, UiLanguage language) {
    if (name.empty()) return std::nullopt;
    if (name.find('/') != std::string_view::npos || name.find('\0') != std::string_view::npos) {
        const std::string shown(name.substr(0, name.find('\0')));
        Prompt().Warning(FormatText(ByLanguage(language, kBadNameEn, kBadNameDe), shown.c_str()),
                         ByLanguage(language, kSaveCaptionEn, kSaveCaptionDe));
        return std::nullopt;
    }
    return folder / (std::string(name) + std::string(kQueryFileExtension));
}

std::string QueryFileText(const CQuickList& query_tree, const CQuickList& filter_tree,
                          const MainTableTag& main_table) {
    const std::string_view element = main_table.ad_hoc ? kMainTable : kMainTableSub;
    XmlGridOptions options;
    options.control_hash = true;
    options.extra_line = "<" + std::string(element) + ">" + EscapeXmlText(main_table.table) + "</" +
                         std::string(element) + ">";
    std::ostringstream out;
    WriteXmlGridHead(out, options);
    WriteXmlGridRows(out, query_tree, true);
    WriteXmlGridRows(out, filter_tree, true);
    WriteXmlGridTail(out);
    std::string text = std::move(out).str();
    StampXmlControlHash(text, kQueryFileControlText);
    return text;
}

bool SaveQueryFile(const fs::path& path, const CQuickList& query_tree, const CQuickList& filter_tree,
                   const MainTableTag& main_table, UiLanguage language) {
    const char* caption = ByLanguage(language, kSaveCaptionEn, kSaveCaptionDe);
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::error_code ignored;
    if (!fs::is_directory(folder, ignored)) {
        Prompt().Warning(FormatText(ByLanguage(language, kNoFolderEn, kNoFolderDe), folder.c_str()), caption);
        return false;
    }
    const std::optional<std::string> error =
        ReplaceFile(path, QueryFileText(query_tree, filter_tree, main_table));
    if (error) {
        Prompt().Warning(
            FormatText(ByLanguage(language, kWriteFailedEn, kWriteFailedDe), path.c_str(), error->c_str()),
            caption);
        return false;
    }
    return true;
}

QueryFileLoadResult ReadQueryFileText(std::string_view bytes, CQuickList& query_tree,
                                      CQuickList& filter_tree) {
    QueryFileLoadResult result;
    const XmlReadResult xml = ReadXmlRoot(bytes);
    if (!xml.found_root) return result;
    // What remains of a cut file is another query: without its filters, or
    // with only some of its columns.
    if (!xml.complete) {
        result.status = QueryFileStatus::Damaged;
        return result;
    }
    result.status = QueryFileStatus::Loaded;
    query_tree.ClearItems();
    filter_tree.ClearItems();
    CQueryFileRowReader reader(result);
    for (const XmlElement& element : xml.root.children) {
        if (element.Is("ROW")) {
            const std::optional<int> identifier = RowIdentifier(element);
            const bool filter = identifier && IsFilterNode(*identifier);
            reader.AddRow(filter ? filter_tree : query_tree, nullptr, element, 0);
        } else if (element.Is(kMainTable) || element.Is(kMainTableSub)) {
            result.main_table_element = element.Is(kMainTable) ? kMainTable : kMainTableSub;
            result.main_table = element.text;
        }
        // Other elements belong to no part of the query.
    }
    return result;
}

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

QueryFileLoadResult LoadQueryFile(const fs::path& path, CQuickList& query_tree, CQuickList& filter_tree) {
    const std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) return {};
    return ReadQueryFileText(*bytes, query_tree, filter_tree);
}

}  // namespace kavelo
