/*
 * Answers a table's questions about sections and rows, and finds the rows around today. The
 * sections come from the subclass, while the date search reads the list itself and expects it
 * newest first. A found event is then mapped back to its row by id.
 */
#include "src/events/Model/F2EVTSEventListModelBase.h"

#include "src/events/Model/F2EVTSEvent.h"
#include "src/events/Model/F2EVTSEventListProtocol.h"
#include "src/foundation/kxlib/NSDateKXAdditions.h"

F2EVTSEventListModelBase::F2EVTSEventListModelBase(std::shared_ptr<F2EVTSEventListProtocol> list) : m_eventList(std::move(list)) {}

int F2EVTSEventListModelBase::numberOfRowsInSection(int section) const {
    const auto* s = sectionAtIndex(section);
    return s ? static_cast<int>(s->events().size()) : 0;
}

std::shared_ptr<const F2EVTSEvent> F2EVTSEventListModelBase::itemAtIndexPath(F2EVTSIndexPath path) const {
    const auto* s = sectionAtIndex(path.section);
    // Row and section are both checked, so a stale path gives null instead of reading past the
    // end.
    if (!s || path.row < 0 || path.row >= static_cast<int>(s->events().size())) return nullptr;
    return s->events()[static_cast<std::size_t>(path.row)];
}

const F2EVTSEventListModelSection* F2EVTSEventListModelBase::sectionAtIndex(int section) const {
    if (section < 0 || section >= numberOfSections()) return nullptr;
    // Points into the model's own vector, so it must not be kept longer than the model.
    return &m_sections[static_cast<std::size_t>(section)];
}

int F2EVTSEventListModelBase::numberOfEvents() const { return m_eventList ? static_cast<int>(m_eventList->eventList().size()) : 0; }

std::shared_ptr<const F2EVTSEvent> F2EVTSEventListModelBase::firstEventForDate(platform::Date date) const {
    if (!m_eventList) return nullptr;
    for (const auto& event : m_eventList->eventList()) {
        if (!event || !event->dateTime) continue;
        // The same-day test also accepts an event later today, which the time comparison alone
        // would pass over.
        if (NSDateKXAdditions::isSameDay(*event->dateTime, date) || event->dateTime->secondsSince1970 < date.secondsSince1970) return event;
    }
    return nullptr;
}

F2EVTSIndexPath F2EVTSEventListModelBase::indexPathForEvent(const std::shared_ptr<const F2EVTSEvent>& event) const {
    if (!event) return {};
    for (std::size_t s = 0; s < m_sections.size(); ++s) {
        const auto& events = m_sections[s].events();
        for (std::size_t r = 0; r < events.size(); ++r) {
            if (events[r] && events[r]->eventId == event->eventId) return {static_cast<int>(r), static_cast<int>(s)};
        }
    }
    return {};
}

F2EVTSIndexPath F2EVTSEventListModelBase::decrementIndexPath(F2EVTSIndexPath path) const {
    // Steps to the row above, crossing into the previous section when needed: row 0 of section 1
    // becomes row 3 of section 0 if that has four rows. The first row of all stays where it is.
    if (path.row > 0) return {path.row - 1, path.section};
    if (path.section <= 0) return {};
    const int rows = numberOfRowsInSection(path.section - 1);
    if (rows == 0) return {};
    return {rows - 1, path.section - 1};
}

F2EVTSIndexPath F2EVTSEventListModelBase::indexPathForEventClosestToToday() const {
    return indexPathForEvent(firstEventForDate(platform::Date::now()));
}

F2EVTSIndexPath F2EVTSEventListModelBase::indexPathForFirstEventAfterToday() const {
    // In a newest-first list the row above the closest event is the next one to come. With events
    // on 20, 12, 10 and 3 June and today the 10th, the closest is row 2, and row 1, the 12th, is
    // returned.
    return decrementIndexPath(indexPathForEventClosestToToday());
}
