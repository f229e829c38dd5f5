#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/datagrid/datagrid/F2DataGridControllerCommandDelegate.h"
#include "src/home/ui/Widgets/F2RotatingWidget.h"
#include "src/home/ui/Widgets/F2WidgetController.h"
#include "src/markets/IBCM/F2IBCMCoreDelegates.h"
#include "src/markets/IBCM/F2IBCMCorePresence.h"

class F2DataGrid;
class F2IBCMCore;
class F2ModalLoadingView;

// The coverage summary on the home: the ungrouped coverage grid of the user's chosen period, at
// most 5 data rows and 8 columns, its subtitle naming the period, refreshed every 30 s; "see more"
// opens the dashboard through the monitors list. A user who turns out to cover no company loses
// the widget from the home. Made with `create`. Main thread.
class F2IBCMSummaryWidget : public F2WidgetController,
                            public F2IBCMCoreCoverageMonitorDelegate,
                            public F2IBCMCorePresenceDelegate,
                            public F2DataGridControllerCommandDelegate,
                            public F2RotatingWidget {
public:
    static constexpr std::uint32_t kDataRowLimit = 5;
    static constexpr std::uint32_t kColumnLimit = 8;
    static constexpr double kMarginHack = 6;

    // The data the home stores for it: the monitor widget form for "IBCM monitor", key
    // "IBCM Summary Widget", subtitle "Coverage Dashboard".
    static std::shared_ptr<F2WidgetData> createWidgetData();

    static std::shared_ptr<F2IBCMSummaryWidget> create(const std::shared_ptr<F2WidgetData>& data,
                                                       const std::shared_ptr<F2UserContext>& userContext,
                                                       std::shared_ptr<F2IBCMCore> core = nullptr);
    F2IBCMSummaryWidget(std::shared_ptr<F2WidgetData> data, const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2IBCMCore> core);
    ~F2IBCMSummaryWidget() override;

    std::shared_ptr<F2WidgetView> createWidgetView() override;
    void viewDidLoad() override;
    void widgetDidAppear() override;
    void refreshWidget(bool force) override;
    void transportRunningStateDidStart() override { refreshWidget(false); }
    bool shouldAutoRefresh() const override { return true; }
    bool usesMarketData() const override { return true; }
    void marketDataLockStatusWasChanged(int status) override;
    void seeMore(const std::shared_ptr<platform::Object>& sender) override;
    void widgetLayoutDidChange(platform::ui::Size size) override;

    void didGetUserGroups() override {}
    void didGetCoverageMonitorData(const std::shared_ptr<F2MarketViewData>& data, platform::Date requestDate) override;
    void didNotGetCoverageMonitorData() override;
    void didGetPresenceStatusForCoverageMonitor() override;
    void performControllerCommand(const std::string& command) override;

    const std::shared_ptr<F2IBCMCore>& core() const { return m_core; }
    const std::shared_ptr<F2DataGrid>& dataGrid() const { return m_dataGrid; }
    const std::shared_ptr<F2ModalLoadingView>& loadingView() const { return m_loadingView; }
    // "<title> (<period name>)".
    void updateSubtitle();

private:
    void setup();
    void refreshGridData();
    void loadConfiguration();
    void adjustViewPositions();

    std::shared_ptr<F2IBCMCore> m_core;
    std::shared_ptr<F2DataGrid> m_dataGrid;
    std::shared_ptr<F2ModalLoadingView> m_loadingView;
    std::string m_initialTitle;
};
