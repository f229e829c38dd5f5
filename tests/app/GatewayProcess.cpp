/*
 * Starts child programs with posix_spawn, their standard streams redirected to files, and ties the
 * test gateway's life to an object. The gateway's constructor returns only after the port has been
 * read from the program's output and the requested configuration files exist; the destructor ends
 * and reaps the child. spawnProgram leaves waiting to its caller.
 */
#include "tests/app/GatewayProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "testing/support/ChildTest.h"

GatewayProcess::GatewayProcess(const std::filesystem::path& folder, bool uploads, bool media)
    : caFile(folder / "ca.pem"), terminalConfig(folder / "terminal-config.plist"), output_(folder / "gateway.out") {
    // Port 0 lets the system choose a free port, so tests can run side by side; the real number is
    // read from the output below.
    std::vector<std::string> argv{KXA_GATEWAY_PROGRAM, "--port", "0", "--write-ca", caFile.string(), "--ignore-stdin",
                                  "--write-terminal-config", terminalConfig.string()};
    if (uploads) {
        uploadConfig = folder / "upload-config.plist";
        argv.insert(argv.end(), {"--upload-port", "0", "--write-upload-config", uploadConfig.string()});
    }
    if (media) {
        newsConfig = folder / "news-config.plist";
        argv.insert(argv.end(), {"--media-port", "0", "--write-news-config", newsConfig.string()});
    }
    // Taken only after the last insert, since growing argv moves its strings and would leave these
    // pointers dangling. The closing null marks the end of the list.
    std::vector<char*> pointers;
    for (auto& argument : argv) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Emptying the file keeps a port printed by an earlier run in the same folder from being
    // found.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int spawned = posix_spawn(&pid_, argv[0].c_str(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("kxa-gateway did not start");
    const std::string marker = "listening on 127.0.0.1:";
    std::string said;
    platform::RunLoop::main().runUntil(
        [&] {
            said = testing_support::readTextFile(output_);
            const auto at = said.find(marker);
            // Waits for the line's end as well, because a read may catch half a number: 54 of
            // 54321.
            return at != std::string::npos && said.find('\n', at) != std::string::npos;
        },
        30);
    const auto at = said.find(marker);
    if (at == std::string::npos) throw std::runtime_error("kxa-gateway did not say its port: " + said);
    port = std::stoi(said.substr(at + marker.size()));
    if (uploads && !platform::RunLoop::main().runUntil([&] { return std::filesystem::exists(uploadConfig); }, 30))
        throw std::runtime_error("kxa-gateway wrote no upload configuration");
    if (media && !platform::RunLoop::main().runUntil([&] { return std::filesystem::exists(newsConfig); }, 30))
        throw std::runtime_error("kxa-gateway wrote no media configuration");
}

// A failed start throws in the constructor, so pid_ is a real child here and never -1, which kill
// would take as every process. The wait blocks until the child has ended and leaves no zombie.
GatewayProcess::~GatewayProcess() {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
}

std::string sanitizerOptionsWithoutLeakCheck() {
    const char* inherited = std::getenv("ASAN_OPTIONS");
    // Inherited options stay in front and the later setting wins: "verbosity=1" becomes
    // "ASAN_OPTIONS=verbosity=1:detect_leaks=0".
    return std::string("ASAN_OPTIONS=") + (inherited && *inherited ? std::string(inherited) + ":" : "") + "detect_leaks=0";
}

pid_t spawnProgram(std::vector<std::string> argv, const std::vector<std::string>& environment,
                   const std::filesystem::path& input, const std::filesystem::path& output, int inputMode, bool append) {
    std::vector<char*> argvPointers;
    for (auto& argument : argv) argvPointers.push_back(argument.data());
    argvPointers.push_back(nullptr);
    std::vector<std::string> env = environment;
    // Inherited entries are added without removing duplicates, so a name in both lists appears
    // twice, with the caller's entry first for a lookup that scans from the front.
    for (char** at = environ; *at; ++at) env.emplace_back(*at);
    std::vector<char*> envPointers;
    for (auto& entry : env) envPointers.push_back(entry.data());
    envPointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), inputMode, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC), 0600);
    // Must follow the opening of standard output: it copies that descriptor, so both streams share
    // one file and one offset.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    // Does not search PATH, and reports failure by its return value.
    const int spawned = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, argvPointers.data(), envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}
