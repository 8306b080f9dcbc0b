/*
 * Creates a uniquely named folder under the system temporary directory with mkdtemp, which fills
 * in XXXXXX in place; destruction removes the whole tree and ignores errors.
 */
#include "support/temp_folder.h"

#include <cstdlib>
#include <stdexcept>

namespace kavelo::test {

CTempFolder::CTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kavelo-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

CTempFolder::~CTempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace kavelo::test
