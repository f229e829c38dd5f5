#pragma once

#include <optional>
#include <string>

// Where the news layer records usage metrics. The metrics service lives in a screen library and
// is bound by the news app; until then a fetcher has none and records nothing.
class F2NewsMetricsRecorder {
public:
    // The usage type of news events ("NEWS").
    static constexpr int kNewsUsageType = 12;

    virtual ~F2NewsMetricsRecorder() = default;
    virtual void logEvent(const std::string& eventName) = 0;
    virtual void logUsageEvent(int usageType, const std::string& eventName, const std::optional<std::string>& eventArg) = 0;
};
