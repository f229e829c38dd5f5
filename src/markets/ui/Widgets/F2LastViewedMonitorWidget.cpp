/*
 * Keeps a monitor grid on the view key stored in the user's last viewed monitor. Creation builds a
 * data source from that key, or asks the list model for the monitors when no key is stored. The
 * list's answer is written to the last viewed monitor, whose change notice returns to this widget
 * and installs the data source. A transport observer repeats the request while key and data source
 * are both missing. Whether a data source exists is the state the other methods test, to choose
 * between refreshing and asking and to decide on the message.
 */
#include "src/markets/ui/Widgets/F2LastViewedMonitorWidget.h"

#include "platform/app/Device.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Thread.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/datagrid/market/F2ShortMarketDataSource.h"
#include "src/dataservices/ViewLib/ViewData.h"
#include "src/foundation/kxlib/NSDateKXAdditions.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/User/F2UserContext.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"

namespace {
constexpr const char* kLastViewedListViewKey = "Monitors";

// Hands the transport's running-state report to the widget on the main thread, holding the widget
// weakly: the transport may keep this a moment longer on its own thread, never the widget.
class LastViewedTransportEar : public platform::Object, public TarvoTransportStateRunningObserver {
public:
    explicit LastViewedTransportEar(std::weak_ptr<F2LastViewedMonitorWidget> widget) : widget_(std::move(widget)) {}
    void runningStateDidStart() override {
        if (platform::isMainThread()) {
            if (auto widget = widget_.lock()) widget->requestMonitorListIfNeeded();
            return;
        }
        // The block captures a copy of the weak pointer and not `this`, so it stays valid if the
        // observer is gone by the time the main queue runs it; a widget that has gone by then is
        // skipped.
        platform::dispatch::Queue::main()->async([weak = widget_] {
            if (auto widget = weak.lock()) widget->requestMonitorListIfNeeded();
        });
    }

private:
    std::weak_ptr<F2LastViewedMonitorWidget> widget_;
};
}  // namespace

std::shared_ptr<F2WidgetData> F2LastViewedMonitorWidget::lastViewedMonitorWidgetData() {
    return F2WidgetData::dataWithApp(std::string(kF2AppNameMonitors), std::string(kLastViewedMonitorWidgetReuseIdentifier), 1,
                                     platform::Value::dictionary({{kMarketGridWidgetAppIDDataKey, platform::Value(kF2MonitorsAppId)},
                                                                  {kMarketGridWidgetTitleDataKey, platform::Value("MONITOR")},
                                                                  {kMarketGridWidgetSubtitleDataKey, platform::Value(kSubtitle)}}));
}

F2LastViewedMonitorWidget::~F2LastViewedMonitorWidget() {
    if (m_observedTransport && m_transportEar) m_observedTransport->removeStateObserver(m_transportEar);
    // monitorsListModel() hands the model out, so it can outlive the widget; the delegate is
    // cleared for that case.
    if (m_monitorsListModel) m_monitorsListModel->setDelegate({});
}

std::shared_ptr<F2LastViewedMonitor> F2LastViewedMonitorWidget::lastViewedMonitor() const {
    const auto context = userContext();
    return context ? context->lastViewedMonitor() : nullptr;
}

void F2LastViewedMonitorWidget::initWithData() {
    F2MonitorWidget::initWithData();
    const auto last = lastViewedMonitor();
    // Registering needs a shared pointer to this widget, which does not exist yet inside a
    // constructor, hence this separate creation step.
    if (last) last->addObserver(sharedAs<platform::Object>());
    if (const auto context = userContext(); context && context->transport()) {
        m_observedTransport = context->transport();
        m_transportEar = std::make_shared<LastViewedTransportEar>(sharedAs<F2LastViewedMonitorWidget>());
        m_observedTransport->addStateObserver(m_transportEar);
    }
    m_monitorsListModel = F2ViewLibListModel::create(kF2MonitorsAppId, kLastViewedListViewKey, platform::Device::current().model());
    m_monitorsListModel->setDelegate(std::static_pointer_cast<F2ViewLibListModelDelegate>(sharedAs<F2LastViewedMonitorWidget>()));
    const auto key = last ? last->viewKey().value_or(std::string()) : std::string();
    if (!key.empty()) {
        setupDataSourceWithViewKey(key, appId(), 0, 0, std::nullopt);
        // Auto refresh starts off on this path, while useViewKey sets it from the widget's
        // visibility.
        dataSource()->setAutoRefreshEnabled(false);
    } else {
        requestMonitorList();
    }
}

