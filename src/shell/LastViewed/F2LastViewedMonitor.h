#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "src/theme/core/Observers/F2Observers.h"

class F2KeyValueStore;
class F2LastViewedMonitor;

// Told on the main queue after the last viewed monitor changed.
class F2LastViewedMonitorObserver {
public:
    virtual ~F2LastViewedMonitorObserver() = default;
    virtual void lastViewedMonitorDidChange(F2LastViewedMonitor& lastViewedMonitor) = 0;
};

// The market monitor the user looked at last, kept in the user's key-value store (not mirrored).
// Setting a value equal to the present one does nothing; a change is stored and the observers are
// told asynchronously on the main queue. Main thread.
class F2LastViewedMonitor : public std::enable_shared_from_this<F2LastViewedMonitor> {
public:
    static constexpr const char* kContext = "F2LastViewedMonitorContext";
    static constexpr const char* kViewKey = "F2LastViewedMonitorKey";
    static constexpr const char* kLastKeyType = "F2LastViewedMonitorLastKeyType";
    // What the view key stands for.
    static constexpr std::int32_t kKeyTypeNone = 0;
    static constexpr std::int32_t kKeyTypeMonitor = 1;
    static constexpr std::int32_t kKeyTypeCoverageMonitor = 2;

    static std::shared_ptr<F2LastViewedMonitor> create(std::shared_ptr<F2KeyValueStore> keyValueStore);

    const std::optional<std::string>& viewKey() const { return viewKey_; }
    void setViewKey(const std::string& viewKey);
    std::int32_t lastKeyType() const { return lastKeyType_; }
    void setLastKeyType(std::int32_t lastKeyType);

    void addObserver(const std::shared_ptr<platform::Object>& observer) { observers_.addObserver(observer); }
    void removeObserver(const std::shared_ptr<platform::Object>& observer) { observers_.removeObserver(observer); }

    explicit F2LastViewedMonitor(std::shared_ptr<F2KeyValueStore> keyValueStore);

private:
    void notify();

    F2Observers observers_;
    std::shared_ptr<F2KeyValueStore> keyValueStore_;
    std::optional<std::string> viewKey_;
    std::int32_t lastKeyType_ = kKeyTypeNone;
};
