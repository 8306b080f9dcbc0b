/*
 * Cancel sets the flag first, then calls the interrupter under the same mutex SetInterrupter
 * takes, so clearing waits for a call already running.
 */
#include "common/run_control.h"

#include <utility>

namespace kavelo {

void CRunControl::Cancel() {
    cancelled_.store(true, std::memory_order_relaxed);
    const std::lock_guard lock(interrupter_mutex_);
    if (interrupter_) interrupter_();
}

void CRunControl::SetInterrupter(std::function<void()> interrupter) {
    const std::lock_guard lock(interrupter_mutex_);
    interrupter_ = std::move(interrupter);
}

}  // namespace kavelo
