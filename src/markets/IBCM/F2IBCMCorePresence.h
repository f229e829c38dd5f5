#pragma once

#include <memory>

// Told on the main thread each time the coverage core has learnt whether the user has the
// coverage monitor.
class F2IBCMCorePresenceDelegate {
public:
    virtual ~F2IBCMCorePresenceDelegate() = default;
    virtual void didGetPresenceStatusForCoverageMonitor() = 0;
};

// What the monitors list asks of the coverage core: whether the user has the coverage monitor,
// found out again on request. A core that cannot find out answers that the user has none.
class F2IBCMCorePresence {
public:
    virtual ~F2IBCMCorePresence() = default;
    virtual bool hasCoverageMonitor() const = 0;
    virtual void refreshPresenceStatus() = 0;
    virtual void setPresenceDelegate(std::weak_ptr<F2IBCMCorePresenceDelegate> delegate) = 0;
};
