#pragma once

#include <cstdint>
#include <optional>

class F2NewsConfigurationProtocol;
class F2Observers;

// Told that the news settings or the server's news limits may have changed; observers re-read
// what they need.
class F2NewsConfigurationObserver {
public:
    virtual ~F2NewsConfigurationObserver() = default;
    virtual void didChangeConfiguration(F2NewsConfigurationProtocol& configuration) = 0;
};

// The news settings and limits the provider, the scheduled download and the screens read.
class F2NewsConfigurationProtocol {
public:
    virtual ~F2NewsConfigurationProtocol() = default;
    virtual F2Observers& observers() = 0;
    // Seconds between two scheduled downloads.
    virtual double downloadTimeInterval() const = 0;
    // 0 never, 1 only over Wi-Fi, 2 over any network.
    virtual int autoDownloadConnectivity() const = 0;
    virtual bool downloadAttachments() const = 0;
    virtual bool downloadImages() const = 0;
    virtual float fontSize() const = 0;
    virtual void setFontSize(float factor) = 0;
    virtual std::uint32_t maxHeadlineCount() const = 0;
    // None: no limit.
    virtual std::optional<std::int64_t> newsPageHeadlinesPerSectionLimit() const = 0;
};
