/*
 * Constructing one copies the program folder's settings file into a fresh temporary folder, and
 * Path names that copy.
 */
#include "support/settings_copy.h"

#include "common/program_folder.h"

namespace kavelo::test {

CSettingsCopy::CSettingsCopy() {
    std::filesystem::copy_file(ProgramFolder() / kSettingsFileName, Path());
}

std::string CSettingsCopy::Path() const { return folder_.File(std::string(kSettingsFileName)); }

}  // namespace kavelo::test
