/*
 * Keeps a session's round trips and background moves in memory, and mirrors each as a line in a
 * log file of its own. Constructing it creates that file and prunes older ones. The mutex guards
 * the history and the delegate, and readers get copies, so the history may grow while a caller
 * works on what it received.
 */
#include "src/terminal/Heartbeat/KXAHeartbeatDataManager.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <system_error>

#include "platform/foundation/DeviceHome.h"

namespace fs = std::filesystem;

namespace {

// Local time in whole seconds. Both patterns used here give 19 characters for a four-digit year,
// well within the buffer.
std::string formatted(const platform::Date& date, const char* pattern) {
    const auto seconds = static_cast<std::time_t>(date.secondsSince1970);
    std::tm parts{};
    ::localtime_r(&seconds, &parts);
    char text[64] = {};
    std::strftime(text, sizeof text, pattern, &parts);
    return text;
}

}  // namespace

fs::path KXAHeartbeatDataManager::defaultFolder() { return platform::DeviceHome::current().library() / "Private Documents"; }

KXAHeartbeatDataManager::KXAHeartbeatDataManager(std::optional<fs::path> folder) {
    const fs::path where = folder.value_or(defaultFolder());
    std::error_code error;
    fs::create_directories(where, error);
    logFilePath_ = where / ("heartbeat-" + formatted(platform::Date::now(), "%Y_%m_%d_%H_%M_%S") + ".log");
    { std::ofstream(logFilePath_, std::ios::trunc); }
    // Failures so far raise no exception; they show up here as a missing file. The history is then
    // still kept in memory, but appendLine writes nothing.
    logFileExists_ = fs::exists(logFilePath_, error);
    // The ten newest logs stay (the names carry their creation time).
    std::vector<fs::path> logs;
    for (const auto& entry : fs::directory_iterator(where, error))
        if (entry.path().filename().string().rfind("heartbeat-", 0) == 0) logs.push_back(entry.path());
    // The zero-padded fields run from year to second, so name order is age order. The new log is
    // in the list and counts towards the limit. Each pass erases an entry even if the removal
    // fails, so the loop ends.
    std::sort(logs.begin(), logs.end());
    while (logs.size() > kKeptLogs) {
        fs::remove(logs.front(), error);
        logs.erase(logs.begin());
    }
}

// Both callers hold mutex_, which keeps the lines in the order of the history. The file is opened
// and closed for each line, so none waits in a buffer.
void KXAHeartbeatDataManager::appendLine(const std::string& line) {
    if (!logFileExists_) return;
    std::ofstream out(logFilePath_, std::ios::app);
    out << line;
}

void KXAHeartbeatDataManager::addHeartbeat(std::uint32_t roundTrip) {
    const auto now = platform::Date::now();
    std::shared_ptr<KXAHeartbeatDataManagerDelegate> delegate;
    {
        std::lock_guard lock(mutex_);
        data_.push_back({now, roundTrip, 0});
        appendLine(formatted(now, "%Y-%m-%d %H:%M:%S") + ": " + std::to_string(roundTrip) + "ms\n");
        delegate = delegate_.lock();
    }
    // Outside the lock: the graph reads the history when it hears of it.
    if (delegate) delegate->dataUpdated(*this);
}

void KXAHeartbeatDataManager::setDelegate(std::weak_ptr<KXAHeartbeatDataManagerDelegate> delegate) {
    std::lock_guard lock(mutex_);
    delegate_ = std::move(delegate);
}

// The entry is marked with 1 where heartbeats have 0, and its round trip of 0 is no measurement.
// The delegate is not told; it can read the entry after the next heartbeat.
void KXAHeartbeatDataManager::appToBackground() {
    const auto now = platform::Date::now();
    std::lock_guard lock(mutex_);
    data_.push_back({now, 0, 1});
    appendLine(formatted(now, "%Y-%m-%d %H:%M:%S") + ": application to background\n");
}

std::vector<KXAHeartbeatData> KXAHeartbeatDataManager::heartbeatData() const {
    std::lock_guard lock(mutex_);
    return data_;
}

std::optional<platform::Date> KXAHeartbeatDataManager::firstEvent() const {
    std::lock_guard lock(mutex_);
    if (data_.empty()) return std::nullopt;
    return data_.front().eventTime;
}

std::optional<platform::Date> KXAHeartbeatDataManager::lastEvent() const {
    std::lock_guard lock(mutex_);
    if (data_.empty()) return std::nullopt;
    return data_.back().eventTime;
}

// Stricter than the pruning in the constructor: the name must also end in .log. A folder that
// cannot be read gives an empty loop.
void KXAHeartbeatDataManager::removeAllLogs(const fs::path& folder) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const auto name = entry.path().filename().string();
        if (name.rfind("heartbeat-", 0) == 0 && name.size() > 4 && name.ends_with(".log")) fs::remove(entry.path(), error);
    }
}
