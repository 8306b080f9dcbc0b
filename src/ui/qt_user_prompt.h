#pragma once
// The user prompt of the desktop program: message boxes, file dialogs and the
// desktop's default application.

#include <QWidget>
#include <functional>

#include "common/user_prompt.h"

namespace kavelo::ui {

class CQtUserPrompt : public CUserPrompt {
public:
    // `parent` returns the window the dialogs belong to (may return nullptr).
    explicit CQtUserPrompt(std::function<QWidget*()> parent = [] { return nullptr; });

    void Warning(std::string_view text, std::string_view caption) override;
    void Information(std::string_view text, std::string_view caption) override;
    void Error(std::string_view text, std::string_view caption) override;
    bool AskYesNo(std::string_view text, std::string_view caption, DefaultButton default_button) override;
    bool AskOkCancel(std::string_view text, std::string_view caption) override;
    std::optional<std::string> ChooseOpenFile(std::string_view caption, std::string_view filter,
                                              std::string_view start) override;
    std::optional<std::string> ChooseSaveFile(std::string_view caption, std::string_view filter,
                                              std::string_view start) override;
    std::optional<std::string> ChooseFolder(std::string_view caption, std::string_view start) override;
    bool OpenWithDefaultApplication(std::string_view path_or_url) override;

private:
    std::function<QWidget*()> parent_;
};

}  // namespace kavelo::ui
