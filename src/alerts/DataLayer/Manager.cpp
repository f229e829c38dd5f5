/*
 * Keeps one store of alerts, fed by a stream per app and dial, and works out which alerts are
 * shown and what each data view must be told. A stream update creates, pauses or resumes streams
 * on a background scheduler, then completes on the main thread, where visibility is rebuilt and
 * the views of changed apps are reconfigured. Stream callbacks only queue entries; a delayed flush
 * on the main thread applies them to the store inside the views' update brackets. m_dataMutex
 * guards apps, store and views, m_incrementalMutex the queue, and m_schedulersMutex the scheduler
 * pointers. Code that needs both of the first two at once takes the data lock first.
 */
#include "src/alerts/DataLayer/Manager.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

#include "platform/foundation/Clock.h"
#include "src/alerts/Core/ACLog.h"
#include "src/alerts/DataLayer/DataStream.h"

namespace DurirUzidido::DataLayer {

namespace {

long nowSeconds() {
    return static_cast<long>(platform::Clock::now().secondsSince1970);
}

// An operation of the manager: logs "Scheduled <name>" when built and "<name> failed to execute"
// when the manager (or its view) is gone by the time it runs.
class ManagerOperation : public Core::Operation {
public:
    ManagerOperation(std::string name, const char* kind, std::string scheduledText, std::weak_ptr<Manager> manager)
        : Operation(std::move(name)), m_kind(kind), m_manager(std::move(manager)) {
        AC_LOG_DEBUG("%s", scheduledText);
    }
    void Run() override {
        // The strong reference lasts for the whole run, so the manager cannot be destroyed in the
        // middle of RunWith. A queued operation on its own does not keep the manager alive.
        auto manager = m_manager.lock();
        if (!manager || !RunWith(*manager)) AC_LOG_DEBUG("%s failed to execute", m_kind);
    }

protected:
    // Returning false makes Run log the failure. The subclasses return it only when their view is
    // gone; work that the manager stops because of a cancel still counts as run.
    virtual bool RunWith(Manager& manager) = 0;

private:
    // Held as a bare pointer, so the text must outlive the operation; the subclasses pass string
    // literals. It can differ from the operation's name, which for a stream update also tells what
    // asked for it.
    const char* m_kind;
    std::weak_ptr<Manager> m_manager;
};

class UpdateTarvoQStreamsOnBackgroundThread : public ManagerOperation {
public:
    UpdateTarvoQStreamsOnBackgroundThread(std::string name, std::weak_ptr<Manager> manager)
        : ManagerOperation(std::move(name), "UpdateTarvoQStreamsOnBackgroundThread",
                           "Scheduled UpdateTarvoQStreamsOnBackgroundThread", std::move(manager)) {}
    bool RunWith(Manager& manager) override {
        // Passes itself on so that the manager can poll IsCancelled between two dials.
        manager.PerformUpdateTarvoQStreamsOnBackgroundThread(*this);
        return true;
    }
};

class CompleteUpdateTarvoQStreamsOnMainThread : public ManagerOperation {
public:
    CompleteUpdateTarvoQStreamsOnMainThread(std::weak_ptr<Manager> manager, std::uint64_t updatesAsked)
        : ManagerOperation("CompleteUpdateTarvoQStreamsOnMainThread", "CompleteUpdateTarvoQStreamsOnMainThread",
                           "Scheduled CompleteUpdateTarvoQStreamsOnMainThread", std::move(manager)),
          m_updatesAsked(updatesAsked) {}
    bool RunWith(Manager& manager) override {
        manager.PerformCompletedUpdateTarvoQStreamsOnMainThread(m_updatesAsked);
        return true;
    }

private:
    // The number of asks the background run had read. The main thread compares it with the current
    // number to learn whether newer asks are still waiting for their run.
    std::uint64_t m_updatesAsked;
};

class ApplyConfigOnBackgroundThread : public ManagerOperation {
public:
    // The view's name is read here for the log, so the view must not be null. Only a weak
    // reference is kept: a queued configuration does not hold the view alive.
    ApplyConfigOnBackgroundThread(std::weak_ptr<Manager> manager, const std::shared_ptr<ManagedDataView>& view)
        : ManagerOperation("ApplyConfigOnBackgroundThread", "ApplyConfigOnBackgroundThread",
                           "Scheduled ApplyConfigOnBackgroundThread for DataView " + view->GetConfig().GetDebugName(),
                           std::move(manager)),
          m_view(view) {}
    bool RunWith(Manager& manager) override {
        auto view = m_view.lock();
        if (!view) return false;
        manager.PerformApplyConfigOnBackgroundThread(view, *this);
        return true;
    }

private:
    std::weak_ptr<ManagedDataView> m_view;
};

class CompleteApplyConfigOnMainThread : public ManagerOperation {
public:
    CompleteApplyConfigOnMainThread(std::weak_ptr<Manager> manager, const std::shared_ptr<ManagedDataView>& view)
        : ManagerOperation("CompleteApplyConfigOnMainThread", "CompleteApplyConfigOnMainThread",
                           "Scheduled CompleteApplyConfigOnMainThread for DataView " + view->GetConfig().GetDebugName(),
                           std::move(manager)),
          m_view(view) {}
    bool RunWith(Manager& manager) override {
        auto view = m_view.lock();
        if (!view) return false;
        manager.PerformCompleteApplyConfigOnMainThread(view);
        return true;
    }

private:
    std::weak_ptr<ManagedDataView> m_view;
};

// Carries no entries of its own. It takes whatever the queue holds when it runs, so a single flush
// can cover many callbacks.
class FlushIncrementalQueueOnMainThread : public ManagerOperation {
public:
    explicit FlushIncrementalQueueOnMainThread(std::weak_ptr<Manager> manager)
        : ManagerOperation("FlushIncrementalQueueOnMainThread", "FlushIncrementalQueueOnMainThread",
                           "Scheduled FlushIncrementalQueueOnMainThread", std::move(manager)) {}
    bool RunWith(Manager& manager) override {
        manager.PerformFlushIncrementalQueueOnMainThread();
        return true;
    }
};

}  // namespace

Manager::Manager(int queueOwner, std::shared_ptr<Tarvo::Q::Manager> queueManager, std::shared_ptr<Tarvo::Sender> sender,
                 IEvents& events)
    : m_queueOwner(queueOwner),
      m_queueManager(std::move(queueManager)),
      m_sender(std::move(sender)),
      m_events(events),
      m_mainScheduler(Core::MainMultiScheduler::Create("acManagerMainQueue")),
      m_flushScheduler(Core::MainSingleScheduler::Create("acManagerMainQueueFlush")),
      m_streamsScheduler(Core::BackgroundSingleScheduler::Create("acUpdateTarvoQStreams")) {
    const long now = nowSeconds();
    for (AppQueue::AppId id = 0; id < 3; ++id) {
        auto app = std::make_shared<RegisteredApp>();
        app->appId = id;
        // Because UpdateLastViewedAppTime only raises this value, the last viewed time never falls
        // below the moment the manager was built.
        app->lastViewedTime = now;
        // The list doubles as a flag. While it exists, user actions are stored in it, since the
        // streams may not have been created yet; the first completed stream update replays them
        // and resets the pointer, and later actions go straight to their stream.
        app->delayedActions = std::make_shared<std::vector<RegisteredApp::DelayedAction>>();
        m_apps.push_back(std::move(app));
    }
}

Manager::~Manager() {
    Terminate();
}

// ---- Public operations.

void Manager::Initialize() {
    StartStreamUpdate("UpdateTarvoQStreamsOnBackgroundThread (Inititialize)");
}

// An unchanged priority returns before anything is announced. The lock is released before
// StartStreamUpdate, which calls out to the event receiver and the views.
void Manager::SetGlobalPriority(AppQueue::Priority priority) {
    {
        std::lock_guard<CMutex> lock(m_dataMutex);
        if (priority == m_globalPriority) return;
        m_globalPriority = priority;
    }
    StartStreamUpdate("UpdateTarvoQStreamsOnBackgroundThread (SetGlobalPriority)");
}

AppQueue::Priority Manager::GetGlobalPriority() const {
    std::lock_guard<CMutex> lock(m_dataMutex);
    return m_globalPriority;
}

void Manager::StartStreamUpdate(const char* name) {
    std::vector<std::shared_ptr<ManagedDataView>> views;
    {
        std::lock_guard<CMutex> lock(m_dataMutex);
        // Flag, count and list of views are handled under one lock. A view created at the same
        // time is therefore either in this list and told below, or is built afterwards with
        // m_initializing already true.
        m_initializing = true;
        ++m_streamUpdatesAsked;
        views.assign(m_views.begin(), m_views.end());
    }
    m_events.OnInitializedStarted();
    for (const auto& view : views) view->DoInitializedStarted();
    std::shared_ptr<Core::BackgroundSingleScheduler> scheduler;
    {
        std::lock_guard<CMutex> lock(m_schedulersMutex);
        scheduler = m_streamsScheduler;
    }
    // weak_from_this is empty unless a shared_ptr owns the manager, and the operation would then
    // find no manager to run on. After Terminate the scheduler is null and no update is queued.
    if (scheduler) scheduler->Execute(std::make_shared<UpdateTarvoQStreamsOnBackgroundThread>(name, weak_from_this()));
}

void Manager::Terminate() {
    std::shared_ptr<Core::MainMultiScheduler> main;
    std::shared_ptr<Core::MainSingleScheduler> flush;
    std::shared_ptr<Core::BackgroundSingleScheduler> streams;
    {
        std::lock_guard<CMutex> lock(m_schedulersMutex);
        // Moving leaves the members null, which the scheduling code tests for before posting. A
        // second call, such as the destructor's after an explicit Terminate, then has nothing left
        // to release.
        main = std::move(m_mainScheduler);
        flush = std::move(m_flushScheduler);
        streams = std::move(m_streamsScheduler);
    }
    // Released outside the lock: the streams scheduler waits for a running update, which takes it.
    streams.reset();
    flush.reset();
    main.reset();
}

std::shared_ptr<IDataView> Manager::CreateDataView(const IDataView::Config& config, IDataView::IEvents& events) {
    std::lock_guard<CMutex> lock(m_dataMutex);
    // shared_from_this throws std::bad_weak_ptr when no shared_ptr owns the manager, so the
    // manager must not be created on the stack.
    auto view = std::make_shared<ManagedDataView>(std::weak_ptr<ManagedDataView::IManager>(shared_from_this()), config,
                                                  events, m_initializing);
    // The manager holds the view strongly while the view holds the manager weakly, so the two do
    // not keep each other alive in a cycle.
    m_views.insert(view);
    return view;
}

bool Manager::IsInitializing() const {
    std::lock_guard<CMutex> lock(m_dataMutex);
    return m_initializing;
}

// Returns null for an unknown app, for a dial outside 0 to 5, and for a slot that no stream update
// has filled yet.
std::shared_ptr<DataStream> Manager::GetStream(const AppQueue& queue) const {
    std::lock_guard<CMutex> lock(m_dataMutex);
    const RegisteredApp* app = FindApp(queue.appId);
    if (!app || queue.filterDial < 0 || queue.filterDial > 5) return nullptr;
    return app->streams[static_cast<std::size_t>(queue.filterDial)];
}

// Returns a raw pointer into m_apps, or null for an unknown id. Callers hold m_dataMutex both for
// the search and for as long as they use the result.
Manager::RegisteredApp* Manager::FindApp(AppQueue::AppId id) {
    for (const auto& app : m_apps) {
        if (app->appId == id) return app.get();
    }
    return nullptr;
}

const Manager::RegisteredApp* Manager::FindApp(AppQueue::AppId id) const {
    for (const auto& app : m_apps) {
        if (app->appId == id) return app.get();
    }
    return nullptr;
}

// ---- Stream update.

void Manager::PerformUpdateTarvoQStreamsOnBackgroundThread(const Core::Operation& op) {
    std::vector<std::shared_ptr<RegisteredApp>> apps;
    AppQueue::Priority priority;
    std::uint64_t updatesAsked = 0;  // the updates asked for that this run carries out
    {
        std::lock_guard<CMutex> lock(m_dataMutex);
        apps = m_apps;
        priority = m_globalPriority;
        // Read together with the priority, so the count tells which asks this run covers. Two asks
        // before the first run starts make both runs read 2: the first completes them and the
        // second finds them already completed. If the first run reads 1 and another ask follows, 1
        // no longer equals 2, and the announcement is left to the second run.
        updatesAsked = m_streamUpdatesAsked;
    }
    // Without a queue manager no stream is made, yet the completion below is still posted, so
    // initialization ends in that case too.
    if (m_queueManager) {
        for (const auto& app : apps) {
            for (int dial = 0; dial < 6; ++dial) {
                // A cancelled run posts no completion. Streams made so far stay in their slots,
                // and their apps stay in m_changedApps until a later run completes.
                if (op.IsCancelled()) return;
                std::shared_ptr<DataStream> stream;
                bool created = false;
                {
                    std::lock_guard<CMutex> lock(m_dataMutex);
                    auto& slot = app->streams[static_cast<std::size_t>(dial)];
                    if (!slot) {
                        // Marked before the stream exists, so a new stream gets its app's views
                        // reconfigured even if the pause or resume below reports no change.
                        m_changedApps.insert(app->appId);
                        slot = DataStream::Create(*this, AppQueue{app->appId, dial}, m_queueManager);
                        created = true;
                    }
                    // The lock covers only the filling of the slot. Creating the queue, connecting
                    // and reloading happen after it is released, so other users of the store do
                    // not wait for them.
                    stream = slot;
                }
                if (created) {
                    stream->DoCreateQueue();
                    // Callbacks first, then the reload: an entry stored in between is reported
                    // by the callback, and one reported twice is applied in place.
                    stream->DoConnect(m_sender);
                    stream->DoReload(op);
                }
                // Dials up to the priority are live and higher ones paused: with priority 2, dials
                // 0 to 2 resume and 3 to 5 pause. IsAlertVisible applies the same comparison to
                // alerts, so the two must change together.
                const bool changed = dial > priority ? stream->DoPause() : stream->DoResume();
                if (changed) {
                    std::lock_guard<CMutex> lock(m_dataMutex);
                    m_changedApps.insert(app->appId);
                }
            }
        }
    }
    std::shared_ptr<Core::MainMultiScheduler> main;
    {
        std::lock_guard<CMutex> lock(m_schedulersMutex);
        main = m_mainScheduler;
    }
    if (main) main->Execute(std::make_shared<CompleteUpdateTarvoQStreamsOnMainThread>(weak_from_this(), updatesAsked));
}

// The steps depend on their order: stored user actions are replayed, visibility is rebuilt, views
// of changed apps are scheduled, and only then may initialization be announced as complete.
void Manager::PerformCompletedUpdateTarvoQStreamsOnMainThread(std::uint64_t updatesAsked) {
    std::vector<std::pair<std::shared_ptr<DataStream>, RegisteredApp::DelayedAction>> actions;
    {
        std::lock_guard<CMutex> lock(m_dataMutex);
        for (const auto& app : m_apps) {
            if (!app->delayedActions) continue;
            for (auto& action : *app->delayedActions) {
                // The cast turns a negative priority into a huge index, so the one bound test
                // covers both ends. Actions without a matching stream are dropped, because the
                // list is reset below.
                const auto dial = static_cast<std::size_t>(action.priority);
                if (dial < app->streams.size() && app->streams[dial]) actions.emplace_back(app->streams[dial], action);
            }
            app->delayedActions.reset();
        }
    }
    // The transactions work on copies of the actions and on held stream references, after the
    // block that took the data lock has ended.
    for (const auto& [stream, action] : actions) {
        stream->DoUpdateAlertWithTransaction(action.tarvoQId, action.identifier, action.isInteracted, action.isBookmarked);
    }
    std::lock_guard<CMutex> lock(m_dataMutex);
    // A new priority changes which alerts are live and so which member each cluster shows. The
    // data lock is then held to the end of the method, so a background configuration scheduled
    // below cannot read the store before this rebuild is done.
    RebuildVisibleAlerts();
    const std::set<AppQueue::AppId> changed = std::exchange(m_changedApps, {});
    const std::vector<std::shared_ptr<ManagedDataView>> views(m_views.begin(), m_views.end());
    for (const auto& view : views) {
        const auto apps = view->GetConfig().appIds;
        // A view is reconfigured only if it covers a changed app: with app 1 changed, a view on
        // apps 0 and 2 is left alone.
        const bool touched = std::any_of(apps.begin(), apps.end(), [&changed](int app) { return changed.count(app) > 0; });
        if (touched) view->ScheduleApplyConfigOnBackgroundThread();
    }
    // An update asked for after this run read its state (a priority raised meanwhile) runs next:
    // until it has, the streams are not yet what was asked.
    // A run asked for while an earlier one was starting may read the same state: it completes
    // nothing new, and the asks are announced complete once.
    if (updatesAsked != m_streamUpdatesAsked || updatesAsked == m_streamUpdatesCompleted) return;
    m_streamUpdatesCompleted = updatesAsked;
    m_initializing = false;
    // Views hear of the completion before the manager's own receiver does, the reverse of the
    // order at the start.
    for (const auto& view : views) view->DoInitializedCompleted();
    m_events.OnInitializedCompleted();
}

// ---- View configuration.

void Manager::ScheduleApplyConfig(std::shared_ptr<ManagedDataView> view,
                                  std::shared_ptr<Core::BackgroundSingleScheduler> scheduler) {
    if (!scheduler || !view) return;
    // Views may bring different schedulers, but the configurations still run one at a time because
    // each holds m_dataMutex while it builds.
    scheduler->Execute(std::make_shared<ApplyConfigOnBackgroundThread>(weak_from_this(), view));
}

// The data lock is held for the whole build, so the visible alerts cannot change while the view
// walks them. If the operation is cancelled, no completion is posted and OnConfigApplied is not
// called.
void Manager::PerformApplyConfigOnBackgroundThread(const std::shared_ptr<ManagedDataView>& view,
                                                   const Core::Operation& op) {
    {
        std::lock_guard<CMutex> lock(m_dataMutex);
        std::set<long> slices;
        const auto apps = view->GetConfig().appIds;
        for (const auto& app : m_apps) {
            if (op.IsCancelled()) return;
            // Merges the slice times of the view's apps. The set sorts them and keeps one copy of
            // a time that two apps share.
            if (apps.count(app->appId)) slices.insert(app->slices.begin(), app->slices.end());
        }
        if (!view->ApplyConfig(m_visibleAlerts, slices, op)) return;
    }
    std::shared_ptr<Core::MainMultiScheduler> main;
    {
        std::lock_guard<CMutex> lock(m_schedulersMutex);
        main = m_mainScheduler;
    }
    if (main) main->Execute(std::make_shared<CompleteApplyConfigOnMainThread>(weak_from_this(), view));
}

void Manager::PerformCompleteApplyConfigOnMainThread(const std::shared_ptr<ManagedDataView>& view) {
    view->OnConfigApplied();
}

void Manager::CreateSliceOnAppShown(AppQueue::AppId id) {
    std::lock_guard<CMutex> lock(m_dataMutex);
    if (auto* app = FindApp(id)) app->slices.insert(nowSeconds());
}

long Manager::GetLastViewedAppTime(AppQueue::AppId id) {
    std::lock_guard<CMutex> lock(m_dataMutex);
    const auto* app = FindApp(id);
    return app ? app->lastViewedTime : 0;
}

void Manager::UpdateLastViewedAppTime(AppQueue::AppId id, long time) {
    {
        std::lock_guard<CMutex> lock(m_dataMutex);
        // The time only moves forward: with 100 stored, a late call with 90 changes nothing. An
        // unknown app is ignored, but the count event below is raised in either case.
        if (auto* app = FindApp(id)) app->lastViewedTime = std::max(app->lastViewedTime, time);
    }
    m_events.OnCountsUpdated();
}

int Manager::GetTotalNewAlertsCount() const {
    std::lock_guard<CMutex> lock(m_dataMutex);
    int total = 0;
    for (const auto& view : m_views) {
        // Only views on exactly one app are added up, so an alert that also appears in a combined
        // view is not counted again. With 2 new alerts in a view on app 0, 3 in one on app 1 and 5
        // in one on both, the total is 5.
        if (view->GetConfig().appIds.size() == 1) total += view->GetNewAlertCount();
    }
    return total;
}

// ---- User actions.

void Manager::InteractedWithAlert(std::shared_ptr<ManagedDataView> view, Alert& alert) {
    UserAction(view, alert, Gen::NullableValue<bool>(true), Gen::NullableValue<bool>());
}

void Manager::BookmarkAlert(std::shared_ptr<ManagedDataView> view, Alert& alert, bool starred) {
    UserAction(view, alert, Gen::NullableValue<bool>(), Gen::NullableValue<bool>(starred));
}

// A null value means that flag is left as it is. An unknown app or an alert without a notification
// identifier ends the call before any flag changes, neither in the stream nor in the alert.
void Manager::UserAction(const std::shared_ptr<ManagedDataView>& view, Alert& alert, Gen::NullableValue<bool> interacted,
                         Gen::NullableValue<bool> bookmarked) {
    std::shared_ptr<DataStream> stream;
    ACMobAlCatHttp::NotificationIdentifier identifier;
    {
        std::lock_guard<CMutex> lock(m_dataMutex);
        RegisteredApp* app = FindApp(alert.GetAppId());
        if (!app) return;
        if (!alert.GetNotificationIdentifier(identifier)) return;
        if (app->delayedActions) {
            // Stores the priority rather than a stream, because the stream is looked up only at
            // replay, when it has been created.
            app->delayedActions->push_back({alert.GetPriority(), alert.GetTarvoQId(), interacted, bookmarked, identifier});
        } else {
            const auto dial = static_cast<std::size_t>(alert.GetPriority());
            if (dial < app->streams.size()) stream = app->streams[dial];
        }
    }
    if (stream) stream->DoUpdateAlertWithTransaction(alert.GetTarvoQId(), identifier, interacted, bookmarked);
    if (!interacted.isNull()) alert.OverrideInteracted(true);
    if (!bookmarked.isNull()) alert.OverrideStarred(bookmarked.get());
    // The alert passed in need not be the stored object, so the new flags are also carried to the
    // stored copy, found by alert id.
    ApplyAlertUpdates(view, alert);
}

// The other views must see the stored alert leave with its old flags and return with the new ones,
// so the copy happens between removal and insertion, inside one bracket per view. The acting view
// is skipped and gets no row report from here.
void Manager::ApplyAlertUpdates(const std::shared_ptr<ManagedDataView>& view, const Alert& alert) {
    std::lock_guard<CMutex> lock(m_dataMutex);
    const auto found = m_alertsById.find(alert.GetAlertId());
    if (found == m_alertsById.end()) return;
    const MutableIterator stored = found->second;
    const auto copyFlags = [&] {
        stored->OverrideInteracted(alert.IsInteracted());
        stored->OverrideStarred(alert.IsStarred());
    };
    // A hidden alert has no row to refresh, so copying the flags is enough; they are in place if
    // it is shown later.
    if (m_visibleAlerts.count(stored) == 0) {
        copyFlags();
        return;
    }
    for (const auto& other : m_views) {
        if (other == view) continue;
        other->BeginIncrementalUpdates();
        other->RemoveAlert(stored);
    }
    copyFlags();
    for (const auto& other : m_views) {
        if (other == view) continue;
        other->InsertAlert(stored);
        other->EndIncrementalUpdates();
    }
}

// ---- Incremental queue.

void Manager::OnAddOrUpdate(DataStream& stream, const std::string& id, const std::string&, const std::string& enrichment,
                            bool) {
    {
        std::lock_guard<CMutex> lock(m_incrementalMutex);
        // Type 0 is an add or update and type 1 a removal. Callbacks touch only the queue; the
        // store changes when the flush runs.
        m_incrementalQueue.push_back({0, stream.GetAppQueue(), id, enrichment});
    }
    ScheduleFlushIncrementalQueueOnMainThread();
}

void Manager::OnRemove(DataStream& stream, const std::string& id) {
    {
        std::lock_guard<CMutex> lock(m_incrementalMutex);
        m_incrementalQueue.push_back({1, stream.GetAppQueue(), id, {}});
    }
    ScheduleFlushIncrementalQueueOnMainThread();
}

void Manager::OnRemoveAll(DataStream& stream) {
    const AppQueue queue = stream.GetAppQueue();
    {
        std::lock_guard<CMutex> data(m_dataMutex);
        std::lock_guard<CMutex> incremental(m_incrementalMutex);
        // Waiting entries of this queue are dropped first, since an add among them would otherwise
        // bring an alert back. One removal per stored alert is then queued, so the views learn of
        // the change through the normal flush and its brackets.
        m_incrementalQueue.remove_if([&queue](const IncrementalOp& op) { return op.queue == queue; });
        for (const auto& alert : m_alerts) {
            if (alert.GetAppQueue() == queue) m_incrementalQueue.push_back({1, queue, alert.GetTarvoQId(), {}});
        }
    }
    ScheduleFlushIncrementalQueueOnMainThread();
}

void Manager::OnDataSynced(DataStream&) {}

void Manager::ScheduleFlushIncrementalQueueOnMainThread() {
    std::shared_ptr<Core::MainSingleScheduler> flush;
    {
        std::lock_guard<CMutex> lock(m_schedulersMutex);
        flush = m_flushScheduler;
    }
    // When nothing is posted here, the entries stay in m_incrementalQueue and go with the next
    // flush that does run.
    if (!flush || !flush->HasQueue() || !flush->shouldExecute()) return;
    flush->ExecuteAfter(500, std::make_shared<FlushIncrementalQueueOnMainThread>(weak_from_this()));
}

// Holds the outcome of making one entry's alert: the alert itself, or the error to be logged when
// the entry's turn comes.
struct Manager::BuiltAlert {
    std::optional<Alert> alert;
    std::string error;
    bool unknownError = false;

