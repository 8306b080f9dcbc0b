/*
 * Stores each message with its kind, in arrival order, instead of showing it. ShowAll replays the
 * stored messages through another prompt. Questions are stored as information and answered at once
 * without asking.
 */
#include "common/collected_prompt.h"

namespace kavelo {

void CCollectedPrompt::Keep(CollectedMessage::Kind kind, std::string_view text, std::string_view caption) {
    // The text is copied, since the string_views need not outlive the call.
    messages_.push_back({kind, std::string(text), std::string(caption)});
}

void CCollectedPrompt::ShowAll(CUserPrompt& prompt) const {
    for (const CollectedMessage& message : messages_) {
        switch (message.kind) {
            case CollectedMessage::Kind::Warning: prompt.Warning(message.text, message.caption); break;
            case CollectedMessage::Kind::Information: prompt.Information(message.text, message.caption); break;
            case CollectedMessage::Kind::Error: prompt.Error(message.text, message.caption); break;
        }
    }
}

void CCollectedPrompt::Warning(std::string_view text, std::string_view caption) {
    Keep(CollectedMessage::Kind::Warning, text, caption);
}
void CCollectedPrompt::Information(std::string_view text, std::string_view caption) {
    Keep(CollectedMessage::Kind::Information, text, caption);
}
void CCollectedPrompt::Error(std::string_view text, std::string_view caption) {
    Keep(CollectedMessage::Kind::Error, text, caption);
}
bool CCollectedPrompt::AskYesNo(std::string_view text, std::string_view caption, DefaultButton default_button) {
    Keep(CollectedMessage::Kind::Information, text, caption);
    // The answer is yes only when Yes is the default button; the question is still kept so the
    // user sees it later.
    return default_button == DefaultButton::Yes;
}
bool CCollectedPrompt::AskOkCancel(std::string_view text, std::string_view caption) {
    Keep(CollectedMessage::Kind::Information, text, caption);
    // Always answers OK.
    return true;
}

}  // namespace kavelo
