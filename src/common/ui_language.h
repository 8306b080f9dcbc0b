#pragma once
// The interface language: every user-visible text is chosen by it when shown.

namespace kavelo {

enum class UiLanguage { German, English };

// The English or the German text, by the language.
inline const char* ByLanguage(UiLanguage language, const char* english, const char* german) {
    return language == UiLanguage::English ? english : german;
}

}  // namespace kavelo