    void Build(AppQueue queue, const std::string& tarvoQId, const std::string& enrichment) {
        // Slots are reused from one run of entries to the next, so the earlier result must be
        // cleared before making the new one.
        alert.reset();
        error.clear();
        unknownError = false;
        // Alert's constructor throws on a text it cannot use. Catching it here means that one bad
        // entry is skipped and logged while the rest of the flush goes on.
        try {
            alert.emplace(tarvoQId, queue, enrichment);
        } catch (const std::exception& e) {
            error = e.what();
        } catch (...) {
            unknownError = true;
        }
    }
    // A removal makes nothing.
    void Build(const IncrementalOp& op) {
        if (op.type == 1) {
            alert.reset();
            return;
        }
        Build(op.queue, op.tarvoQId, op.enrichment);
    }
};

namespace {
// Entries whose alerts are made before any of them is applied (a few hundred kilobytes at most).
constexpr std::size_t kBuiltRun = 256;
}  // namespace

void Manager::PerformFlushIncrementalQueueOnMainThread() {
    std::list<IncrementalOp> ops;
    {
        std::lock_guard<CMutex> lock(m_incrementalMutex);
        // The swap empties the shared queue in constant time. Entries that arrive during the flush
        // wait for a later one instead of growing the list being walked.
        ops.swap(m_incrementalQueue);
    }
    if (ops.empty()) return;
    AC_LOG_DEBUG("Flushing %d queued operations", static_cast<int>(ops.size()));
    {
        std::lock_guard<CMutex> lock(m_dataMutex);
        const std::vector<std::shared_ptr<ManagedDataView>> views(m_views.begin(), m_views.end());
        for (const auto& view : views) view->BeginIncrementalUpdates();
        int lastType = -1;
        // The alerts of a run of entries are made from their texts first, then the run is applied
        // in order: parsing one entry after another keeps the parser's code in the processor's
        // instruction cache, where the store's and the views' work between two parses pushed it
        // out (an alert is made from its entry alone, so when it is made changes nothing else).
        std::vector<BuiltAlert> built(std::min<std::size_t>(ops.size(), kBuiltRun));
        // With 600 entries the slots hold 256, so the runs are 256, 256 and 88 long. The last run
        // uses only its first 88 slots, matched to the entries by count.
        for (auto runStart = ops.cbegin(); runStart != ops.cend();) {
            auto runEnd = runStart;
            std::size_t count = 0;
            for (; runEnd != ops.cend() && count < built.size(); ++runEnd, ++count) {
                built[count].Build(*runEnd);
            }
            count = 0;
            for (auto it = runStart; it != runEnd; ++it, ++count) {
                const IncrementalOp& op = *it;
                // A change of type closes the bracket and opens a new one, so the sequence add,
                // add, remove, add is reported in three brackets. lastType lives outside the runs,
                // so the border between two runs does not split a bracket by itself.
                if (lastType != -1 && op.type != lastType) {
                    for (const auto& view : views) {
                        view->EndIncrementalUpdates();
                        view->BeginIncrementalUpdates();
                    }
                }
                lastType = op.type;
                if (op.type == 1) {
                    IncrementalRemove(op.queue, op.tarvoQId);
                } else {
                    IncrementalAddOrUpdate(op.queue, op.tarvoQId, op.enrichment, built[count]);
                }
            }
            runStart = runEnd;
        }
        for (const auto& view : views) view->EndIncrementalUpdates();
        // Freed only after the last bracket has ended, since pending batches in the views may
        // still refer to the removed alerts.
        m_removedAlerts.clear();
    }
    m_events.OnCountsUpdated();
}

// ---- The store.

std::string Manager::EntryKey(const AppQueue& queue, const std::string& tarvoQId) {
    // App 1, dial 2 and id "x" give "1.2:x". The numbers contain no colon, so the first colon ends
    // the queue part and two different entries cannot share a key, whatever the id contains.
    std::string key = std::to_string(queue.appId) + "." + std::to_string(queue.filterDial) + ":";
    key += tarvoQId;
    return key;
}

int Manager::CompareClusterAlerts(const Alert& a, const Alert& b) {
    if (a.GetTime() > b.GetTime()) return 1;
    if (a.GetTime() < b.GetTime()) return -1;
    return 0;
}

// Judges an alert that is not in its cluster's list at that moment. The result true with front set
// means the caller must take front out of the views and the visible set, so that a cluster shows
// at most one member.
bool Manager::IsAlertVisible(const Alert& alert, std::optional<AlertIterator>& front) const {
    front.reset();
    if (alert.GetPriority() > m_globalPriority) return false;
    if (alert.GetClusterId().empty()) return true;
    const auto cluster = m_clusters.find(alert.GetClusterId());
    if (cluster == m_clusters.end() || cluster->second.empty()) return true;
    // The shown member of a cluster is kept at the front of its list, which AddClusteredAlert and
    // ShowClusterMember maintain, so looking at one member is enough.
    const AlertIterator first = cluster->second.front();
    // A front that is not shown is a member on a paused dial (a live member would have been
    // shown in its place): it hides no live alert, whatever the order they arrived in.
    if (m_visibleAlerts.count(first) == 0) return true;
    front = first;
    // On equal times the alert being judged wins. With a shown front at 100, an alert at 100 is
    // visible and one at 90 is not; front is set in both cases, so callers must test both results.
    return CompareClusterAlerts(alert, *first) >= 0;
}

std::optional<Manager::MutableIterator> Manager::NextLiveClusterMember(const std::string& clusterId) const {
    if (clusterId.empty()) return std::nullopt;
    const auto cluster = m_clusters.find(clusterId);
    if (cluster == m_clusters.end()) return std::nullopt;
    // Two passes are needed: a shown member anywhere in the list rules out a replacement, even if
    // an earlier live one is hidden. Only then is the first live member in list order taken.
    for (const MutableIterator member : cluster->second) {
        if (m_visibleAlerts.count(member)) return std::nullopt;  // the cluster still shows one
    }
    for (const MutableIterator member : cluster->second) {
        if (member->GetPriority() <= m_globalPriority) return member;
    }
    return std::nullopt;
}

// The member must already be in its cluster. Moving it to the front before showing it keeps the
// rule that IsAlertVisible relies on.
void Manager::ShowClusterMember(MutableIterator member, const std::vector<std::shared_ptr<ManagedDataView>>& views) {
    auto& members = m_clusters[member->GetClusterId()];
    members.erase(std::remove(members.begin(), members.end(), member), members.end());
    members.push_front(member);
    m_visibleAlerts.insert(member);
    for (const auto& view : views) view->InsertAlert(member);
    m_events.OnAlertAdded(*member);
}

void Manager::AddClusteredAlert(MutableIterator it, bool visible) {
    if (it->GetClusterId().empty()) return;
    auto& members = m_clusters[it->GetClusterId()];
    if (visible) {
        members.push_front(it);
    } else {
        members.push_back(it);
    }
}

void Manager::RemoveClusteredAlert(MutableIterator it) {
    if (it->GetClusterId().empty()) return;
    const auto cluster = m_clusters.find(it->GetClusterId());
    if (cluster == m_clusters.end()) return;
    auto& members = cluster->second;
    members.erase(std::remove(members.begin(), members.end(), it), members.end());
    // The list belongs to the erased entry, so the members reference must not be used after this.
    if (members.empty()) m_clusters.erase(cluster);
}

void Manager::IncrementalAddOrUpdate(AppQueue queue, const std::string& tarvoQId, const std::string& enrichment) {
    BuiltAlert built;
    built.Build(queue, tarvoQId, enrichment);
    IncrementalAddOrUpdate(queue, tarvoQId, enrichment, built);
}

// One alert id has one stored alert, and one entry key points to one alert; the steps below keep
// both indexes and the clusters in line with that. The caller holds m_dataMutex.
void Manager::IncrementalAddOrUpdate(AppQueue queue, const std::string& tarvoQId, const std::string& enrichment,
                                     BuiltAlert& built) {
    if (!built.alert) {
        // Logged in the entry's turn, as when the alert was made there.
        if (built.unknownError) {
            AC_LOG_ERROR("Failed to add or update Alert, error: <unknown exception>");
        } else {
            AC_LOG_ERROR("Failed to add or update Alert, error: %s", built.error);
        }
        return;
    }
    // Refers to the caller's slot. Its contents are moved into the store further down, so nothing
    // may read the alert through this name afterwards.
    Alert& alert = *built.alert;
    const std::string entryKey = EntryKey(queue, tarvoQId);

    // An entry whose alert id changed leaves its old alert first, so that one entry is one alert.
    const auto sameEntry = m_alertsByEntry.find(entryKey);
    if (sameEntry != m_alertsByEntry.end() && sameEntry->second->GetAlertId() != alert.GetAlertId()) {
        IncrementalRemove(queue, tarvoQId);
    }

    const auto found = m_alertsById.find(alert.GetAlertId());
    if (found != m_alertsById.end() && found->second->GetClusterId() != alert.GetClusterId()) {
        const AppQueue oldQueue = found->second->GetAppQueue();
        const std::string oldId = found->second->GetTarvoQId();
        IncrementalRemove(oldQueue, oldId);
        // The removal has invalidated found, hence the return. The alert id is no longer stored,
        // so the inner call takes the path for new alerts and does not recurse again.
        IncrementalAddOrUpdate(queue, tarvoQId, enrichment);
        return;
    }

    const std::vector<std::shared_ptr<ManagedDataView>> views(m_views.begin(), m_views.end());
    if (found != m_alertsById.end()) {
        // In place: the old copy leaves its views and its cluster before the new one is judged,
        // so a cluster's only member never hides behind its own older copy.
        const MutableIterator stored = found->second;
        m_events.OnAlertWillRemove(*stored);
        for (const auto& view : views) view->RemoveAlert(stored);
        m_visibleAlerts.erase(stored);
        RemoveClusteredAlert(stored);
        // When the old copy was the one shown, the next live member was hidden only behind it:
        // the new copy competes with that member, and whichever is more recent is shown.
        const std::optional<MutableIterator> next = NextLiveClusterMember(alert.GetClusterId());
        std::optional<AlertIterator> front;
        bool visible = IsAlertVisible(alert, front);
        // Say A at 100 is shown and B at 90 is hidden behind it. If A's update carries 95, A stays
        // shown; if it carries 80, A goes to the back of the cluster and B is shown at the end of
        // this branch.
        if (visible && next) visible = CompareClusterAlerts(alert, **next) >= 0;
        // At most one of front and next is set: front needs a shown member in the cluster, and
        // next is empty when there is one.
        if (visible && front) {
            for (const auto& view : views) view->RemoveAlert(*front);
            m_visibleAlerts.erase(*front);
        }
        // The old key can differ, as the same alert id may arrive under another queue or entry id.
        // It is erased before the new key is written; the other way round, equal keys would lose
        // the fresh mapping.
        m_alertsByEntry.erase(EntryKey(stored->GetAppQueue(), stored->GetTarvoQId()));
        // The alert made above is not used again: its texts move into the stored copy.
        *stored = std::move(alert);
        stored->MarkAsUpdatedAlert();
        // m_alertsById needs no update, because the alert id is the same and assigning to a list
        // element leaves its iterator valid.
        m_alertsByEntry[entryKey] = stored;
        AddClusteredAlert(stored, visible);
        if (visible) {
            m_visibleAlerts.insert(stored);
            for (const auto& view : views) view->InsertAlert(stored);
        }
        m_events.OnAlertAdded(*stored);
        if (!visible && next) ShowClusterMember(*next, views);
        return;
    }

    std::optional<AlertIterator> front;
    const bool visible = IsAlertVisible(alert, front);
    if (visible && front) {
        for (const auto& view : views) view->RemoveAlert(*front);
        m_visibleAlerts.erase(*front);
    }
    // List iterators stay valid as others come and go, which lets the indexes, the clusters and
    // the visible set all refer to the alert by its position.
    m_alerts.push_front(std::move(alert));
    const MutableIterator it = m_alerts.begin();
    m_alertsById[it->GetAlertId()] = it;
    m_alertsByEntry[entryKey] = it;
    AddClusteredAlert(it, visible);
    if (visible) {
        m_visibleAlerts.insert(it);
        for (const auto& view : views) view->InsertAlert(it);
    }
    m_events.OnAlertAdded(*it);
}

bool Manager::IncrementalRemove(AppQueue queue, const std::string& tarvoQId) {
    const auto entry = m_alertsByEntry.find(EntryKey(queue, tarvoQId));
    // An unknown or already removed entry ends here, so a repeated removal changes nothing and
    // raises no event.
    if (entry == m_alertsByEntry.end()) return false;
    const MutableIterator it = entry->second;
    const std::vector<std::shared_ptr<ManagedDataView>> views(m_views.begin(), m_views.end());
    m_events.OnAlertWillRemove(*it);
    for (const auto& view : views) view->RemoveAlert(it);
    RemoveClusteredAlert(it);
    // Cluster and visible set must both be up to date before the replacement is sought below,
    // since NextLiveClusterMember returns nothing while a member still counts as shown.
    m_visibleAlerts.erase(it);
    const auto byId = m_alertsById.find(it->GetAlertId());
    // The id index is cleared only if it still points to this very alert, so another alert's
    // mapping is left alone.
    if (byId != m_alertsById.end() && byId->second == it) m_alertsById.erase(byId);
    m_alertsByEntry.erase(entry);
    const std::string clusterId = it->GetClusterId();
    // Views may still hold the position in a pending batch: the entry moves aside until the flush ends.
    m_removedAlerts.splice(m_removedAlerts.end(), m_alerts, it);

    // The cluster's next member on a live dial takes the removed one's place.
    if (const auto next = NextLiveClusterMember(clusterId)) ShowClusterMember(*next, views);
    return true;
}

// Starts from empty sets and judges the stored alerts again under the current priority. The views
// are not told here; those of changed apps catch up through their scheduled configuration.
void Manager::RebuildVisibleAlerts() {
    m_visibleAlerts.clear();
    m_clusters.clear();
    for (auto it = m_alerts.begin(); it != m_alerts.end(); ++it) {
        std::optional<AlertIterator> front;
        const bool visible = IsAlertVisible(*it, front);
        if (visible && front) m_visibleAlerts.erase(*front);
        if (visible) m_visibleAlerts.insert(it);
        // Added only after it has been judged, so an alert is compared with the members before it
        // and not with itself.
        AddClusteredAlert(it, visible);
    }
}

}  // namespace DurirUzidido::DataLayer
