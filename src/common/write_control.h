#pragma once
// What a window and the thread writing a file for it share: how far the
// writing got, the text to show meanwhile, and the request to stop.
//
//   CWriteControl control;
//   // worker: control.AddBytes(n); control.SetStatus("12.00 %"); if (control.Cancelled()) ...
//   // window: label = control.Status(); cancel button: control.Cancel();

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

namespace kavelo {

class CWriteControl {
public:
    // Any thread.
    void Cancel() { cancelled_.store(true, std::memory_order_relaxed); }
    bool Cancelled() const { return cancelled_.load(std::memory_order_relaxed); }
    uint64_t Bytes() const { return bytes_.load(std::memory_order_relaxed); }
    std::string Status() const {
        const std::lock_guard lock(status_mutex_);
        return status_;
    }

    // The writer.
    void AddBytes(uint64_t bytes) { bytes_.fetch_add(bytes, std::memory_order_relaxed); }
    void SetStatus(std::string status) {
        const std::lock_guard lock(status_mutex_);
        status_ = std::move(status);
    }

private:
    std::atomic<bool> cancelled_{false};
    std::atomic<uint64_t> bytes_{0};
    mutable std::mutex status_mutex_;
    std::string status_;
};

}  // namespace kavelo
