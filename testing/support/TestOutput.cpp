/*
 * Resolves the folder from the environment anew on each call and creates it with its missing
 * parents; a failure there throws std::filesystem::filesystem_error.
 */
#include "testing/support/TestOutput.h"

#include <cstdlib>

namespace testing_support {

std::filesystem::path testOutputFolder() {
    std::filesystem::path folder;
    // A variable set to an empty string counts as unset.
    if (const char* output = std::getenv("KXA_TEST_OUTPUT"); output && *output) {
        folder = output;
    } else if (const char* tmp = std::getenv("TEST_TMPDIR"); tmp && *tmp) {
        folder = std::filesystem::path(tmp) / "kxa-screens";
    } else {
        folder = std::filesystem::temp_directory_path() / "kxa-screens";
    }
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace testing_support
