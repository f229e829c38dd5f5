#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Date.h"
#include "src/events/Model/F2EVTSEventListModelSection.h"
#include "src/events/Model/F2EVTSIndexPath.h"

class F2EVTSEventListProtocol;
struct F2EVTSEvent;

// Sections and rows over a fetched list, and the rows to scroll to around today. Sections are
// set by a subclass and never change; a new list gives a new model.
class F2EVTSEventListModelBase {
public:
    virtual ~F2EVTSEventListModelBase() = default;

    int numberOfSections() const { return static_cast<int>(m_sections.size()); }
    int numberOfRowsInSection(int section) const;
    // None outside the sections.
    std::shared_ptr<const F2EVTSEvent> itemAtIndexPath(F2EVTSIndexPath path) const;
    const F2EVTSEventListModelSection* sectionAtIndex(int section) const;
    // The events of the list object.
    int numberOfEvents() const;
    const std::shared_ptr<F2EVTSEventListProtocol>& eventList() const { return m_eventList; }

    // The first event of the list on the date's day or before it.
    std::shared_ptr<const F2EVTSEvent> firstEventForDate(platform::Date date) const;
    // The first row whose event has the id; row 0 of section 0 when none has.
    F2EVTSIndexPath indexPathForEvent(const std::shared_ptr<const F2EVTSEvent>& event) const;
    F2EVTSIndexPath decrementIndexPath(F2EVTSIndexPath path) const;
    F2EVTSIndexPath indexPathForEventClosestToToday() const;
    F2EVTSIndexPath indexPathForFirstEventAfterToday() const;
    // Where a screen scrolls after a new list; none here.
    virtual std::optional<F2EVTSIndexPath> relevantEventToScrollTo() const { return std::nullopt; }

protected:
    explicit F2EVTSEventListModelBase(std::shared_ptr<F2EVTSEventListProtocol> list);

    std::shared_ptr<F2EVTSEventListProtocol> m_eventList;
    std::vector<F2EVTSEventListModelSection> m_sections;
};
