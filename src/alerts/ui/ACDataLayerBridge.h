#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "src/alerts/DataLayer/IDataView.h"
#include "src/alerts/DataLayer/Manager.h"
#include "src/alerts/ui/ACDataLayerBridgeDelegates.h"

class F2UserContext;
class KXATarvoManager;
class TarvoTransport;

// The one object through which the alert screens reach the alerts data layer: it makes the alert
// manager for the signed-in user, creates data views, and turns the manager's and the views'
// events into delegate calls, synchronously on the thread that raised them (the main thread).
// Delegates are held weakly. Destroying the bridge terminates the manager.
class ACDataLayerBridge : public std::enable_shared_from_this<ACDataLayerBridge> {
public:
    static std::shared_ptr<ACDataLayerBridge> initWithUserContext(const F2UserContext& context,
                                                                 std::weak_ptr<ACDataLayerBridgeManagerDelegate> delegate);
    // The same from the context's parts (a null synced-queue owner makes a manager without streams).
    static std::shared_ptr<ACDataLayerBridge> create(std::int32_t uuid, const std::shared_ptr<TarvoTransport>& transport,
                                                     const std::shared_ptr<KXATarvoManager>& tarvoManager,
                                                     std::weak_ptr<ACDataLayerBridgeManagerDelegate> delegate);
    ~ACDataLayerBridge();
    ACDataLayerBridge(const ACDataLayerBridge&) = delete;
    ACDataLayerBridge& operator=(const ACDataLayerBridge&) = delete;

    const std::shared_ptr<DurirUzidido::DataLayer::Manager>& dataLayer() const { return m_dataLayer; }
    std::shared_ptr<DurirUzidido::DataLayer::IDataView> createDataViewWithConfig(
        const DurirUzidido::DataLayer::IDataView::Config& config);
    // False, changing nothing, for a view this bridge did not create.
    bool setDelegateForDataView(const std::shared_ptr<DurirUzidido::DataLayer::IDataView>& view,
                                std::weak_ptr<ACDataLayerBridgeDataViewDelegate> delegate);

    class ManagerEvents;
    class DataEvents;

private:
    ACDataLayerBridge();

    struct Receivers;
    // The event receivers, kept alive by the manager as long as it lives (the manager and its
    // views hold them by reference, and a screen may hold the manager beyond the bridge).
    std::shared_ptr<Receivers> m_receivers;
    std::shared_ptr<ManagerEvents> m_managerEvents;
    std::map<std::shared_ptr<DurirUzidido::DataLayer::IDataView>, std::shared_ptr<DataEvents>> m_viewDataEvents;
    std::shared_ptr<DurirUzidido::DataLayer::Manager> m_dataLayer;
};
