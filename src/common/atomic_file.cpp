/*
 * Writes to a temporary file made by mkstemp beside the target, either through CFileBuffer's
 * stream (Open) or by name for an outside writer (OpenPath). Commit flushes the stream, drains the
 * buffer, fsyncs, closes and then renames over the target. Any failing step records the reason
 * with strerror through Fail and deletes the temporary file, and the destructor deletes it too
 * unless Commit succeeded. CFileBuffer keeps only the first errno and refuses every later write,
 * so that error is the one reported.
 */
#include "common/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <streambuf>
#include <vector>

namespace kavelo {

// A stream buffer over a file descriptor that remembers the first write error.
class CAtomicFile::CFileBuffer : public std::streambuf {
public:
    // A 64 KiB buffer; setp makes the whole vector the put area.
    explicit CFileBuffer(int descriptor) : descriptor_(descriptor), buffer_(1 << 16) {
        setp(buffer_.data(), buffer_.data() + buffer_.size());
    }
    // Closing here releases the descriptor even when Commit is never reached; the result is
    // dropped.
    ~CFileBuffer() override { Close(); }

    int ErrorNumber() const { return error_number_; }
    void Watch(CWriteControl* control) { control_ = control; }

    // The order matters: drain the buffer into the file, fsync so the data is on disk before the
    // rename, then close, since a close error counts as well. It stops at the first failing step,
    // with error_number_ set.
    bool Finish() {
        if (sync() != 0) return false;
        if (::fsync(descriptor_) != 0) {
            error_number_ = errno;
            return false;
        }
        return Close();
    }

    bool Close() {
        // A second call closes nothing and only reports whether an error was recorded earlier.
        if (descriptor_ < 0) return error_number_ == 0;
        const int result = ::close(descriptor_);
        // Cleared even when close fails, so the descriptor is never closed a second time.
        descriptor_ = -1;
        if (result != 0 && error_number_ == 0) error_number_ = errno;
        return error_number_ == 0;
    }

protected:
    // Called when the put area is full: the buffer is written out and the character lands in the
    // emptied buffer. Returning eof makes the ostream fail.
    int_type overflow(int_type c) override {
        if (!Drain()) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        // An eof argument is only a flush request, so success is reported as not_eof.
        return traits_type::not_eof(c);
    }

    std::streamsize xsputn(const char* data, std::streamsize size) override {
        // Large pieces go straight to the file instead of through the buffer.
        if (size >= static_cast<std::streamsize>(buffer_.size())) {
            if (!Drain() || !WriteAll(data, static_cast<size_t>(size))) return 0;
            return size;
        }
        return std::streambuf::xsputn(data, size);
    }

    int sync() override { return Drain() ? 0 : -1; }

private:
    bool Drain() {
        const size_t pending = static_cast<size_t>(pptr() - pbase());
        // The put area is reset before writing, so even after a failed write the buffer starts
        // empty.
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        return WriteAll(buffer_.data(), pending);
    }

    bool WriteAll(const char* data, size_t size) {
        // Once an error is recorded every write is refused, which keeps the first errno.
        if (error_number_ != 0 || descriptor_ < 0) return false;
        // Cancellation is checked once per call, before any bytes go out, and is reported through
        // strerror like any other error.
        if (control_ && control_->Cancelled()) {
            error_number_ = ECANCELED;
            return false;
        }
        // Bytes are counted before they are written, so the count includes a write that then
        // fails.
        if (control_) control_->AddBytes(size);
        while (size > 0) {
            const ssize_t written = ::write(descriptor_, data, size);
            if (written < 0) {
                // Interrupted writes are retried, and short writes go on from where they stopped.
                if (errno == EINTR) continue;
                error_number_ = errno;
                return false;
            }
            data += written;
            size -= static_cast<size_t>(written);
        }
        return true;
    }

    int descriptor_;
    std::vector<char> buffer_;
    int error_number_ = 0;
    CWriteControl* control_ = nullptr;
};

CAtomicFile::CAtomicFile(std::filesystem::path target) : target_(std::move(target)) {}

CAtomicFile::~CAtomicFile() {
    // The stream goes before the buffer it points to; the buffer's destructor closes the
    // descriptor before the file is removed.
    stream_.reset();
    buffer_.reset();
    if (!committed_) RemoveTemporary();
}

int CAtomicFile::CreateTemporary() {
    // A target with no folder, such as "out.csv", uses the current folder. The temporary file
    // therefore sits in the target's folder, where the rename can replace the target.
    const std::filesystem::path folder = target_.has_parent_path() ? target_.parent_path() : ".";
    // For "/data/out.csv" the pattern is "/data/.out.csv.XXXXXX"; mkstemp rewrites the six X in
    // place, so the pattern string becomes the temporary path.
    std::string pattern = (folder / ("." + target_.filename().string() + ".XXXXXX")).string();
    const int descriptor = ::mkstemp(pattern.data());
    if (descriptor < 0) {
        Fail("cannot create a file in " + folder.string(), errno);
        return -1;
    }
    // mkstemp creates the file for the owner only; an export is an ordinary file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(descriptor, 0666 & ~mask);
    // Set only on success, so a non-empty temporary_ always means a file to remove.
    temporary_ = pattern;
    return descriptor;
}

bool CAtomicFile::Open() {
    const int descriptor = CreateTemporary();
    if (descriptor < 0) return false;
    buffer_ = std::make_unique<CFileBuffer>(descriptor);
    stream_ = std::make_unique<std::ostream>(buffer_.get());
    return true;
}

bool CAtomicFile::OpenPath() {
    const int descriptor = CreateTemporary();
    if (descriptor < 0) return false;
    ::close(descriptor);
    return true;
}

void CAtomicFile::Watch(CWriteControl* control) {
    // Before Open there is no buffer, so Watch has effect only after Open.
    if (buffer_) buffer_->Watch(control);
}

std::ostream& CAtomicFile::Stream() { return *stream_; }

bool CAtomicFile::Commit() {
    // Without a successful Open this returns false and leaves Error() as it was.
    if (temporary_.empty()) return false;
    if (stream_) stream_->flush();
    if (buffer_ && !buffer_->Finish()) {
        Fail("cannot write " + target_.string(), buffer_->ErrorNumber());
        RemoveTemporary();
        return false;
    }
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        Fail("cannot replace " + target_.string(), errno);
        RemoveTemporary();
        return false;
    }
    // Only set after the rename, so every earlier failure path leaves the destructor to delete the
    // temporary file.
    committed_ = true;
    return true;
}

void CAtomicFile::Fail(const std::string& what, int error_number) {
    // For example "cannot write /data/out.csv: " followed by the system's text for the errno.
    error_ = what + ": " + std::strerror(error_number);
}

void CAtomicFile::RemoveTemporary() {
    if (temporary_.empty()) return;
    std::error_code ignored;
    // Errors are ignored. Clearing temporary_ makes a later Commit return false and keeps the
    // destructor from removing anything again.
    std::filesystem::remove(temporary_, ignored);
    temporary_.clear();
}

}  // namespace kavelo
