#pragma once

#include <memory>

class TarvoTransport;

#include "src/markets/Monitors/F2ViewLibListModel.h"
#include "src/markets/ui/Widgets/F2MarketWidgetData.h"
#include "src/markets/ui/Widgets/F2MonitorWidget.h"
#include "src/shell/LastViewed/F2LastViewedMonitor.h"

// "Last Viewed Monitor": a monitor widget whose monitor is the user's last viewed one, followed as
// it changes. Without one it asks the monitors list and takes (and stores) the first monitor of
// the first group that has one; until then, and while the list has none, it reads "No monitor
// selected". Its column headers do not sort. Made with `create<F2LastViewedMonitorWidget>`. Main
// thread.
class F2LastViewedMonitorWidget : public F2MonitorWidget, public F2ViewLibListModelDelegate, public F2LastViewedMonitorObserver {
public:
    static constexpr const char* kSubtitle = "Last Viewed Monitor";

    // The same data for every such widget: it names no monitor.
    static std::shared_ptr<F2WidgetData> lastViewedMonitorWidgetData();

    using F2MonitorWidget::F2MonitorWidget;
    ~F2LastViewedMonitorWidget() override;

    void initWithData() override;
    bool isEqualToWidgetData(const std::shared_ptr<F2WidgetData>& data) const override;
    bool shouldShowNoMonitorsMessage() const { return !dataSource(); }
    const std::shared_ptr<F2ViewLibListModel>& monitorsListModel() const { return m_monitorsListModel; }

    void widgetDidAppear() override;
    void refreshWidget(bool force) override;
    // Heard by the widget's own transport observer, from creation on, not only while shown.
    void transportRunningStateDidStart() override {}
    void updateHeaderOnDataSourceUpdate(F2MarketDataSource& dataSource) override;
    void selectedHeader(F2MarketDataHeader& header, F2GridColumnHeader& columnHeader, unsigned columnIdx) override;

    void lastViewedMonitorDidChange(F2LastViewedMonitor& lastViewedMonitor) override;
    void responseReady(F2ViewLibListModel& model) override;

    // Asks for the list when there is neither a last viewed monitor nor a data source: what the
    // transport's running again does, shown or not.
    void requestMonitorListIfNeeded();

    // The first row of the first group that has rows, if any.
    static std::optional<F2ViewLibListModel::IndexPath> lastViewedMonitorIndexPathFromModel(const F2ViewLibListModel& model);

private:
    void useViewKey(const std::string& viewKey);
    void requestMonitorList();
    std::shared_ptr<F2LastViewedMonitor> lastViewedMonitor() const;

    std::shared_ptr<F2ViewLibListModel> m_monitorsListModel;
    // Registered with the transport from creation to destruction: a widget without a monitor
    // must retry when the connection comes back even while its home screen is covered.
    std::shared_ptr<TarvoTransport> m_observedTransport;
    std::shared_ptr<platform::Object> m_transportEar;
};
