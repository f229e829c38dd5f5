#pragma once

#include <memory>
#include <string>

class F2RingDataService;

// Asks for one call's status every 2 seconds on the main queue, the next question 2 seconds after
// the previous one went out, until stopped or its data service is gone (a closed call screen's
// poller then ends instead of ticking for ever). Main thread.
class F2RingCallStatusPoller : public std::enable_shared_from_this<F2RingCallStatusPoller> {
public:
    static constexpr double kIntervalSeconds = 2;
    F2RingCallStatusPoller(std::weak_ptr<F2RingDataService> dataService, std::string callGuid, std::string callMode,
                           std::string appName);
    void start();
    void stop() { m_stopped = true; }
    bool isStopped() const { return m_stopped; }

private:
    std::weak_ptr<F2RingDataService> m_dataService;
    std::string m_callGuid;
    std::string m_callMode;
    std::string m_appName;
    bool m_stopped = true;
};
