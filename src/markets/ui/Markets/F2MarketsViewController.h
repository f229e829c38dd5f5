#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/datagrid/viewlib/F2ViewLibViewController.h"

class F2Segue;
struct F2MarketMonitor;

// One market view of the service (for example "WEI") as a view-library screen on application
// 117, and the segues that open a market monitor: a view-library view here, a monitor-service
// component on its own screens. On the pad they keep the markets list's selection in step.
class F2MarketsViewController : public F2ViewLibViewController {
public:
    static constexpr std::int32_t kMarketsAppID = 117;

    static std::shared_ptr<F2MarketsViewController> create(const std::string& title, const std::string& viewKey,
                                                           const std::shared_ptr<F2UserContext>& userContext,
                                                           std::int32_t appId = kMarketsAppID);
    explicit F2MarketsViewController(const std::shared_ptr<F2UserContext>& userContext);

    // The home-screen widget of this view: the market data widget for "WEI", the market widget
    // for any other view; both keep only the parameter values that differ from their defaults.
    std::shared_ptr<F2WidgetData> createWidgetData() override;

    // Null for a null monitor. A monitor-service component always opens with refresh on, whatever
    // landing mode and flag are given.
    static std::shared_ptr<F2Segue> segueForMonitor(const std::shared_ptr<const F2MarketMonitor>& monitor, bool refreshMarketList,
                                                    int landingMode = 0);
    // Landing mode 1: the soft segue (pushed over the current screen, master hidden); any other:
    // the normal one (the Markets stack popped to its root, the screen in the detail position).
    static std::shared_ptr<F2Segue> segueWithTitle(const std::string& title, const std::string& viewKey, bool refreshMarketList,
                                                   int landingMode = 0);
};

// The last viewed market view of earlier installations (read by the widget migration): nothing
// writes these defaults any more.
namespace ViewLibGridMarketsViewController {
std::string lastViewedMarketsKey();
std::string lastViewedMarketsDescription();
}  // namespace ViewLibGridMarketsViewController
