#pragma once

#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "src/alerts/Core/Scheduler.h"
#include "src/alerts/DataLayer/IDataView.h"
#include "src/alerts/DataLayer/Section.h"
#include "src/foundation/kxcpplib/threading/CMutex.h"

namespace DurirUzidido::DataLayer {

// The data view the manager creates. A full configuration runs on the view's own background
// scheduler under the manager's data lock; between configurations the manager feeds single
// changes inside update brackets, which the view turns into row reports (at most three batches
// per bracket, then one reload-everything report).
class ManagedDataView : public IDataView {
public:
    using AffectedAlertInfo = IEvents::AffectedAlertInfo;

    // What a view needs of its manager.
    class IManager {
    public:
        virtual ~IManager() = default;
        virtual void ScheduleApplyConfig(std::shared_ptr<ManagedDataView> view,
                                         std::shared_ptr<Core::BackgroundSingleScheduler> scheduler) = 0;
        virtual void CreateSliceOnAppShown(AppQueue::AppId app) = 0;
        virtual void InteractedWithAlert(std::shared_ptr<ManagedDataView> view, Alert& alert) = 0;
        virtual void BookmarkAlert(std::shared_ptr<ManagedDataView> view, Alert& alert, bool starred) = 0;
        virtual long GetLastViewedAppTime(AppQueue::AppId app) = 0;
        virtual void UpdateLastViewedAppTime(AppQueue::AppId app, long time) = 0;
        virtual int GetTotalNewAlertsCount() const = 0;
        virtual const AlertList& DebugGetAlerts() const = 0;
        virtual const VisibleAlerts& DebugGetVisibleAlerts() const = 0;
    };

    struct OrderBySection {
        bool operator()(const std::shared_ptr<Section>& a, const std::shared_ptr<Section>& b) const;
    };
    using Sections = std::set<std::shared_ptr<Section>, OrderBySection>;

    // The manager is held weakly: a view a screen keeps beyond its manager does nothing.
    ManagedDataView(std::weak_ptr<IManager> manager, const Config& config, IEvents& events, bool initializing);
    ~ManagedDataView() override;

    // IDataView
    void AsyncAppShown() override;
    void AsyncAppHidden() override;
    void AsyncReloadConfig() override;
    void AsyncChangeConfig(bool showPersonal, bool showSuggested) override;
    void AsyncSearch(const std::string& text) override;
    int GetNewAlertCount() const override;
    unsigned long GetTotalAlertCount() const override;
    bool IsFirstNewAlert(const Alert& alert) const override;
    void InteractedWithAlert(Alert& alert) override;
    void BookmarkAlert(Alert& alert, bool starred) override;
    Config GetConfig() const override;
    unsigned long GetSectionCount() const override;
    std::shared_ptr<Section> GetSection(unsigned long index) const override;
    bool IsInitializing() const override;

    // The manager's side.
    // Builds new sections from the visible alerts; false (nothing installed) when cancelled.
    bool ApplyConfig(const VisibleAlerts& visible, const std::set<long>& slices, const Core::Operation& op);
    void OnConfigApplied();
    void DoInitializedStarted();
    void DoInitializedCompleted();
    void ScheduleApplyConfigOnBackgroundThread();
    void BeginIncrementalUpdates();
    bool InsertAlert(const AlertIterator& alert);
    void RemoveAlert(const AlertIterator& alert);
    void EndIncrementalUpdates();

    static bool AlertMatchesConfig(const Alert& alert, const Config& config, const std::unordered_set<std::string>& terms);

private:
    void EndIncrementalUpdatesBatch();
    void InsertAlertDirect(const AlertIterator& alert);
    void RemoveAlertDirect(const AlertIterator& alert);
    long GetEarliestViewedTime() const;
    std::shared_ptr<Alert> CalcFirstNewAlert() const;
    // Where an alert goes: the time-ordered section, or with sectionMode 1 the first
    // priority-ordered section, oldest slice first, whose slice time is at or after the alert's.
    static void PlaceAlert(Sections& sections, const AlertIterator& alert, int sectionMode);
    bool FindRow(const AlertIterator& alert, AffectedAlertInfo& info) const;

    std::weak_ptr<IManager> m_manager;
    bool m_initializing;
    bool m_configApplied = false;
    std::shared_ptr<Core::BackgroundSingleScheduler> m_scheduler;
    IEvents& m_events;
    mutable CMutex m_mutex{true};  // guards m_config, m_sections, m_searchText and m_searchTerms
    Config m_config;
    Sections m_sections;
    std::string m_searchText;
    std::unordered_set<std::string> m_searchTerms;

    std::shared_ptr<Alert> m_firstNewAlert;
    int m_batchCount = 0;
    long m_earliestViewedTime = 0;
    int m_newAlertsCount = 0;
    VisibleAlerts m_pendingInserts;
    VisibleAlerts m_pendingRemoves;
    std::vector<AffectedAlertInfo> m_insertedRows;
    std::vector<AffectedAlertInfo> m_removedRows;
};

}  // namespace DurirUzidido::DataLayer