bool F2LastViewedMonitorWidget::isEqualToWidgetData(const std::shared_ptr<F2WidgetData>& data) const {
    const auto own = widgetData();
    return own && data && own->isEqual(data);
}

void F2LastViewedMonitorWidget::widgetDidAppear() {
    F2MonitorWidget::widgetDidAppear();
    // The message calls elsewhere are skipped while there is no view, so the state is applied
    // again here.
    if (const auto view = marketGridView()) view->showMessage(shouldShowNoMonitorsMessage());
}

void F2LastViewedMonitorWidget::refreshWidget(bool force) {
    if (dataSource())
        F2MonitorWidget::refreshWidget(force);
    else
        requestMonitorList();
}

void F2LastViewedMonitorWidget::updateHeaderOnDataSourceUpdate(F2MarketDataSource& source) {
    const auto last = source.lastUpdate();
    const std::string updated = last ? NSDateKXAdditions::lastUpdatedString(*last) : std::string();
    // A view named FX that has no update time yet reads "(FX) "; without view data the time stands
    // alone.
    if (const auto data = source.viewData())
        setInfo("(" + data->name() + ") " + updated);
    else
        setInfo(updated);
}

void F2LastViewedMonitorWidget::selectedHeader(F2MarketDataHeader&, F2GridColumnHeader&, unsigned) {}

// Replaces the data source first, then binds, reloads and re-heads the grid from the new one.
// Without a view only the data source changes.
void F2LastViewedMonitorWidget::useViewKey(const std::string& key) {
    setupDataSourceWithViewKey(key, appId(), 0, 0, std::nullopt);
    dataSource()->setAutoRefreshEnabled(isWidgetVisible());
    if (const auto view = marketGridView()) {
        view->grid()->setDataSource(dataSource());
        view->grid()->reloadData();
        setGridHeaderWithDataSource(dataSource());
        view->showMessage(false);
    }
}

void F2LastViewedMonitorWidget::lastViewedMonitorDidChange(F2LastViewedMonitor& lastViewed) {
    const auto key = lastViewed.viewKey().value_or(std::string());
    // An empty key leaves the present monitor in place, and a repeated key does not rebuild a data
    // source that already follows it.
    if (key.empty() || (dataSource() && key == viewKey())) return;
    useViewKey(key);
}

void F2LastViewedMonitorWidget::requestMonitorListIfNeeded() {
    const auto last = lastViewedMonitor();
    const bool noKey = !last || last->viewKey().value_or(std::string()).empty();
    if (noKey && !dataSource()) requestMonitorList();
}

void F2LastViewedMonitorWidget::requestMonitorList() {
    if (const auto view = marketGridView()) view->showMessage(true);
    if (m_monitorsListModel) m_monitorsListModel->requestList(false);
}

std::optional<F2ViewLibListModel::IndexPath> F2LastViewedMonitorWidget::lastViewedMonitorIndexPathFromModel(const F2ViewLibListModel& model) {
    // With groups of 0, 0 and 3 rows the result is section 2, row 0; when all are empty there is
    // no path.
    for (std::size_t s = 0; s < model.numberOfSections(); ++s)
        if (model.numberOfRowsInSection(s) > 0) return F2ViewLibListModel::IndexPath{s, 0};
    return std::nullopt;
}

void F2LastViewedMonitorWidget::responseReady(F2ViewLibListModel& model) {
    const auto path = lastViewedMonitorIndexPathFromModel(model);
    const auto key = path ? model.viewKeyForSection(path->section, path->row) : std::nullopt;
    // Without a usable key the message put up by requestMonitorList stays.
    if (!key || key->empty()) return;
    if (const auto view = marketGridView()) view->showMessage(false);
    const auto last = lastViewedMonitor();
    if (!last) return;
    if (last->viewKey() == key) {
        // Stored already (nothing will be told): follow it now.
        if (!dataSource()) useViewKey(*key);
        return;
    }
    // Storing the key notifies this widget through lastViewedMonitorDidChange, which calls
    // useViewKey.
    last->setViewKey(*key);
}
