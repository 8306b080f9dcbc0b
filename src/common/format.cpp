/*
 * Formats into std::string in two vsnprintf passes: one measures the length and the second writes.
 * A guard switches the calling thread to the "C" locale for both passes.
 */
#include "common/format.h"

#include <clocale>
#include <cstdio>
#include <locale.h>

namespace kavelo {
namespace {

// Switches the calling thread to the "C" locale for the lifetime of the object.
class CNumericLocaleGuard {
public:
    // uselocale changes only the calling thread, and the "C" locale object is created once and
    // reused.
    CNumericLocaleGuard() : previous_(uselocale(CLocale())) {}
    ~CNumericLocaleGuard() { uselocale(previous_); }
    CNumericLocaleGuard(const CNumericLocaleGuard&) = delete;
    CNumericLocaleGuard& operator=(const CNumericLocaleGuard&) = delete;

private:
    static locale_t CLocale() {
        static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        return c_locale;
    }
    locale_t previous_;
};

}  // namespace

std::string FormatTextV(const char* format, va_list args) {
    CNumericLocaleGuard c_locale;
    va_list measure;
    // A va_list can be consumed only once, so the measuring pass uses a copy.
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    // An empty result and a failed format, which gives a negative length, both return an empty
    // string.
    if (length <= 0) return {};
    std::string out(static_cast<size_t>(length), '\0');
    // The size + 1 lets vsnprintf put its terminating null into the string's own terminator slot,
    // so all length characters fit.
    std::vsnprintf(out.data(), out.size() + 1, format, args);
    return out;
}

std::string FormatText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string out = FormatTextV(format, args);
    va_end(args);
    return out;
}

}  // namespace kavelo
