#pragma once

#include <sys/types.h>

#include <fcntl.h>

#include <filesystem>
#include <string>
#include <vector>

// The test gateway program on a free loopback port, with the demo user DEMO / demo; its CA
// certificate in `caFile`. Ended with SIGTERM when this goes.
class GatewayProcess {
public:
    // Throws std::runtime_error when the program does not start or does not say its port.
    // With `uploads`, the secure upload server too: kxa reaches it with `--upload-config uploadConfig`.
    // With `media`, the media server (TV stream, videos) too: kxa reaches it with `--news-config newsConfig`.
    explicit GatewayProcess(const std::filesystem::path& folder, bool uploads = false, bool media = false);
    ~GatewayProcess();
    GatewayProcess(const GatewayProcess&) = delete;
    GatewayProcess& operator=(const GatewayProcess&) = delete;

    std::filesystem::path caFile;
    std::filesystem::path uploadConfig;
    std::filesystem::path newsConfig;
    // The terminal's web and help hosts beside the gateway: kxa reads them with
    // `--terminal-config terminalConfig`.
    std::filesystem::path terminalConfig;
    int port = 0;

private:
    std::filesystem::path output_;
    pid_t pid_ = -1;
};

// The environment entry for a program whose end a test times: the sanitizer's leak check after
// the program's own end (thousands of font library allocations symbolised to match their
// suppression) can outlast the bound on a loaded machine. The other program tests check leaks.
std::string sanitizerOptionsWithoutLeakCheck();

// Starts `argv` (argv[0] the program's path) with `environment` before the inherited one, standard
// input from `input` (opened with `inputMode`), standard output and error into `output` (emptied,
// or added to with `append`). The child's pid, or -1 when it did not start.
pid_t spawnProgram(std::vector<std::string> argv, const std::vector<std::string>& environment,
                   const std::filesystem::path& input, const std::filesystem::path& output, int inputMode = O_RDONLY,
                   bool append = false);
