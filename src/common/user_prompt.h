#pragma once
// The one way core code reports to and asks the user.
//
// Core code never opens a window: it calls Prompt(), which the user interface
// implements with message boxes and file dialogs, a test with a scripted
// answerer, and the command-line tools with texts on standard error.
//
//   kavelo::Prompt().Warning(sqlite3_errmsg(db), "Fehler beim Öffnen");
//   if (kavelo::Prompt().AskYesNo(text, caption, kavelo::DefaultButton::No)) ...

#include <optional>
#include <string>
#include <string_view>

namespace kavelo {

enum class DefaultButton { Yes, No };

class CUserPrompt {
public:
    virtual ~CUserPrompt() = default;

    virtual void Warning(std::string_view text, std::string_view caption) = 0;
    virtual void Information(std::string_view text, std::string_view caption) = 0;
    virtual void Error(std::string_view text, std::string_view caption) = 0;

    // True for Yes.
    virtual bool AskYesNo(std::string_view text, std::string_view caption, DefaultButton default_button) = 0;
    // True for OK.
    virtual bool AskOkCancel(std::string_view text, std::string_view caption) = 0;

    // A chosen path, or nothing when the user cancels. `filter` uses the
    // "Description (*.ext)" form; `start` is a folder or a proposed file name.
    virtual std::optional<std::string> ChooseOpenFile(std::string_view caption, std::string_view filter,
                                                      std::string_view start) = 0;
    virtual std::optional<std::string> ChooseSaveFile(std::string_view caption, std::string_view filter,
                                                      std::string_view start) = 0;
    virtual std::optional<std::string> ChooseFolder(std::string_view caption, std::string_view start) = 0;

    // Opens a file or address with the desktop's default application.
    virtual bool OpenWithDefaultApplication(std::string_view path_or_url) = 0;
};

// The installed prompt; the console prompt until something else is installed.
CUserPrompt& Prompt();

// Installs `prompt` (not owned) and returns the one it replaces; nullptr
// restores the console prompt.
CUserPrompt* InstallPrompt(CUserPrompt* prompt);

// Installs `prompt` (not owned) for the calling thread only, in front of the
// process-wide one, and returns the one it replaces; nullptr removes it. A
// worker thread installs a collecting prompt, so nothing it reports opens a
// window from that thread.
CUserPrompt* InstallThreadPrompt(CUserPrompt* prompt);

// Prints "caption: text" to standard error and answers every question with its
// default; used by the command-line tools.
class CConsolePrompt : public CUserPrompt {
public:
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
};

}  // namespace kavelo
