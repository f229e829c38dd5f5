#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertViewDelegate.h"
#include "src/terminal/Heartbeat/KXAHeartbeatInfo.h"
#include "src/terminal/ui/Heartbeat/KXAConnectionWarning.h"
#include "src/terminal/ui/Heartbeat/KXANetworkStatsViewController.h"

namespace platform {
class Timer;
}
namespace platform::ui {
class AlertView;
}
class KXAHeartbeatDataManager;
class KXAVirtualChannel;
class SessionViewController;

// The session's heartbeat monitor: beats on the private channel at the host's interval, turns
// each echo into a round trip (history, log, the connection quality of the toolbar's indicator),
// and every 5 s checks for missed beats, a lost connection ("Your connection has been lost") and a
// slow one (the connection warning). Echoes are measured on arrival and handed to the main thread
// in order; everything here runs on the main thread. Times are seconds of the platform clock.
class KXAHeartbeat : public std::enable_shared_from_this<KXAHeartbeat>,
                     public KXAConnectionWarningDelegate,
                     public KXANetworkStatsDelegate,
                     public platform::ui::AlertViewDelegate {
public:
    static constexpr const char* kNetworkStatusNotification = "KXANetworkStatusNotification";
    static constexpr const char* kQualityValueKey = "QualityValue";
    static constexpr double kWatchInterval = 5.0;
    static constexpr std::size_t kRecentRoundTrips = 5;

    static std::shared_ptr<KXAHeartbeat> create(const KXAHeartbeatInfo& info, const std::shared_ptr<SessionViewController>& session,
                                                std::shared_ptr<KXAVirtualChannel> channel, std::function<double()> mediaTime);
    KXAHeartbeat(const KXAHeartbeatInfo& info, const std::shared_ptr<SessionViewController>& session,
                 std::shared_ptr<KXAVirtualChannel> channel, std::function<double()> mediaTime);
    ~KXAHeartbeat() override;

    void incomingHeartbeat(std::uint32_t roundTrip);
    void watch();
    void cleanup();
    void keyboardWillChange();
    // The keyboard now stands that high (0 when hidden): the warning moves above it.
    void keyboardDidChange(double keyboardHeight);
    void didRotate();
    // The network statistics over the session view (made the first time, shown again after).
    void showNetworkStats();
    const std::shared_ptr<KXANetworkStatsViewController>& networkStats() const { return m_networkStats; }
    // KXANetworkStatsDelegate
    void networkStatsClosed() override { m_networkStats.reset(); }

    const KXAHeartbeatInfo& info() const { return m_info; }
    void setInfo(const KXAHeartbeatInfo& info) { m_info = info; }
    std::shared_ptr<SessionViewController> session() const { return m_session.lock(); }
    // Adds a round trip (ms) to the history.
    void addHeartbeat(std::uint32_t roundTrip);
    std::uint32_t lastRoundtrip() const { return m_lastRoundtrip; }
    std::uint32_t lastQualityValue() const { return m_lastQualityValue; }
    const std::shared_ptr<KXAHeartbeatDataManager>& dataManager() const { return m_dataMgr; }
    const std::shared_ptr<KXAConnectionWarning>& connectionWarning() const { return m_connectionWarning; }
    void setConnectionWarning(std::shared_ptr<KXAConnectionWarning> warning) { m_connectionWarning = std::move(warning); }
    const std::shared_ptr<platform::ui::AlertView>& timeoutAlert() const { return m_timeoutAlert; }
    // The send period: interval / 1000 whole seconds, at least one.
    double sendPeriod() const;

    // KXAConnectionWarningDelegate
    void connectionWarningIgnore() override { m_ignoreLatencyWarnings = true; }
    void connectionWarningClose(double fadeSeconds) override;
    // platform::ui::AlertViewDelegate
    void clickedButtonAtIndex(platform::ui::AlertView& alert, long buttonIndex) override;

private:
    void start();
    void sendBeat();
    void updateIndicator(std::uint32_t roundTrip);
    void showTimeoutAlert();
    void closeTimeoutAlert();
    void showLatencyAlert();
    void leaveSessionSoon();
    void appToBackground();
    void appBecameActive();
    double now() const;
    static std::uint32_t millisecondsBetween(double earlier, double later);

    std::weak_ptr<SessionViewController> m_session;
    std::shared_ptr<KXAVirtualChannel> m_channel;
    std::function<double()> m_mediaTime;
    bool m_isAppActive = true;
    std::shared_ptr<platform::Timer> m_heartbeatTimer;
    std::shared_ptr<platform::Timer> m_watchTimer;
    KXAHeartbeatInfo m_info;
    double m_lastHeartbeat = 0;
    std::uint32_t m_lastRoundtrip = 0;
    std::uint32_t m_lastQualityValue = 0;
    std::deque<std::uint32_t> m_lastHeartbeats;  // newest first
    double m_lastDisplayedLatencyMessage = 0;
    double m_lastDisplayedDownMessage = 0;
    bool m_latencyMessageDisplayed = false;
    bool m_downMessageDisplayed = false;
    bool m_ignoreLatencyWarnings = false;
    std::shared_ptr<platform::ui::AlertView> m_timeoutAlert;
    std::shared_ptr<KXAHeartbeatDataManager> m_dataMgr;
    std::shared_ptr<KXAConnectionWarning> m_connectionWarning;
    std::shared_ptr<KXANetworkStatsViewController> m_networkStats;
    platform::ObserverToken m_activeObserver;
    platform::ObserverToken m_backgroundObserver;
};
