/*
 * Sets out what an alert screen can ask of its list and which events it gets back. The
 * configuration decides which alerts pass and how they are sectioned; operations that change it
 * may return before the sections are rebuilt, and the events tell when the new content can be
 * read.
 */
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "src/alerts/DataLayer/AppQueue.h"
#include "src/alerts/DataLayer/VisibleAlerts.h"

namespace DurirUzidido::DataLayer {

class Section;

// One filtered, sectioned and ordered list of the visible alerts, as one alert screen shows it.
// Every operation is called on the main thread.
class IDataView : public std::enable_shared_from_this<IDataView> {
public:
    struct Config {
        // An alert passes only if its application is in this set, so an empty set shows nothing.
        std::set<AppQueue::AppId> appIds;
        // 0: one time-ordered section; 1: that and one priority-ordered section per slice; else none.
        int sectionMode = 0;
        bool starredOnly = false;
        // An alert is either personal or suggested, so with both flags off none passes.
        bool showPersonal = true;
        bool showSuggested = true;

        // "{[ALRT][NLRT]+[Personal][Suggested]-[Starred Only]}" and the like.
        std::string GetDebugName() const;
    };

    class IEvents {
    public:
        // The section is an index as GetSection takes it, the row a position inside that section.
        struct AffectedAlertInfo {
            int section = 0;
            unsigned long row = 0;
            bool operator==(const AffectedAlertInfo& o) const { return section == o.section && row == o.row; }
        };

        virtual ~IEvents() = default;
        virtual void OnConfigStartProcessing() = 0;
        virtual void OnConfigApplied() = 0;
        virtual void OnAllAlertsUpdated() = 0;
        // Removed rows are positions from before the removal, inserted rows those after the
        // insertion.
        virtual void OnAlertsUpdated(const std::vector<AffectedAlertInfo>& removedRows, const VisibleAlerts& removed,
                                     const std::vector<AffectedAlertInfo>& insertedRows, const VisibleAlerts& inserted) = 0;
        virtual void OnNewAlerts(int count) = 0;
        virtual void OnInitializedStarted() = 0;
        virtual void OnInitializedCompleted() = 0;
    };

    virtual ~IDataView() = default;
    virtual void AsyncAppShown() = 0;
    virtual void AsyncAppHidden() = 0;
    virtual void AsyncReloadConfig() = 0;
    virtual void AsyncChangeConfig(bool showPersonal, bool showSuggested) = 0;
    virtual void AsyncSearch(const std::string& text) = 0;
    virtual int GetNewAlertCount() const = 0;
    virtual unsigned long GetTotalAlertCount() const = 0;
    virtual bool IsFirstNewAlert(const Alert& alert) const = 0;
    virtual void InteractedWithAlert(Alert& alert) = 0;
    virtual void BookmarkAlert(Alert& alert, bool starred) = 0;
    virtual Config GetConfig() const = 0;
    virtual unsigned long GetSectionCount() const = 0;
    // Null when the index is past the last section.
    virtual std::shared_ptr<Section> GetSection(unsigned long index) const = 0;
    virtual bool IsInitializing() const = 0;
    virtual void DebugEnsureValid() const {}
};

}  // namespace DurirUzidido::DataLayer
