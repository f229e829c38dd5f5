#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "src/foundation/logging/Diagnostics.h"

class DiagnosticsObserver;
class FileLogger;

// The one process-wide diagnostics provider: the log files of every category, the device
// description that uploads and mails carry, and the switch (user default "diagnosticsLoggingKey")
// that turns file logging off. The logging front end calls it through the `Diagnostics` interface
// of the foundation library; everything else here is for the diagnostics subsystem and its screens.
//
// No lock of its own: the loggers are all made before the provider is published and each
// serialises itself; `enabled` is a flag set on the main thread and read anywhere.
class DiagnosticsProvider : public Diagnostics {
public:
    enum KXLogCategory : int {
        Transport = 1,
        General = 2,
        Crashes = 3,
        DeviceInformation = 4,  // an upload category without files
    };

    // Builds the provider on the first call; every later call throws std::runtime_error
    // "Diagnostics::createDiagnosticsProvider can be called only once".
    static std::shared_ptr<DiagnosticsProvider> createDiagnosticsProvider();
    // Lets the next createDiagnosticsProvider build a new provider (tests: one per home).
    static void resetForTesting();

    // The device strings given here instead of read from the device (tests, and the loggers' folder).
    struct DeviceStrings {
        std::string appVersion;
        std::string deviceType;
        std::string deviceModel;
        std::string osVersion;
    };
    explicit DiagnosticsProvider(DeviceStrings device);
    ~DiagnosticsProvider() override;

    // Diagnostics (the front end's calls).
    void logGeneral(LogLevelType level, const std::string& line) override;
    void logTransport(const std::string& line) override;

    void log(int category, LogLevelType level, const std::string& text);
    void logCrash(const std::string& text);
    void flush();
    void wipeAllData();
    void files(int category, std::vector<std::string>& out);
    std::string logFileContent(int category, const std::string& fileName);
    void removeFileIfNotActive(int category, const std::string& fileName);
    bool isEncoded(int category);
    // Every file of the category, oldest first, joined with nothing between them.
    std::string logDump(int category);
    bool hasCrashes();
    std::string deviceInfo(const std::string& deviceId) const;

    void addObserver(const std::shared_ptr<DiagnosticsObserver>& observer);
    void removeObserver(const DiagnosticsObserver* observer);
    void addObserverForCategory(const std::shared_ptr<DiagnosticsObserver>& observer, int category);
    void removeObserverForCategory(const DiagnosticsObserver* observer, int category);

    // Reads "diagnosticsLoggingKey" (absent: stores YES).
    void updateEnabledState();
    // Stores NO under "diagnosticsLoggingKey": logging stops from the next activation on.
    static void disable();
    bool isEnabled() const { return enabled_.load(); }

    const std::string& appVersion() const { return device_.appVersion; }
    const std::string& deviceType() const { return device_.deviceType; }
    const std::string& deviceModel() const { return device_.deviceModel; }
    const std::string& osVersion() const { return device_.osVersion; }

    // The logger of a category; empty (after a console message) for one without files.
    std::shared_ptr<FileLogger> logger(int category) const;

private:
    std::atomic<bool> enabled_{true};
    std::map<int, std::shared_ptr<FileLogger>> loggers_;
    const DeviceStrings device_;
};
