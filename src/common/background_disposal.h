#pragma once
// Frees large objects on a thread of its own, in the order given, so that
// letting go of a million-row result never stalls the caller.
//
//   CBackgroundDisposal disposal;
//   disposal.Dispose(std::move(finished_run));   // returns at once
//
// The destructor frees what is still queued and waits for it.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace kavelo {

class CBackgroundDisposal {
public:
    CBackgroundDisposal() = default;
    ~CBackgroundDisposal();
    CBackgroundDisposal(const CBackgroundDisposal&) = delete;
    CBackgroundDisposal& operator=(const CBackgroundDisposal&) = delete;

    template <typename T>
    void Dispose(std::unique_ptr<T> object) {
        if (!object) return;
        Push([owned = std::shared_ptr<T>(std::move(object))]() mutable { owned.reset(); });
    }

private:
    void Push(std::function<void()> job);
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace kavelo
