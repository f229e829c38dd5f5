#include "src/terminal/Session/EngineSessionSharing.h"

#include <chrono>
#include <mutex>
#include <thread>

#include "src/terminal/Session/KXAIcaFile.h"

namespace {

constexpr double kRetryWait = 1.0;
constexpr int kMaximumNotYet = 11;

std::mutex& operationsMutex() {
    static std::mutex mutex;
    return mutex;
}

SessionSharingOperations& installedOperations() {
    static SessionSharingOperations operations;
    return operations;
}

SessionSharingOperations operations() {
    std::lock_guard lock(operationsMutex());
    return installedOperations();
}

}  // namespace

void SharingInstallKitOperations(SessionSharingOperations installed) {
    std::lock_guard lock(operationsMutex());
    installedOperations() = std::move(installed);
}

int sessionSharingHandler(const std::optional<std::string>& icaFile) {
    const auto kit = operations();
    const auto consider = [&] { return kit.considerSessionSharing ? kit.considerSessionSharing() : 0; };
    const auto wait = [&] {
        if (kit.wait) kit.wait(kRetryWait);
        else std::this_thread::sleep_for(std::chrono::duration<double>(kRetryWait));
    };
    int notYet = 0;
    for (int answer = consider(); answer != 0; answer = consider()) {
        wait();
        if (answer != 2 || ++notYet == kMaximumNotYet) return 0;
    }
    if (!icaFile) return 0;
    std::string program;
    if (KXAIcaFile::getInitialProgram(icaFile, program) != KXAIcaFile::kOk) return 0;
    const int request = kit.sharingRequestHandler ? kit.sharingRequestHandler(program, std::string()) : 0;
    if ((request & 0xFFFF) != 0) return 0;
    return kit.waitForSeamlessSessionLaunch ? kit.waitForSeamlessSessionLaunch() : 0;
}
