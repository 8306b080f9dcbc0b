/*
 * A scripted prompt for tests: it installs itself as the current prompt on construction and puts
 * the previous one back on destruction. Every message, question and dialog is recorded as a kind,
 * text and caption. Answers come from queues that the test fills in advance, first in, first out.
 * A question or dialog with no queued answer throws std::logic_error, so a prompt that the test
 * did not expect makes the test fail instead of blocking.
 */
#include "support/scripted_prompt.h"

#include <stdexcept>

namespace kavelo::test {

// The constructor keeps whatever InstallPrompt returns and restores it on destruction, so nested
// scripted prompts must end in reverse order.
CScriptedPrompt::CScriptedPrompt() : previous_(InstallPrompt(this)) {}

CScriptedPrompt::~CScriptedPrompt() { InstallPrompt(previous_); }

// Only plain messages count here. Questions and file dialogs are recorded but left out.
std::vector<std::string> CScriptedPrompt::Captions() const {
    std::vector<std::string> captions;
    for (const auto& record : records_) {
        if (record.kind == "warning" || record.kind == "information" || record.kind == "error") {
            captions.push_back(record.caption);
        }
    }
    return captions;
}

void CScriptedPrompt::Record(std::string kind, std::string_view text, std::string_view caption) {
    records_.push_back({std::move(kind), std::string(text), std::string(caption)});
}

void CScriptedPrompt::Warning(std::string_view text, std::string_view caption) { Record("warning", text, caption); }
void CScriptedPrompt::Information(std::string_view text, std::string_view caption) {
    Record("information", text, caption);
}
void CScriptedPrompt::Error(std::string_view text, std::string_view caption) { Record("error", text, caption); }

// The question is recorded before its answer is checked, so it is in the records even when it
// throws. The default button is ignored.
bool CScriptedPrompt::AskYesNo(std::string_view text, std::string_view caption, DefaultButton) {
    Record("yesno", text, caption);
    if (yes_no_answers_.empty()) {
        throw std::logic_error("unexpected yes/no question: " + std::string(text));
    }
    const bool answer = yes_no_answers_.front();
    yes_no_answers_.pop_front();
    return answer;
}

bool CScriptedPrompt::AskOkCancel(std::string_view text, std::string_view caption) {
    Record("okcancel", text, caption);
    if (ok_cancel_answers_.empty()) {
        throw std::logic_error("unexpected OK/Cancel question: " + std::string(text));
    }
    const bool answer = ok_cancel_answers_.front();
    ok_cancel_answers_.pop_front();
    return answer;
}

// Open, save and folder dialogs share one queue of answers. A queued empty optional is returned
// unchanged.
std::optional<std::string> CScriptedPrompt::NextFileAnswer() {
    if (file_answers_.empty()) {
        throw std::logic_error("unexpected file dialog");
    }
    auto answer = file_answers_.front();
    file_answers_.pop_front();
    return answer;
}

std::optional<std::string> CScriptedPrompt::ChooseOpenFile(std::string_view caption, std::string_view,
                                                           std::string_view start) {
    // The start folder is stored in the text slot and the filter is ignored.
    Record("open", start, caption);
    return NextFileAnswer();
}
std::optional<std::string> CScriptedPrompt::ChooseSaveFile(std::string_view caption, std::string_view,
                                                           std::string_view start) {
    Record("save", start, caption);
    return NextFileAnswer();
}
std::optional<std::string> CScriptedPrompt::ChooseFolder(std::string_view caption, std::string_view start) {
    Record("folder", start, caption);
    return NextFileAnswer();
}
// Records the path with an empty caption and reports success without opening anything.
bool CScriptedPrompt::OpenWithDefaultApplication(std::string_view path_or_url) {
    Record("openwith", path_or_url, "");
    return true;
}

}  // namespace kavelo::test
