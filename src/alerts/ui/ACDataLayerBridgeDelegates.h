#pragma once

#include <memory>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "src/alerts/DataLayer/IDataView.h"

class ACDataLayerBridge;

// What the alert screens hear of the alert manager, through the bridge.
class ACDataLayerBridgeManagerDelegate {
public:
    virtual ~ACDataLayerBridgeManagerDelegate() = default;
    virtual void onInitializedStarted(ACDataLayerBridge* bridge) = 0;
    virtual void onInitializedCompleted(ACDataLayerBridge* bridge) = 0;
    virtual void onCountsUpdated(ACDataLayerBridge* bridge) = 0;
    // The alert is valid only during the call.
    virtual void onAlertWillRemove(ACDataLayerBridge* bridge, const DurirUzidido::DataLayer::Alert* alert) = 0;
    virtual void onAlertAdded(ACDataLayerBridge* bridge, const DurirUzidido::DataLayer::Alert* alert) = 0;
};

// What an alert list screen hears of its data view. The index-path arrays are the bridge's own,
// emptied at the next update: a delegate that keeps them copies them.
class ACDataLayerBridgeDataViewDelegate {
public:
    using View = std::shared_ptr<DurirUzidido::DataLayer::IDataView>;
    virtual ~ACDataLayerBridgeDataViewDelegate() = default;
    virtual void onConfigStartProcessing(ACDataLayerBridge* bridge, const View& view) = 0;
    virtual void onConfigApplied(ACDataLayerBridge* bridge, const View& view) = 0;
    virtual void onAllAlertsUpdated(ACDataLayerBridge* bridge, const View& view) = 0;
    virtual void onAlertsUpdated(ACDataLayerBridge* bridge, const View& view,
                                 const std::vector<platform::ui::IndexPath>& indexPathsDeleted,
                                 const DurirUzidido::DataLayer::VisibleAlerts* alertsDeleted,
                                 const std::vector<platform::ui::IndexPath>& indexPathsAdded,
                                 const DurirUzidido::DataLayer::VisibleAlerts* alertsAdded) = 0;
    virtual void onNewAlerts(ACDataLayerBridge* bridge, const View& view, int count) = 0;
    // Optional: answer true from respondsToInitializedEvents() to receive them.
    virtual bool respondsToInitializedEvents() const { return false; }
    virtual void onInitializedStarted(ACDataLayerBridge* bridge, const View& view) {
        (void)bridge;
        (void)view;
    }
    virtual void onInitializedCompleted(ACDataLayerBridge* bridge, const View& view) {
        (void)bridge;
        (void)view;
    }
};
