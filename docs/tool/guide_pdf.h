#pragma once
// Writes a user guide as a PDF: its Markdown text, with the pictures it names
// ("![caption](name.png)") taken from the given screenshots, fitted to the page.

#include <QString>

#include "guide_screenshots.h"

namespace kavelo::guide {

// False with `error` set when the PDF cannot be written or a named picture is missing.
bool WriteGuidePdf(const QString& markdown, const Screenshots& shots, const QString& title, const QString& path,
                   QString& error);

}  // namespace kavelo::guide
