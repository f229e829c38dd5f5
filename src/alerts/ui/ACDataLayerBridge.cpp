/*
 * Connects the alert screens to a data layer manager by turning its callbacks into calls on weakly
 * held delegates. Creation builds the manager's receiver first, then the manager that refers to
 * it; each data view later gets a receiver of its own, kept in a map under the view. An event
 * travels from the manager or view to its receiver, which locks the delegate and passes on the
 * bridge pointer, or drops the event if the delegate is gone. Destruction first cuts the receivers
 * off from bridge and delegates, then terminates the manager.
 */
#include "src/alerts/ui/ACDataLayerBridge.h"

#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/datacore/TarvoSender/Sender.h"
#include "src/shell/User/F2UserContext.h"

using DurirUzidido::DataLayer::Alert;
using DurirUzidido::DataLayer::IDataView;
using DurirUzidido::DataLayer::VisibleAlerts;

class ACDataLayerBridge::ManagerEvents : public DurirUzidido::DataLayer::Manager::IEvents {
public:
    ManagerEvents(ACDataLayerBridge* bridge, std::weak_ptr<ACDataLayerBridgeManagerDelegate> delegate)
        : m_bridge(bridge), m_delegate(std::move(delegate)) {}
    void OnInitializedStarted() override {
        if (auto d = m_delegate.lock()) d->onInitializedStarted(m_bridge);
    }
    void OnInitializedCompleted() override {
        if (auto d = m_delegate.lock()) d->onInitializedCompleted(m_bridge);
    }
    void OnCountsUpdated() override {
        if (auto d = m_delegate.lock()) d->onCountsUpdated(m_bridge);
    }
    void OnAlertWillRemove(const Alert& alert) override {
        if (auto d = m_delegate.lock()) d->onAlertWillRemove(m_bridge, &alert);
    }
    void OnAlertAdded(const Alert& alert) override {
        if (auto d = m_delegate.lock()) d->onAlertAdded(m_bridge, &alert);
    }
    // The bridge pointer is raw, so the bridge's destructor calls this before the pointer would
    // dangle. With the delegate reset, later events end at the failed lock.
    void Clear() {
        m_bridge = nullptr;
        m_delegate.reset();
    }

private:
    ACDataLayerBridge* m_bridge;
    std::weak_ptr<ACDataLayerBridgeManagerDelegate> m_delegate;
};

class ACDataLayerBridge::DataEvents : public IDataView::IEvents {
public:
    explicit DataEvents(ACDataLayerBridge* bridge) : m_bridge(bridge) {}
    // The view can be set only after its creation, which already needs this receiver. An event
    // raised during creation finds no delegate yet and is dropped.
    void SetView(std::shared_ptr<IDataView> view) { m_view = std::move(view); }
    void SetDelegate(std::weak_ptr<ACDataLayerBridgeDataViewDelegate> delegate) { m_delegate = std::move(delegate); }
    // Releasing the view ends the receiver's shared ownership of it. The delegate is left alone
    // here; the bridge resets it separately.
    void Clear() {
        m_bridge = nullptr;
        m_view.reset();
    }

    void OnConfigStartProcessing() override {
        if (auto d = m_delegate.lock()) d->onConfigStartProcessing(m_bridge, m_view);
    }
    void OnConfigApplied() override {
        if (auto d = m_delegate.lock()) d->onConfigApplied(m_bridge, m_view);
    }
    void OnAllAlertsUpdated() override {
        if (auto d = m_delegate.lock()) d->onAllAlertsUpdated(m_bridge, m_view);
    }
    void OnAlertsUpdated(const std::vector<AffectedAlertInfo>& removedRows, const VisibleAlerts& removed,
                         const std::vector<AffectedAlertInfo>& insertedRows, const VisibleAlerts& inserted) override {
        auto d = m_delegate.lock();
        // An update whose two alert lists are both empty is not reported, and the index paths of
        // the previous one stay.
        if (!d || (removed.empty() && inserted.empty())) return;
        m_removed.clear();
        m_added.clear();
        // Each row info becomes one index path in the same order, so row 4 of section 1 gives
        // forRow(4, 1).
        for (const auto& info : removedRows) m_removed.push_back(platform::ui::IndexPath::forRow(info.row, static_cast<std::size_t>(info.section)));
        for (const auto& info : insertedRows) m_added.push_back(platform::ui::IndexPath::forRow(info.row, static_cast<std::size_t>(info.section)));
        d->onAlertsUpdated(m_bridge, m_view, m_removed, &removed, m_added, &inserted);
    }
    void OnNewAlerts(int count) override {
        if (count == 0) return;
        if (auto d = m_delegate.lock()) d->onNewAlerts(m_bridge, m_view, count);
    }
    void OnInitializedStarted() override {
        // The view's initialisation events are optional, so the delegate is asked first whether it
        // wants them.
        auto d = m_delegate.lock();
        if (d && d->respondsToInitializedEvents()) d->onInitializedStarted(m_bridge, m_view);
    }
    void OnInitializedCompleted() override {
        auto d = m_delegate.lock();
        if (d && d->respondsToInitializedEvents()) d->onInitializedCompleted(m_bridge, m_view);
    }

private:
    ACDataLayerBridge* m_bridge;
    std::weak_ptr<ACDataLayerBridgeDataViewDelegate> m_delegate;
    std::shared_ptr<IDataView> m_view;
    std::vector<platform::ui::IndexPath> m_removed;
    std::vector<platform::ui::IndexPath> m_added;
};

