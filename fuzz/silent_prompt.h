#pragma once
// A user who answers nothing and is shown nothing: fuzzed inputs raise warnings by design.

#include <optional>
#include <string>
#include <string_view>

#include "common/user_prompt.h"

namespace kavelo::fuzz {

// Answers nothing and shows nothing: the parser's warnings are expected here.
class CSilentPrompt : public CUserPrompt {
  public:
    void Warning(std::string_view, std::string_view) override {}
    void Information(std::string_view, std::string_view) override {}
    void Error(std::string_view, std::string_view) override {}
    bool AskYesNo(std::string_view, std::string_view, DefaultButton) override { return false; }
    bool AskOkCancel(std::string_view, std::string_view) override { return false; }
    std::optional<std::string> ChooseOpenFile(std::string_view, std::string_view, std::string_view) override {
        return std::nullopt;
    }
    std::optional<std::string> ChooseSaveFile(std::string_view, std::string_view, std::string_view) override {
        return std::nullopt;
    }
    std::optional<std::string> ChooseFolder(std::string_view, std::string_view) override {
        return std::nullopt;
    }
    bool OpenWithDefaultApplication(std::string_view) override { return false; }
};

// Installs one silent prompt for the whole run; calling it again does nothing.
inline void InstallSilentPrompt() {
    static CSilentPrompt prompt;
    static const bool installed = (InstallPrompt(&prompt), true);
    (void)installed;
}

}  // namespace kavelo::fuzz
