#pragma once

#include <memory>

#include "src/home/Widgets/F2AppWidgets.h"
#include "src/markets/IBCM/F2IBCMCorePresence.h"
#include "src/markets/Monitors/F2ViewLibListModel.h"

class F2UserContext;

// The Monitors app's widget catalogue: "Last Viewed Monitor" first, then "Investment Banking" with
// the coverage summary while the user has coverage, then one section per group of the user's
// monitors. Rebuilt, and its observers told, at every list or coverage answer. Made with
// `create`. Main thread.
class F2MonitorAppWidgets : public F2AppWidgets, public F2ViewLibListModelDelegate, public F2IBCMCorePresenceDelegate {
public:
    static constexpr const char* kLastViewedTitle = "Last Viewed Monitor";

    // Without a coverage core there is no coverage entry; `coverage` stands in for the user's core.
    static std::shared_ptr<F2MonitorAppWidgets> create(const std::shared_ptr<F2UserContext>& userContext,
                                                       std::shared_ptr<F2IBCMCorePresence> coverage = nullptr);
    ~F2MonitorAppWidgets() override;

    void updateContent();
    void responseReady(F2ViewLibListModel& model) override;
    void didGetPresenceStatusForCoverageMonitor() override;

    const std::shared_ptr<F2ViewLibListModel>& monitorsListModel() const { return m_monitorsListModel; }
    const std::shared_ptr<F2IBCMCorePresence>& coverage() const { return m_ibcmCore; }

private:
    std::shared_ptr<F2ViewLibListModel> m_monitorsListModel;
    std::shared_ptr<F2IBCMCorePresence> m_ibcmCore;
};
