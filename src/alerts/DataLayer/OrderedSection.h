#pragma once

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "src/alerts/DataLayer/Section.h"

namespace DurirUzidido::DataLayer {

// The common body of the two section kinds, over their comparator. Rows run in the comparator's
// order; the alerts are kept the other way round (the last row first), since a new alert is
// nearly always the most recent, and rows of the most recent are the ones added and removed:
// both then happen at the end of the vector instead of moving every alert it holds.
template <typename Comp>
class OrderedSection : public Section {
public:
    unsigned long GetAlertCount() const override { return m_alerts.size(); }
    const Alert& GetAlertByIndex(unsigned long row) const override {
        return row < m_alerts.size() ? *m_alerts[m_alerts.size() - 1 - row] : Alert::InvalidAlert();
    }
    bool FindRowForAlert(const AlertIterator& alert, unsigned long& row) const override {
        const auto found = Locate(alert);
        if (found == m_alerts.end()) return false;
        row = static_cast<unsigned long>(m_alerts.end() - found - 1);
        return true;
    }
    // After the alerts that order before it or equal to it.
    void AddAlert(const AlertIterator& alert) override {
        m_alerts.insert(std::lower_bound(m_alerts.begin(), m_alerts.end(), alert, Reversed()), alert);
        m_members.insert(&*alert);
    }
    bool EraseAlert(const AlertIterator& alert) override {
        const auto found = Locate(alert);
        if (found == m_alerts.end()) return false;
        m_alerts.erase(found);
        m_members.erase(m_members.find(&*alert));
        return true;
    }
    bool DebugEnsureAllAlertsAreValid(const AlertList& alerts) const override {
        return std::all_of(m_alerts.begin(), m_alerts.end(), [&alerts](const AlertIterator& it) {
            for (auto a = alerts.begin(); a != alerts.end(); ++a) {
                if (a == it) return true;
            }
            return false;
        });
    }
    bool DebugEnsureAllAlertsAreVisible(const VisibleAlerts& visible) const override {
        return std::all_of(m_alerts.begin(), m_alerts.end(), [&visible](const AlertIterator& it) { return visible.count(it) > 0; });
    }

private:
    struct Reversed {
        bool operator()(const AlertIterator& a, const AlertIterator& b) const { return Comp()(b, a); }
    };

    // Where `alert` is kept: found by the order (a binary search) while its ordering fields are
    // as they were when it was added. An alert changed in place while its removal waited in a
    // batch sits elsewhere and is found by a walk; one this section does not hold is known at
    // once, so removing an alert from every view walks none of the views that never showed it.
    typename std::vector<AlertIterator>::const_iterator Locate(const AlertIterator& alert) const {
        if (!m_members.count(&*alert)) return m_alerts.end();
        const auto range = std::equal_range(m_alerts.begin(), m_alerts.end(), alert, Reversed());
        for (auto it = range.first; it != range.second; ++it) {
            if (*it == alert) return it;
        }
        return std::find(m_alerts.begin(), m_alerts.end(), alert);
    }

    std::vector<AlertIterator> m_alerts;              // the last row first
    std::unordered_multiset<const Alert*> m_members;  // the alerts of m_alerts, as often as they are there
};

// Most recent first; equal times by alert id ascending.
struct TimeOrderedComp {
    bool operator()(const AlertIterator& a, const AlertIterator& b) const {
        if (a->GetTime() != b->GetTime()) return a->GetTime() > b->GetTime();
        return a->GetAlertId() < b->GetAlertId();
    }
};

// Lowest filter dial first (personal before suggested); equal dials by alert id ascending.
struct PriorityOrderedComp {
    bool operator()(const AlertIterator& a, const AlertIterator& b) const {
        if (a->GetPriority() != b->GetPriority()) return a->GetPriority() < b->GetPriority();
        return a->GetAlertId() < b->GetAlertId();
    }
};

}  // namespace DurirUzidido::DataLayer
