#pragma once

#include <cstdint>
#include <memory>

namespace platform {
class Timer;
}

// Watches the process's memory while a user is signed in: every `kInterval` seconds of the
// platform clock, on the run loop of the thread that started it, it logs the resident set at
// DEBUG in the MEMORY category, so a log shows how memory grew over a session. Starting twice
// keeps one timer; stopping (or releasing the watch) ends it.
class TarvoPerfToolsMemoryWatch : public std::enable_shared_from_this<TarvoPerfToolsMemoryWatch> {
public:
    static constexpr double kInterval = 60.0;

    static std::shared_ptr<TarvoPerfToolsMemoryWatch> create();
    ~TarvoPerfToolsMemoryWatch();

    void start();
    void stop();
    bool isWatching() const;
    // Logs the resident set now; what was logged (0 when the system does not say).
    std::uint64_t logMemory() const;

private:
    std::shared_ptr<platform::Timer> timer_;
};
