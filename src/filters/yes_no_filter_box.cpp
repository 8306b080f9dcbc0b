/*
 * Turns the single yes/no choice into a description in the box's language and a condition
 * comparing the column with 0, and reads a description of either language back into that choice.
 */
#include "filters/yes_no_filter_box.h"

#include "common/text.h"

namespace kavelo {

CYesNoFilterBox::CYesNoFilterBox(UiLanguage language) : language_(language) {}

std::string CYesNoFilterBox::YesCaption() const { return ByLanguage(language_, "YES", "JA"); }

std::string CYesNoFilterBox::NoCaption() const { return ByLanguage(language_, "NO", "NEIN"); }

ColumnFilter CYesNoFilterBox::GetFilter() const {
    if (yes_) return {ByLanguage(language_, "TRUE", "JA"), "~fieldname~ <> 0"};
    return {ByLanguage(language_, "FALSE", "NEIN"), "~fieldname~ = 0"};
}

void CYesNoFilterBox::SetFromDescription(std::string_view description) {
    // Trimmed and folded to upper case first, so " nein " or "false" still choose no.
    const std::string word = FoldUpper(Trim(description));
    // A filter set in the other language reads back as well.
    yes_ = word != "NEIN" && word != "FALSE";
}

}  // namespace kavelo
