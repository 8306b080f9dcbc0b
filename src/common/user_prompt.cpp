/*
 * Prompt() picks its receiver in this order: the calling thread's installed prompt, then the
 * process-wide one, then a console prompt created on first use. Both install functions swap a raw
 * pointer and return the previous one, so a caller can put it back. Nothing here owns or deletes a
 * prompt. CConsolePrompt writes every message to standard error and answers without waiting.
 */
#include "common/user_prompt.h"

#include <iostream>

namespace kavelo {
namespace {

CConsolePrompt& ConsolePrompt() {
    static CConsolePrompt console;
    return console;
}

CUserPrompt* g_installed = nullptr;
// Each thread has its own pointer, which starts as nullptr, so Prompt() falls through to the
// process-wide choice.
thread_local CUserPrompt* t_installed = nullptr;

void PrintToStandardError(std::string_view caption, std::string_view text) {
    std::cerr << caption << ": " << text << '\n';
}

}  // namespace

CUserPrompt& Prompt() {
    if (t_installed) return *t_installed;
    return g_installed ? *g_installed : ConsolePrompt();
}

CUserPrompt* InstallPrompt(CUserPrompt* prompt) {
    CUserPrompt* previous = g_installed;
    g_installed = prompt;
    return previous;
}

CUserPrompt* InstallThreadPrompt(CUserPrompt* prompt) {
    CUserPrompt* previous = t_installed;
    t_installed = prompt;
    return previous;
}

void CConsolePrompt::Warning(std::string_view text, std::string_view caption) {
    PrintToStandardError(caption, text);
}
void CConsolePrompt::Information(std::string_view text, std::string_view caption) {
    PrintToStandardError(caption, text);
}
void CConsolePrompt::Error(std::string_view text, std::string_view caption) {
    PrintToStandardError(caption, text);
}
bool CConsolePrompt::AskYesNo(std::string_view text, std::string_view caption, DefaultButton default_button) {
    PrintToStandardError(caption, text);
    // The default button is returned as the answer.
    return default_button == DefaultButton::Yes;
}
bool CConsolePrompt::AskOkCancel(std::string_view text, std::string_view caption) {
    PrintToStandardError(caption, text);
    // The console always answers OK.
    return true;
}
// Without a user to ask, file choices are cancelled.
std::optional<std::string> CConsolePrompt::ChooseOpenFile(std::string_view, std::string_view, std::string_view) {
    return std::nullopt;
}
std::optional<std::string> CConsolePrompt::ChooseSaveFile(std::string_view, std::string_view, std::string_view) {
    return std::nullopt;
}
std::optional<std::string> CConsolePrompt::ChooseFolder(std::string_view, std::string_view) { return std::nullopt; }
// Nothing is opened, and false is returned.
bool CConsolePrompt::OpenWithDefaultApplication(std::string_view) { return false; }

}  // namespace kavelo
