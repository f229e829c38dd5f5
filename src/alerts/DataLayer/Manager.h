#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "src/alerts/Core/Scheduler.h"
#include "src/alerts/DataLayer/Alert.h"
#include "src/alerts/DataLayer/AppQueue.h"
#include "src/alerts/DataLayer/ManagedDataView.h"
#include "src/alerts/DataLayer/VisibleAlerts.h"
#include "src/alerts/Gen/NullableValue.h"
#include "src/alerts/Server/Parsing/NotificationIdentifier.h"
#include "src/foundation/kxcpplib/threading/CMutex.h"

namespace Tarvo {
class Sender;
namespace Q {
class Manager;
}
}  // namespace Tarvo

namespace DurirUzidido::DataLayer {

class DataStream;

// The per-user store of the alerts of the three alert applications: one stream per application
// and filter dial, one store of every alert under a global priority (the highest dial whose
// streams run and whose alerts may be visible), one visible alert per news cluster, and the data
// views fed with coalesced changes. Streams report changes from any thread; they are applied on
// the main thread 500 ms after the first change of a burst. Lock order: m_dataMutex before
// m_incrementalMutex.
class Manager : public std::enable_shared_from_this<Manager>, public ManagedDataView::IManager {
public:
    class IEvents {
    public:
        virtual ~IEvents() = default;
        virtual void OnInitializedStarted() = 0;
        virtual void OnInitializedCompleted() = 0;
        virtual void OnCountsUpdated() = 0;
        virtual void OnAlertWillRemove(const Alert& alert) = 0;
        virtual void OnAlertAdded(const Alert& alert) = 0;
    };

    struct RegisteredApp {
        struct DelayedAction {
            AppQueue::Priority priority = 0;
            std::string tarvoQId;
            Gen::NullableValue<bool> isInteracted;
            Gen::NullableValue<bool> isBookmarked;
            ACMobAlCatHttp::NotificationIdentifier identifier;
        };
        AppQueue::AppId appId = 0;
        std::array<std::shared_ptr<DataStream>, 6> streams;
        std::set<long> slices;
        long lastViewedTime = 0;
        std::shared_ptr<std::vector<DelayedAction>> delayedActions;
    };

    struct IncrementalOp {
        int type = 0;  // 0 add-or-update, 1 remove
        AppQueue queue;
        std::string tarvoQId;
        std::string enrichment;
    };

    // A null queue manager (a context without synced queues) makes no streams: a stream update
    // then completes at once.
    Manager(int queueOwner, std::shared_ptr<Tarvo::Q::Manager> queueManager, std::shared_ptr<Tarvo::Sender> sender,
            IEvents& events);
    ~Manager() override;
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    // Main thread.
    void Initialize();
    void SetGlobalPriority(AppQueue::Priority priority);
    AppQueue::Priority GetGlobalPriority() const;
    void Terminate();
    std::shared_ptr<IDataView> CreateDataView(const IDataView::Config& config, IDataView::IEvents& events);
    bool IsInitializing() const;

    // The streams, from any thread.
    void OnAddOrUpdate(DataStream& stream, const std::string& id, const std::string& previous,
                       const std::string& enrichment, bool reload);
    void OnRemove(DataStream& stream, const std::string& id);
    void OnRemoveAll(DataStream& stream);
    void OnDataSynced(DataStream& stream);

    // ManagedDataView::IManager
    void ScheduleApplyConfig(std::shared_ptr<ManagedDataView> view,
                             std::shared_ptr<Core::BackgroundSingleScheduler> scheduler) override;
    void CreateSliceOnAppShown(AppQueue::AppId app) override;
    void InteractedWithAlert(std::shared_ptr<ManagedDataView> view, Alert& alert) override;
    void BookmarkAlert(std::shared_ptr<ManagedDataView> view, Alert& alert, bool starred) override;
    long GetLastViewedAppTime(AppQueue::AppId app) override;
    void UpdateLastViewedAppTime(AppQueue::AppId app, long time) override;
    int GetTotalNewAlertsCount() const override;
    const AlertList& DebugGetAlerts() const override { return m_alerts; }
    const VisibleAlerts& DebugGetVisibleAlerts() const override { return m_visibleAlerts; }

    int GetQueueOwner() const { return m_queueOwner; }
    // The stream of that queue, or null before the first stream update made it.
    std::shared_ptr<DataStream> GetStream(const AppQueue& queue) const;

