/*
 * Keeps a newest-first list of paths, capped at kMaxFiles, and rewrites the whole store file after
 * each Add or Remove; an empty store name keeps the list in memory only.
 */
#include "window_logic/recent_files.h"

#include <algorithm>
#include <fstream>

namespace kavelo {

CRecentFiles::CRecentFiles(std::string store) : store_(std::move(store)) {
    if (store_.empty()) return;
    std::ifstream in(store_);
    for (std::string line; std::getline(in, line) && files_.size() < kMaxFiles;) {
        if (!line.empty()) files_.push_back(line);
    }
}

void CRecentFiles::Add(std::string_view path) {
    // A path holding a line break would come back as two entries when the file is read.
    if (path.empty() || path.find('\n') != std::string_view::npos) return;
    std::erase(files_, path);
    files_.insert(files_.begin(), std::string(path));
    if (files_.size() > kMaxFiles) files_.resize(kMaxFiles);
    Write();
}

void CRecentFiles::Remove(std::string_view path) {
    std::erase(files_, path);
    Write();
}

// A list that cannot be written is only a convenience lost; the session goes on.
void CRecentFiles::Write() const {
    if (store_.empty()) return;
    std::ofstream out(store_, std::ios::trunc);
    for (const std::string& file : files_) out << file << '\n';
}

}  // namespace kavelo
