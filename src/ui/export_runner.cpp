/*
 * Runs task.write on a worker thread that shares a CWriteControl with the GUI thread, and keeps
 * the window drawing by spinning a local QEventLoop. A timer every 50 ms copies the control's
 * progress text into the focused control's caption and into a progress dialog, shows that dialog
 * once the delay has passed, and ends the loop when the worker is done. Prompts raised during the
 * writing are collected and shown on the GUI thread after the join, and only then does task.finish
 * get the result. CFocusCaption puts the borrowed caption back when the function returns.
 */
#include "ui/export_runner.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>
#include <atomic>
#include <thread>

#include "common/collected_prompt.h"
#include "common/format.h"
#include "ui/qt_text.h"

namespace kavelo::ui {
namespace {

constexpr int kPollMs = 50;

// The focused control's caption, lent to the progress texts and given back.
class CFocusCaption {
public:
    // Only a button's or label's text is borrowed; any other focus clears the pointer so Show does
    // nothing, and QPointer skips a widget deleted meanwhile.
    CFocusCaption() : widget_(QApplication::focusWidget()) {
        if (auto* button = qobject_cast<QAbstractButton*>(widget_.data())) original_ = button->text();
        else if (auto* label = qobject_cast<QLabel*>(widget_.data())) original_ = label->text();
        else widget_.clear();
    }
    ~CFocusCaption() { Show(original_); }
    CFocusCaption(const CFocusCaption&) = delete;
    CFocusCaption& operator=(const CFocusCaption&) = delete;

    void Show(const QString& text) {
        if (auto* button = qobject_cast<QAbstractButton*>(widget_.data())) button->setText(text);
        else if (auto* label = qobject_cast<QLabel*>(widget_.data())) label->setText(text);
    }

private:
    QPointer<QWidget> widget_;
    QString original_;
};

// "12.00 %" from the workbook, else the amount written so far.
QString ProgressText(const CWriteControl& control, UiLanguage language) {
    const std::string status = control.Status();
    // A non-empty status wins; otherwise bytes are shown in millions, e.g. 2,500,000 bytes gives
    // "2.5 MB written".
    if (!status.empty()) return ToQString(status);
    const double megabytes = static_cast<double>(control.Bytes()) / 1e6;
    return ToQString(FormatText(ByLanguage(language, "%.1f MB written", "%.1f MB geschrieben"), megabytes));
}

}  // namespace

bool RunExportInBackground(const ExportTask& task, QWidget* busy, UiLanguage language, QWidget* parent) {
    CWriteControl control;
    CFocusCaption focus;
    std::string error;
    bool written = false;
    // The release store after writing and the acquire loads on the GUI side make written and error
    // visible to the GUI thread once done reads true.
    std::atomic<bool> done{false};
    CCollectedPrompt collected;

    busy->setEnabled(false);
    std::thread worker([&] {
        // Nothing the writing reports may open a window from this thread.
        CUserPrompt* previous = InstallThreadPrompt(&collected);
        written = task.write(control, error);
        InstallThreadPrompt(previous);
        done.store(true, std::memory_order_release);
    });

    QProgressDialog progress(parent);
    progress.setWindowTitle(ToQString(ByLanguage(language, "Export", "Export")));
    progress.setCancelButtonText(ToQString(ByLanguage(language, "Cancel", "Abbrechen")));
    progress.setAccessibleName(progress.windowTitle());
    // A 0..0 range gives a busy indicator; with auto reset and close off the dialog stays until
    // hidden below, and it starts hidden until the delay passes.
    progress.setRange(0, 0);
    progress.setWindowModality(Qt::WindowModal);
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    progress.setMinimumDuration(0);
    progress.hide();
    // Cancel only sets the control's flag; the worker decides when to stop.
    QObject::connect(&progress, &QProgressDialog::canceled, [&control] { control.Cancel(); });

    QEventLoop loop;
    QElapsedTimer elapsed;
    elapsed.start();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const QString text = ProgressText(control, language);
        focus.Show(text);
        progress.setLabelText(text);
        // The dialog appears only after the delay and not once cancelling has begun.
        if (!progress.isVisible() && elapsed.elapsed() >= kExportProgressDelayMs && !control.Cancelled()) progress.show();
        if (done.load(std::memory_order_acquire)) loop.quit();
    });
    poll.start(kPollMs);
    // Skips the loop when the worker already finished; otherwise the next tick ends it.
    if (!done.load(std::memory_order_acquire)) loop.exec();
    poll.stop();
    worker.join();
    progress.hide();
    busy->setEnabled(true);

    // Shown only after the join, on the GUI thread.
    collected.ShowAll(Prompt());
    task.finish(written, error, control);
    return written;
}

}  // namespace kavelo::ui
