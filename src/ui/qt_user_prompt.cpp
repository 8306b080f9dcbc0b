/*
 * Carries out CUserPrompt with Qt: message boxes for notes and questions, file and folder dialogs
 * that return a path or nothing, and opening a path or URL with the desktop's default handler.
 * Every dialog calls parent_ at the moment it opens, so it belongs to whatever window that
 * function returns then.
 */
#include "ui/qt_user_prompt.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

#include "ui/qt_text.h"

namespace kavelo::ui {
namespace {

std::optional<std::string> ChosenPath(const QString& path) {
    // The dialogs return an empty string when the user cancels, and that becomes no path.
    if (path.isEmpty()) return std::nullopt;
    return ToStdString(path);
}

}  // namespace

CQtUserPrompt::CQtUserPrompt(std::function<QWidget*()> parent) : parent_(std::move(parent)) {}

void CQtUserPrompt::Warning(std::string_view text, std::string_view caption) {
    QMessageBox::warning(parent_(), ToQString(caption), ToQString(text));
}

void CQtUserPrompt::Information(std::string_view text, std::string_view caption) {
    QMessageBox::information(parent_(), ToQString(caption), ToQString(text));
}

void CQtUserPrompt::Error(std::string_view text, std::string_view caption) {
    QMessageBox::critical(parent_(), ToQString(caption), ToQString(text));
}

bool CQtUserPrompt::AskYesNo(std::string_view text, std::string_view caption, DefaultButton default_button) {
    // Any default other than Yes presets No.
    const auto preset = default_button == DefaultButton::Yes ? QMessageBox::Yes : QMessageBox::No;
    // The result is true only when the answer is Yes; every other result counts as no.
    return QMessageBox::question(parent_(), ToQString(caption), ToQString(text), QMessageBox::Yes | QMessageBox::No,
                                 preset) == QMessageBox::Yes;
}

bool CQtUserPrompt::AskOkCancel(std::string_view text, std::string_view caption) {
    // Ok is preset, and only Ok yields true.
    return QMessageBox::question(parent_(), ToQString(caption), ToQString(text),
                                 QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok) == QMessageBox::Ok;
}

std::optional<std::string> CQtUserPrompt::ChooseOpenFile(std::string_view caption, std::string_view filter,
                                                         std::string_view start) {
    return ChosenPath(QFileDialog::getOpenFileName(parent_(), ToQString(caption), ToQString(start), ToQString(filter)));
}

std::optional<std::string> CQtUserPrompt::ChooseSaveFile(std::string_view caption, std::string_view filter,
                                                         std::string_view start) {
    return ChosenPath(QFileDialog::getSaveFileName(parent_(), ToQString(caption), ToQString(start), ToQString(filter)));
}

std::optional<std::string> CQtUserPrompt::ChooseFolder(std::string_view caption, std::string_view start) {
    return ChosenPath(QFileDialog::getExistingDirectory(parent_(), ToQString(caption), ToQString(start)));
}

bool CQtUserPrompt::OpenWithDefaultApplication(std::string_view path_or_url) {
    const QString target = ToQString(path_or_url);
    const QUrl url = target.contains("://") ? QUrl(target) : QUrl::fromLocalFile(target);
    // Returns whether the desktop could open the target.
    return QDesktopServices::openUrl(url);
}

}  // namespace kavelo::ui
