#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// Runs this test executable again as a child process with only the test `testName`
// ("Suite.Name"), for tests that kill a process mid-work and check what it left behind. The
// child gets this process's environment plus `environment` ("NAME=value" each), without the
// sharding variables (a sharded run must not leave the child's one test to another shard), and
// writes its standard output and error to `output`. Returns the child's id, or -1.
pid_t spawnChildTest(const std::string& testName, const std::vector<std::string>& environment,
                     const std::filesystem::path& output);

// The whole text of a file ("" when it cannot be read).
std::string readTextFile(const std::filesystem::path& path);

}  // namespace testing_support
