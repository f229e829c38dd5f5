/*
 * Sends every log line, read and deletion to the file logger of its category, looked up by number
 * in a map that is filled in the constructor and not changed afterwards. Writing and flushing
 * first pass the enabled flag, while reading, wiping and observing work with logging off too. The
 * factory allows one provider per process, collects the device strings for it and loads the stored
 * switch before handing it out.
 */
#include "src/diagnostics/logs/DiagnosticsProvider.h"

#include <mutex>
#include <stdexcept>

#include "platform/foundation/UserDefaults.h"
#include "platform/text/TimeZone.h"
#include "src/diagnostics/logs/DiagnosticsConsole.h"
#include "src/diagnostics/logs/FileLogger.h"
#include "src/foundation/kxlib/F2UtilsApplication.h"
#include "src/transport/TarvoTransport/TarvoTransportDeviceInfo.h"

namespace {

constexpr const char* kLoggingKey = "diagnosticsLoggingKey";

std::mutex providerMadeMutex;  // guards providerMade
bool providerMade = false;

// Size and count limits are the same for all the loggers; entry format, entry length and
// encryption are what differs between categories.
FileLogger::Configuration configuration(std::int32_t format, std::uint32_t maxEntryLength, bool encrypt) {
    FileLogger::Configuration config;
    config.entryFormat = format;
    config.maxFileSize = 100000;
    config.maxFileCount = 10;
    config.maxEntryLength = maxEntryLength;
    config.encryptEntries = encrypt;
    return config;
}

}  // namespace

std::shared_ptr<DiagnosticsProvider> DiagnosticsProvider::createDiagnosticsProvider() {
    {
        // Check and set happen under one lock, so of two threads calling at once one goes on and
        // the other throws. The lock is released before the device is queried.
        std::lock_guard guard(providerMadeMutex);
        if (providerMade) throw std::runtime_error("Diagnostics::createDiagnosticsProvider can be called only once");
        providerMade = true;
    }
    DeviceStrings device;
    device.appVersion = F2Utils::appVersionFromBundle();
    device.deviceType = F2Utils::productName();
    device.deviceModel =
        TarvoTransportDeviceInfo::deviceModel() + " (" + TarvoTransportDeviceInfo::deviceSpecificModel() + ")";
    device.osVersion =
        TarvoTransportDeviceInfo::deviceOSName() + " (" + TarvoTransportDeviceInfo::deviceOSVersion() + ")";
    auto provider = std::make_shared<DiagnosticsProvider>(std::move(device));
    // enabled_ starts out true, so the stored switch has to be read before a caller gets the
    // provider; otherwise lines would be written although logging was turned off.
    provider->updateEnabledState();
    return provider;
}

// Clears the flag only: a provider made earlier lives on for as long as someone holds it.
void DiagnosticsProvider::resetForTesting() {
    std::lock_guard guard(providerMadeMutex);
    providerMade = false;
}

// Only the general log is encrypted. Crashes use entry format 1 and a longer entry limit, 120000
// against 100000. DeviceInformation (4) gets no logger, so logger(4) returns null.
DiagnosticsProvider::DiagnosticsProvider(DeviceStrings device) : device_(std::move(device)) {
    loggers_[Transport] = std::make_shared<FileLogger>("logs_transport", configuration(0, 100000, false));
    loggers_[General] = std::make_shared<FileLogger>("logs_general", configuration(0, 100000, true));
    loggers_[Crashes] = std::make_shared<FileLogger>("logs_crashes", configuration(1, 120000, false));
}

DiagnosticsProvider::~DiagnosticsProvider() = default;

std::shared_ptr<FileLogger> DiagnosticsProvider::logger(int category) const {
    const auto found = loggers_.find(category);
    if (found == loggers_.end()) {
        diagnosticsConsole("Logger for category " + std::to_string(category) + " has not been initialized");
        return nullptr;
    }
    return found->second;
}

void DiagnosticsProvider::logGeneral(LogLevelType level, const std::string& line) { log(General, level, line); }
void DiagnosticsProvider::logTransport(const std::string& line) { log(Transport, LogLevelType::INFO, line); }
// Passes the same switch as other lines: with logging off, the crash text is dropped.
void DiagnosticsProvider::logCrash(const std::string& text) { log(Crashes, LogLevelType::ERROR, text); }

