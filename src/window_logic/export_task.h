#pragma once
// An export command split where a window wants it split: the questions and
// dialogs happen before (on the window's thread), the writing may run on a
// worker while the window shows its progress, and the report or the opening
// of what was written happens after, on the window's thread again.
//
//   if (std::optional<ExportTask> task = logic.PrepareExport(43)) RunExportTask(*task);

#include <functional>
#include <string>

#include "common/write_control.h"

namespace kavelo {

struct ExportTask {
    // Writes the file; reads the grid, which stays unchanged meanwhile. False
    // with the reason in `error`, empty when `control` was cancelled.
    std::function<bool(CWriteControl& control, std::string& error)> write;
    // Reports a failure, or opens what was written.
    std::function<void(bool written, const std::string& error, CWriteControl& control)> finish;
};

// Both steps at once, on the calling thread.
inline bool RunExportTask(const ExportTask& task) {
    CWriteControl control;
    std::string error;
    const bool written = task.write(control, error);
    task.finish(written, error, control);
    return written;
}

}  // namespace kavelo
