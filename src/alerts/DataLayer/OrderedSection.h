#pragma once

#include <algorithm>
#include <vector>

#include "src/alerts/DataLayer/Section.h"

namespace DurirUzidido::DataLayer {

// The common body of the two section kinds, over their comparator.
template <typename Comp>
class OrderedSection : public Section {
public:
    unsigned long GetAlertCount() const override { return m_alerts.size(); }
    const Alert& GetAlertByIndex(unsigned long row) const override {
        return row < m_alerts.size() ? *m_alerts[row] : Alert::InvalidAlert();
    }
    bool FindRowForAlert(const AlertIterator& alert, unsigned long& row) const override {
        const auto found = std::find(m_alerts.begin(), m_alerts.end(), alert);
        if (found == m_alerts.end()) return false;
        row = static_cast<unsigned long>(found - m_alerts.begin());
        return true;
    }
    void AddAlert(const AlertIterator& alert) override {
        m_alerts.insert(std::upper_bound(m_alerts.begin(), m_alerts.end(), alert, Comp()), alert);
    }
    bool EraseAlert(const AlertIterator& alert) override {
        const auto found = std::find(m_alerts.begin(), m_alerts.end(), alert);
        if (found == m_alerts.end()) return false;
        m_alerts.erase(found);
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
    std::vector<AlertIterator> m_alerts;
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
