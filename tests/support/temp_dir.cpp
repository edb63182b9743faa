/*
 * Creates a uniquely named directory under the system's temporary path and removes it with its
 * contents on destruction.
 */
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace testsupport {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hub-test-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) path = made;
}

TempDir::~TempDir() {
    // This overload reports failure through the code instead of throwing from a destructor.
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
}

}  // namespace testsupport
