#pragma once

#include <filesystem>

namespace testing_support {

// Where tests put pictures and other files for a person to look at: $KXA_TEST_OUTPUT (CTest sets
// it to build/<preset>/test-output for every test), else $TEST_TMPDIR/kxa-screens, else the
// system's temporary folder's kxa-screens. Created when missing.
std::filesystem::path testOutputFolder();

}  // namespace testing_support
