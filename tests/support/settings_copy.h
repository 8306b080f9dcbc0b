#pragma once
// A copy of the delivered settings file in a temporary folder, for a test
// session to use instead of the program folder's: what the session writes
// (connections used, formula fields) never reaches the delivered file, and
// no test depends on what another wrote before it.
//
//   CSettingsCopy settings;
//   app.SetSettingsDatabasePath(settings.Path());
//   app.StartUp(GermanDemoConnection());

#include <string>

#include "support/temp_folder.h"

namespace kavelo::test {

class CSettingsCopy {
public:
    CSettingsCopy();

    std::string Path() const;

private:
    CTempFolder folder_;
};

}  // namespace kavelo::test
