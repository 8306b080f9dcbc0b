#pragma once
// Writes a file so that it appears whole or not at all.
//
// The text goes to a temporary file beside the target; Commit() flushes it to
// disk and renames it over the target. Until then a good file of that name
// stays as it was, and a failed or abandoned write (a full disk, a cancelled
// export, an exception) removes the temporary file. Every failure comes back
// as a readable reason ("No space left on device"), never silently.
//
//   CAtomicFile file("/home/anna/Gespeicherte Exporte/CSV 20180125  1430.CSV");
//   if (!file.Open()) return Report(file.Error());
//   file.Stream() << "Name;Ort\r\n";
//   if (!file.Commit()) return Report(file.Error());
//
// A library that writes a file by its name (the workbook writer) is given
// TemporaryPath() after OpenPath(); Commit() then renames what it wrote.

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "common/write_control.h"

namespace kavelo {

class CAtomicFile {
public:
    explicit CAtomicFile(std::filesystem::path target);
    ~CAtomicFile();
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;

    // Creates the temporary file in the target's folder.
    bool Open();
    // Creates the temporary file for a writer that opens it by name; no Stream().
    bool OpenPath();
    const std::filesystem::path& TemporaryPath() const { return temporary_; }
    // Counts the bytes written into `control` and fails the writing once it is
    // cancelled, so a window can watch and stop a writer that knows nothing of it.
    void Watch(CWriteControl* control);
    // The stream to write to; a write error puts it in the failed state.
    std::ostream& Stream();
    // Flushes, syncs and renames over the target; false (target untouched) on any failure.
    bool Commit();
    // Why the last step failed, naming the file.
    const std::string& Error() const { return error_; }
    const std::filesystem::path& Target() const { return target_; }

private:
    class CFileBuffer;

    // The temporary file's descriptor, or -1 with the failure noted.
    int CreateTemporary();
    void Fail(const std::string& what, int error_number);
    void RemoveTemporary();

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    std::unique_ptr<CFileBuffer> buffer_;
    std::unique_ptr<std::ostream> stream_;
    std::string error_;
    bool committed_ = false;
};

}  // namespace kavelo
