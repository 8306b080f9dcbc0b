#pragma once
// A prompt that keeps what it is told instead of showing it, for work done on
// a thread that must not open windows. The caller's thread shows the kept
// messages afterwards, in order, through its own prompt.
//
//   CCollectedPrompt collected;
//   CUserPrompt* previous = InstallThreadPrompt(&collected);   // on the worker
//   ... work that may report ...
//   InstallThreadPrompt(previous);
//   collected.ShowAll(Prompt());                                // on the caller's thread
//
// Nobody can answer on the worker: questions take their default answer (as on
// the command line) and are kept as information, file choices are cancelled.

#include <string>
#include <vector>

#include "common/user_prompt.h"

namespace kavelo {

struct CollectedMessage {
    enum class Kind { Warning, Information, Error } kind;
    std::string text;
    std::string caption;
};

// File choices and opening files behave as on the command line (cancelled).
class CCollectedPrompt : public CConsolePrompt {
public:
    const std::vector<CollectedMessage>& Messages() const { return messages_; }
    void Clear() { messages_.clear(); }
    // Shows every kept message through `prompt`, in the order they came.
    void ShowAll(CUserPrompt& prompt) const;

    void Warning(std::string_view text, std::string_view caption) override;
    void Information(std::string_view text, std::string_view caption) override;
    void Error(std::string_view text, std::string_view caption) override;
    bool AskYesNo(std::string_view text, std::string_view caption, DefaultButton default_button) override;
    bool AskOkCancel(std::string_view text, std::string_view caption) override;

private:
    void Keep(CollectedMessage::Kind kind, std::string_view text, std::string_view caption);

    std::vector<CollectedMessage> messages_;
};

}  // namespace kavelo
