#pragma once
// The scripted user: records every message and answers questions from a queue.
// A question nobody queued an answer for throws, which fails the test.
//
//   kavelo::test::CScriptedPrompt user;          // installed while it lives
//   user.QueueYesNo(false);
//   ... code under test ...
//   EXPECT_EQ(user.Messages().at(0).caption, "Fehler beim Öffnen");

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "common/user_prompt.h"

namespace kavelo::test {

struct PromptRecord {
    std::string kind;  // "warning", "information", "error", "yesno", "okcancel", "open", "save", "folder", "openwith"
    std::string text;
    std::string caption;
};

class CScriptedPrompt : public CUserPrompt {
public:
    CScriptedPrompt();
    ~CScriptedPrompt() override;

    void QueueYesNo(bool yes) { yes_no_answers_.push_back(yes); }
    void QueueOkCancel(bool ok) { ok_cancel_answers_.push_back(ok); }
    // nullopt answers the dialog with Cancel.
    void QueueFileChoice(std::optional<std::string> path) { file_answers_.push_back(std::move(path)); }

    const std::vector<PromptRecord>& Messages() const { return records_; }
    // The caption of each warning, information and error, in order.
    std::vector<std::string> Captions() const;
    void Clear() { records_.clear(); }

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
    void Record(std::string kind, std::string_view text, std::string_view caption);
    std::optional<std::string> NextFileAnswer();

    CUserPrompt* previous_;
    std::vector<PromptRecord> records_;
    std::deque<bool> yes_no_answers_;
    std::deque<bool> ok_cancel_answers_;
    std::deque<std::optional<std::string>> file_answers_;
};

}  // namespace kavelo::test
