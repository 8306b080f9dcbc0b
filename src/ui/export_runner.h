#pragma once
// Runs the writing of an export on a worker thread while the window keeps
// drawing: the focused control shows the export's progress texts when it
// carries a caption, and an export that takes long shows a progress window
// with Cancel. The window's controls are disabled meanwhile, so the grid the
// export reads stays as it is.
//
//   if (auto task = logic.PrepareExport(47)) RunExportInBackground(*task, centralWidget(), language, this);

#include <QWidget>

#include "common/ui_language.h"
#include "window_logic/export_task.h"

namespace kavelo::ui {

// The time an export may take before the progress window shows.
inline constexpr int kExportProgressDelayMs = 400;

// True when the file was written. `busy` is disabled while the worker writes.
bool RunExportInBackground(const ExportTask& task, QWidget* busy, UiLanguage language, QWidget* parent);

}  // namespace kavelo::ui
