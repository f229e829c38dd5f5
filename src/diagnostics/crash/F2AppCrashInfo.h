#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The record of one crash, kept as an XML property list (the crash marker file) with the keys
// "type", "app", "name", "topViewController", "reason", "time", "systemVersion", "deviceVersion"
// and "callstack" (exactly 20 lines).
class F2AppCrashInfo {
public:
    static constexpr std::size_t kCallStackLines = 20;

    enum CrashType {
        UnknownException = 0,
        NSException = 1,
        CxxException = 2,
        KXException = 3,
        KestrolanException = 4,
        UnixSignal = 5,
    };

    F2AppCrashInfo();

    bool saveToFile(const std::filesystem::path& path) const;
    // Empties every text field, then sets each present one; absent "callstack" empties the lines.
    bool loadFromFile(const std::filesystem::path& path);

    // The first min(count, 20) lines; nothing empties all 20; an empty list changes nothing.
    void setCallStackSymbols(const std::optional<std::vector<std::string>>& lines);
    const std::vector<std::string>& callStackSymbols() const { return callStack_; }

    int crashType() const;
    // A number outside the table stores "MISSING" (which reads back as 0).
    void setCrashType(int type);
    const std::string& crashTypeString() const { return crashType_; }

    const std::string& lastRunApp() const { return lastRunApp_; }
    void setLastRunApp(const std::string& value) { lastRunApp_ = value; }
    const std::string& name() const { return name_; }
    void setName(const std::string& value) { name_ = value; }
    const std::string& topViewController() const { return topViewController_; }
    void setTopViewController(const std::string& value) { topViewController_ = value; }
    const std::string& reason() const { return reason_; }
    void setReason(const std::string& value) { reason_ = value; }
    const std::string& time() const { return time_; }
    void setTime(const std::string& value) { time_ = value; }
    const std::string& systemVersion() const { return systemVersion_; }
    void setSystemVersion(const std::string& value) { systemVersion_ = value; }
    const std::string& deviceVersion() const { return deviceVersion_; }
    void setDeviceVersion(const std::string& value) { deviceVersion_ = value; }

    std::string description() const;

private:
    std::string crashType_;
    std::string lastRunApp_;
    std::string name_;
    std::string topViewController_;
    std::string reason_;
    std::string time_;
    std::string systemVersion_;
    std::string deviceVersion_;
    std::vector<std::string> callStack_;
};
