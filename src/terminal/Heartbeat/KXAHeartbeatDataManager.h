#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"

// One point of a session's round-trip history.
struct KXAHeartbeatData {
    platform::Date eventTime;
    std::uint32_t roundtrip = 0;  // milliseconds; 4294967295 a missed beat; 0 for a background point
    std::int32_t type = 0;        // 0 a round trip (or missed beat), 1 the application went to the background
};

class KXAHeartbeatDataManager;

// Hears each round trip added, on the thread that added it.
class KXAHeartbeatDataManagerDelegate {
public:
    virtual ~KXAHeartbeatDataManagerDelegate() = default;
    virtual void dataUpdated(KXAHeartbeatDataManager& manager) = 0;
};

// The round-trip history of one session and its log file ("Private Documents/heartbeat-<time>.log"
// in the user's Library; the ten newest logs are kept). Thread-safe: echoes add points on the
// engine's thread, the screens read them on the main thread.
class KXAHeartbeatDataManager {
public:
    static constexpr std::size_t kKeptLogs = 10;

    // Creates the log under `folder` (default: the device home's "Library/Private Documents").
    explicit KXAHeartbeatDataManager(std::optional<std::filesystem::path> folder = std::nullopt);

    void addHeartbeat(std::uint32_t roundTrip);
    // The graph that draws the history while it is shown (held weakly; none: nobody is told).
    void setDelegate(std::weak_ptr<KXAHeartbeatDataManagerDelegate> delegate);
    void appToBackground();
    std::vector<KXAHeartbeatData> heartbeatData() const;
    std::optional<platform::Date> firstEvent() const;
    std::optional<platform::Date> lastEvent() const;
    const std::filesystem::path& logFilePath() const { return logFilePath_; }
    bool logFileExists() const { return logFileExists_; }

    static std::filesystem::path defaultFolder();
    // Deletes every heartbeat log (the log-off wipe).
    static void removeAllLogs(const std::filesystem::path& folder = defaultFolder());

private:
    void appendLine(const std::string& line);

    mutable std::mutex mutex_;  // guards data_, delegate_ and the log file
    std::weak_ptr<KXAHeartbeatDataManagerDelegate> delegate_;
    std::vector<KXAHeartbeatData> data_;
    std::filesystem::path logFilePath_;
    bool logFileExists_ = false;
};
