#pragma once
// The query files opened last, newest first, kept in a small text file (one
// path a line) so that the list survives the session.
//
//   CRecentFiles recent("/home/u/.local/share/kavelo/recent queries.txt");
//   recent.Add("/home/u/queries/Umsatz.kavelo");
//   recent.Files().front();   // "/home/u/queries/Umsatz.kavelo"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kavelo {

class CRecentFiles {
public:
    static constexpr size_t kMaxFiles = 10;

    // Reads the list from `store`; an unreadable or missing file gives an empty list.
    explicit CRecentFiles(std::string store = {});

    // Puts `path` in front (once) and writes the list; the oldest entry beyond kMaxFiles goes.
    void Add(std::string_view path);
    void Remove(std::string_view path);
    const std::vector<std::string>& Files() const { return files_; }

private:
    void Write() const;

    std::string store_;
    std::vector<std::string> files_;
};

}  // namespace kavelo