    // The work of the manager's operations (called by them on their schedulers).
    void PerformUpdateTarvoQStreamsOnBackgroundThread(const Core::Operation& op);
    void PerformCompletedUpdateTarvoQStreamsOnMainThread(std::uint64_t updatesAsked);
    void PerformApplyConfigOnBackgroundThread(const std::shared_ptr<ManagedDataView>& view, const Core::Operation& op);
    void PerformCompleteApplyConfigOnMainThread(const std::shared_ptr<ManagedDataView>& view);
    void PerformFlushIncrementalQueueOnMainThread();

private:
    using MutableIterator = AlertList::iterator;

    void StartStreamUpdate(const char* name);
    void ScheduleFlushIncrementalQueueOnMainThread();
    void UserAction(const std::shared_ptr<ManagedDataView>& view, Alert& alert, Gen::NullableValue<bool> interacted,
                    Gen::NullableValue<bool> bookmarked);
    void ApplyAlertUpdates(const std::shared_ptr<ManagedDataView>& view, const Alert& alert);
    RegisteredApp* FindApp(AppQueue::AppId app);
    const RegisteredApp* FindApp(AppQueue::AppId app) const;

    bool IsAlertVisible(const Alert& alert, std::optional<AlertIterator>& front) const;
    static int CompareClusterAlerts(const Alert& a, const Alert& b);
    void AddClusteredAlert(MutableIterator it, bool visible);
    void RemoveClusteredAlert(MutableIterator it);
    // The first member on a live dial of a cluster that shows none, or none.
    std::optional<MutableIterator> NextLiveClusterMember(const std::string& clusterId) const;
    // Shows a cluster member in the cluster's place: front of its cluster, visible, to the views, announced.
    void ShowClusterMember(MutableIterator member, const std::vector<std::shared_ptr<ManagedDataView>>& views);
    void IncrementalAddOrUpdate(AppQueue queue, const std::string& tarvoQId, const std::string& enrichment);
    // An alert made from an entry ahead of its turn in a flush, or why it could not be made.
    struct BuiltAlert;
    void IncrementalAddOrUpdate(AppQueue queue, const std::string& tarvoQId, const std::string& enrichment,
                                BuiltAlert& built);
    bool IncrementalRemove(AppQueue queue, const std::string& tarvoQId);
    void RebuildVisibleAlerts();
    static std::string EntryKey(const AppQueue& queue, const std::string& tarvoQId);

    const int m_queueOwner;
    const std::shared_ptr<Tarvo::Q::Manager> m_queueManager;
    const std::shared_ptr<Tarvo::Sender> m_sender;
    IEvents& m_events;

    mutable CMutex m_schedulersMutex{true};  // guards the three scheduler pointers
    std::shared_ptr<Core::MainMultiScheduler> m_mainScheduler;
    std::shared_ptr<Core::MainSingleScheduler> m_flushScheduler;
    std::shared_ptr<Core::BackgroundSingleScheduler> m_streamsScheduler;

    mutable CMutex m_dataMutex{true};  // guards the views, the registered apps and the whole store
    bool m_initializing = true;
    std::uint64_t m_streamUpdatesAsked = 0;  // stream updates asked for (StartStreamUpdate), under m_dataMutex
    std::uint64_t m_streamUpdatesCompleted = 0;  // the asks the last announced completion carried out, same lock
    AppQueue::Priority m_globalPriority = 0;
    std::set<std::shared_ptr<ManagedDataView>> m_views;
    std::vector<std::shared_ptr<RegisteredApp>> m_apps;
    std::set<AppQueue::AppId> m_changedApps;
    AlertList m_alerts;
    // Alerts removed during a flush: kept (moved by splice, so their positions stay valid) until
    // every view has ended its update bracket, as views hold positions in their pending batches.
    AlertList m_removedAlerts;
    std::unordered_map<std::string, MutableIterator> m_alertsById;
    std::unordered_map<std::string, MutableIterator> m_alertsByEntry;  // by queue and entry id
    VisibleAlerts m_visibleAlerts;
    std::unordered_map<std::string, std::deque<MutableIterator>> m_clusters;

    mutable CMutex m_incrementalMutex{true};  // guards m_incrementalQueue
    std::list<IncrementalOp> m_incrementalQueue;
};

}  // namespace DurirUzidido::DataLayer