void DiagnosticsProvider::log(int category, LogLevelType level, const std::string& text) {
    // Tested before the lookup, so with logging off even an unknown category leaves no console
    // message.
    if (!enabled_.load()) return;
    if (auto found = logger(category)) found->log(level, text);
}

void DiagnosticsProvider::flush() {
    if (!enabled_.load()) return;
    for (const auto& [category, fileLogger] : loggers_) fileLogger->flush();
}

// Does not look at the enabled flag, so files left from before logging was turned off can still be
// wiped.
void DiagnosticsProvider::wipeAllData() {
    for (const auto& [category, fileLogger] : loggers_) fileLogger->wipeAllFiles();
}

void DiagnosticsProvider::files(int category, std::vector<std::string>& out) {
    if (auto found = logger(category)) found->files(out);
}

std::string DiagnosticsProvider::logFileContent(int category, const std::string& fileName) {
    auto found = logger(category);
    // An unknown category yields an empty string, which a caller cannot tell from empty content.
    return found ? found->logFileContent(fileName) : std::string();
}

void DiagnosticsProvider::removeFileIfNotActive(int category, const std::string& fileName) {
    if (auto found = logger(category)) found->removeFileIfNotActive(fileName);
}

bool DiagnosticsProvider::isEncoded(int category) {
    auto found = logger(category);
    return found ? found->needsEncoding() : false;
}

std::string DiagnosticsProvider::logDump(int category) {
    auto found = logger(category);
    if (!found) return {};
    std::vector<std::string> names;
    found->files(names);
    std::string dump;
    // No lock spans the listing and the reads, so the category may change between two files of one
    // dump.
    for (const auto& name : names) dump += found->logFileContent(name);
    return dump;
}

bool DiagnosticsProvider::hasCrashes() {
    std::vector<std::string> names;
    files(Crashes, names);
    // Judged by the presence of a file, without reading its content.
    return !names.empty();
}

std::string DiagnosticsProvider::deviceInfo(const std::string& deviceId) const {
    std::string info;
    info += "Device Id: " + deviceId + "\n";
    info += "App Version: " + device_.appVersion + "\n";
    info += "Device Type: " + device_.deviceType + "\n";
    info += "Device Model: " + device_.deviceModel + "\n";
    info += "OS Version: " + device_.osVersion + "\n";
    // The time zone is looked up on each call, unlike the device strings, which were fixed when
    // the provider was made.
    info += "Current Timezone: " + platform::text::TimeZone::local().name() + "\n";
    return info;
}

// Registers with the logger of each category. The observer's calls carry at most a file name, so
// one that must know the category should use addObserverForCategory.
void DiagnosticsProvider::addObserver(const std::shared_ptr<DiagnosticsObserver>& observer) {
    for (const auto& [category, fileLogger] : loggers_) fileLogger->addObserver(observer);
}

void DiagnosticsProvider::removeObserver(const DiagnosticsObserver* observer) {
    for (const auto& [category, fileLogger] : loggers_) fileLogger->removeObserver(observer);
}

void DiagnosticsProvider::addObserverForCategory(const std::shared_ptr<DiagnosticsObserver>& observer, int category) {
    if (auto found = logger(category)) found->addObserver(observer);
}

void DiagnosticsProvider::removeObserverForCategory(const DiagnosticsObserver* observer, int category) {
    if (auto found = logger(category)) found->removeObserver(observer);
}

void DiagnosticsProvider::updateEnabledState() {
    auto& defaults = platform::UserDefaults::standard();
    const platform::Value stored = defaults.object(kLoggingKey);
    // Absent and false are different cases. On a first run nothing is stored, so true is written
    // and logging is on; after disable() the stored false reaches the else branch and turns it
    // off.
    if (stored.isNull()) {
        defaults.set(kLoggingKey, true);
        defaults.synchronize();
        enabled_.store(true);
    } else {
        enabled_.store(stored.boolValue());
    }
}

// Being static, it changes the stored default but no provider's enabled_, which follows when
// updateEnabledState next runs.
void DiagnosticsProvider::disable() {
    auto& defaults = platform::UserDefaults::standard();
    defaults.set(kLoggingKey, false);
    defaults.synchronize();
}
