#pragma once
// Pictures of the real main window for the user guide: a session on the
// demonstration database of the guide's language, driven as a user would
// (choosing, clicking, double-clicking, switching tabs), grabbed at each step.

#include <QImage>
#include <QString>
#include <filesystem>
#include <map>

#include "common/ui_language.h"

namespace kavelo::guide {

// Picture name (as the guide's Markdown refers to it, e.g. "query-design.png") to picture.
using Screenshots = std::map<QString, QImage>;

// Empty with `error` set when the window did not do what the guide shows.
Screenshots TakeScreenshots(UiLanguage language, const std::filesystem::path& settings_copy, QString& error);

}  // namespace kavelo::guide
