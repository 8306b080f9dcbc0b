/*
 * Runs queued jobs in order on a single worker thread that the first Push starts. The destructor
 * sets stopping_ and joins, and the worker finishes every job still queued first.
 */
#include "common/background_disposal.h"

namespace kavelo {

CBackgroundDisposal::~CBackgroundDisposal() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (worker_.joinable()) worker_.join();
}

void CBackgroundDisposal::Push(std::function<void()> job) {
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        if (!worker_.joinable()) worker_ = std::thread(&CBackgroundDisposal::Work, this);
    }
    wake_.notify_one();
}

void CBackgroundDisposal::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // Returns only when the queue is empty, so stopping never drops queued jobs.
        if (jobs_.empty()) return;  // stopping, nothing left
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job();
        job = nullptr;  // the object goes here, outside the lock
        lock.lock();
    }
}

}  // namespace kavelo
