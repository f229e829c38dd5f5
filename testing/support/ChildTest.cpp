/*
 * Re-executes the running test binary through posix_spawn with a rebuilt environment and a
 * one-test filter, and reads back text such as the output captured from that child.
 */
#include "testing/support/ChildTest.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

extern char** environ;

namespace testing_support {

pid_t spawnChildTest(const std::string& testName, const std::vector<std::string>& environment,
                     const std::filesystem::path& output) {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        if (variable.rfind("GTEST_SHARD_", 0) == 0 || variable.rfind("GTEST_TOTAL_SHARDS", 0) == 0) continue;
        variables.push_back(variable);
    }
    variables.insert(variables.end(), environment.begin(), environment.end());
    std::vector<char*> envp;
    // These pointers refer into the strings' own buffers, so the vector must not grow or change
    // from here until the spawn returns.
    for (auto& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=" + testName;
    std::vector<char*> argv{program.data(), filter.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // File actions run in the order added: stdout is already the output file here, so stderr
    // shares its offset and neither stream overwrites the other.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The child is not waited for; reaping it is up to the caller.
    return failed == 0 ? pid : -1;
}

std::string readTextFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace testing_support
