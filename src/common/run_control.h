#pragma once
// What the caller of a long run and the thread doing its work share: the
// phase, the rows fetched so far and the request to stop.
//
//   CRunControl control;
//   // worker:  control.SetPhase(RunPhase::Fetching); control.CountRow();
//   //          if (control.Cancelled()) ...
//   // caller:  caption = GroupedDigits(control.Rows()); control.Cancel();
//
// Cancel also calls the interrupter the worker has set (the database
// connection it works on), so a statement that is still computing its first
// row stops at once instead of at the next row.

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>

namespace kavelo {

enum class RunPhase {
    Waiting,    // not started yet
    Executing,  // the database computes the first row
    Fetching,   // rows are read, stored and put into the new grid
    Complete,
    Cancelled,
    Failed,
};

// True for the phases a run ends in.
inline bool IsFinalPhase(RunPhase phase) {
    return phase == RunPhase::Complete || phase == RunPhase::Cancelled || phase == RunPhase::Failed;
}

class CRunControl {
public:
    // Any thread.
    RunPhase Phase() const { return phase_.load(std::memory_order_acquire); }
    size_t Rows() const { return rows_.load(std::memory_order_relaxed); }
    bool Cancelled() const { return cancelled_.load(std::memory_order_relaxed); }
    void Cancel();

    // The worker.
    void SetPhase(RunPhase phase) { phase_.store(phase, std::memory_order_release); }
    void CountRow() { rows_.fetch_add(1, std::memory_order_relaxed); }
    // While set, Cancel calls `interrupter` as well; it never runs after ClearInterrupter returned.
    void SetInterrupter(std::function<void()> interrupter);
    void ClearInterrupter() { SetInterrupter(nullptr); }

private:
    std::atomic<RunPhase> phase_{RunPhase::Waiting};
    std::atomic<size_t> rows_{0};
    std::atomic<bool> cancelled_{false};
    std::mutex interrupter_mutex_;
    std::function<void()> interrupter_;
};

}  // namespace kavelo
