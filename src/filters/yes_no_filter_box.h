#pragma once
// The filter box of yes/no columns: two choice buttons, "JA" and "NEIN".
//
// The condition compares with 0 rather than TRUE and FALSE, which several
// database systems do not know for their yes/no columns: "<> 0" takes every
// true value, MS Access's -1 included, "= 0" the false ones.
//
//   CYesNoFilterBox box(UiLanguage::German);
//   box.Choose(false);
//   box.GetFilter();   // {"NEIN", "~fieldname~ = 0"}

#include <string>
#include <string_view>

#include "common/ui_language.h"
#include "filters/column_filter.h"

namespace kavelo {

class CYesNoFilterBox {
  public:
    explicit CYesNoFilterBox(UiLanguage language);

    // The captions and the description follow the language from the next call on.
    void SetLanguage(UiLanguage language) { language_ = language; }

    // "JA" / "YES" and "NEIN" / "NO".
    std::string YesCaption() const;
    std::string NoCaption() const;

    // The box opens with "JA" chosen.
    void Reset() { yes_ = true; }
    void Choose(bool yes) { yes_ = yes; }
    bool YesChosen() const { return yes_; }

    ColumnFilter GetFilter() const;
    // "NEIN" and "FALSE" choose "NEIN"; any other description "JA".
    void SetFromDescription(std::string_view description);

  private:
    UiLanguage language_;
    bool yes_ = true;
};

}  // namespace kavelo
