/*
 * Sends one status question, then books its own start() again, so start() is both the entry point
 * and each later tick. Answers go to the service's delegate, not here.
 */
#include "src/people/ui/ViewControllers/Ring/F2RingCallStatusPoller.h"

#include "platform/dispatch/Queue.h"
#include "src/people/API/Ring/F2RingDataService.h"
#include "src/people/API/Ring/Requests/F2RingQuery.h"

F2RingCallStatusPoller::F2RingCallStatusPoller(std::weak_ptr<F2RingDataService> dataService, std::string callGuid,
                                               std::string callMode, std::string appName)
    : m_dataService(std::move(dataService)), m_callGuid(std::move(callGuid)), m_callMode(std::move(callMode)),
      m_appName(std::move(appName)) {}

void F2RingCallStatusPoller::start() {
    m_stopped = false;
    const auto service = m_dataService.lock();
    if (!service) {
        m_stopped = true;
        return;
    }
    service->getCallStatusForQuery(std::make_shared<F2RingGetCallStatusQuery>(m_appName, m_callGuid, m_callMode));
    auto self = shared_from_this();  // the scheduled tick keeps the poller alive
    platform::dispatch::Queue::main()->after(kIntervalSeconds, [self] {
        // stop() does not cancel a booked tick; the tick reads the flag here, does nothing and
        // lets go of the poller.
        if (!self->m_stopped) self->start();
    });
}
