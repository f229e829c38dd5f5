#pragma once

#include "src/alerts/DataLayer/VisibleAlerts.h"

namespace DurirUzidido::DataLayer {

// One section of a data view: positions into the store's alert list, kept in the section's order.
class Section {
public:
    virtual ~Section() = default;
    // 0 time-ordered, 1 priority-ordered.
    virtual int GetType() const = 0;
    // The slice time; 0 for a time-ordered section.
    virtual long GetTime() const = 0;
    virtual unsigned long GetAlertCount() const = 0;
    virtual const Alert& GetAlertByIndex(unsigned long row) const = 0;
    virtual bool FindRowForAlert(const AlertIterator& alert, unsigned long& row) const = 0;
    // Inserts after the alerts that compare equal.
    virtual void AddAlert(const AlertIterator& alert) = 0;
    // Removes the first occurrence; false when there was none.
    virtual bool EraseAlert(const AlertIterator& alert) = 0;
    virtual bool DebugEnsureAllAlertsAreValid(const AlertList& alerts) const = 0;
    virtual bool DebugEnsureAllAlertsAreVisible(const VisibleAlerts& visible) const = 0;
};

}  // namespace DurirUzidido::DataLayer