struct ACDataLayerBridge::Receivers {
    std::shared_ptr<ManagerEvents> manager;
    std::vector<std::shared_ptr<DataEvents>> views;
};

ACDataLayerBridge::ACDataLayerBridge() = default;

std::shared_ptr<ACDataLayerBridge> ACDataLayerBridge::initWithUserContext(
    const F2UserContext& context, std::weak_ptr<ACDataLayerBridgeManagerDelegate> delegate) {
    return create(context.uuid(), context.transport(), context.tarvoManager(), std::move(delegate));
}

std::shared_ptr<ACDataLayerBridge> ACDataLayerBridge::create(std::int32_t uuid,
                                                             const std::shared_ptr<TarvoTransport>& transport,
                                                             const std::shared_ptr<KXATarvoManager>& tarvoManager,
                                                             std::weak_ptr<ACDataLayerBridgeManagerDelegate> delegate) {
    // The constructor is private, which rules out make_shared.
    std::shared_ptr<ACDataLayerBridge> bridge(new ACDataLayerBridge());
    bridge->m_managerEvents = std::make_shared<ManagerEvents>(bridge.get(), std::move(delegate));
    bridge->m_receivers = std::make_shared<Receivers>();
    bridge->m_receivers->manager = bridge->m_managerEvents;
    auto sender = transport ? Tarvo::Sender::create(transport) : nullptr;
    auto queues = tarvoManager ? tarvoManager->manager() : nullptr;
    // The deleter holds the receivers, so they outlive the manager's destructor and its reference
    // to the event receiver stays valid, even when someone else drops the last pointer to the
    // manager.
    bridge->m_dataLayer = std::shared_ptr<DurirUzidido::DataLayer::Manager>(
        new DurirUzidido::DataLayer::Manager(uuid, std::move(queues), std::move(sender), *bridge->m_managerEvents),
        [receivers = bridge->m_receivers](DurirUzidido::DataLayer::Manager* manager) { delete manager; });
    return bridge;
}

ACDataLayerBridge::~ACDataLayerBridge() {
    // Events raised from here on carry no bridge and reach no delegate.
    if (m_managerEvents) m_managerEvents->Clear();
    for (auto& [view, events] : m_viewDataEvents) {
        events->SetDelegate({});
        events->Clear();
    }
    m_viewDataEvents.clear();
    // Another holder may keep the manager alive, so dropping this pointer alone might not end it;
    // it is told to terminate first.
    if (m_dataLayer) m_dataLayer->Terminate();
    m_dataLayer.reset();
}

std::shared_ptr<IDataView> ACDataLayerBridge::createDataViewWithConfig(const IDataView::Config& config) {
    auto events = std::make_shared<DataEvents>(this);
    // The view gets the receiver by reference only; the entry in the receivers list below is what
    // keeps it alive beyond the bridge.
    auto view = m_dataLayer->CreateDataView(config, *events);
    events->SetView(view);
    m_viewDataEvents[view] = events;
    m_receivers->views.push_back(events);
    return view;
}

bool ACDataLayerBridge::setDelegateForDataView(const std::shared_ptr<IDataView>& view,
                                               std::weak_ptr<ACDataLayerBridgeDataViewDelegate> delegate) {
    // The map compares pointers, so a different view with an equal config is not found.
    const auto found = m_viewDataEvents.find(view);
    if (found == m_viewDataEvents.end()) return false;
    found->second->SetDelegate(std::move(delegate));
    return true;
}
