/*
 * Groups an event list by year in one pass, opening a section whenever the year differs from that
 * of the last section. Undated events are held back until a section exists to take them. The list
 * is not sorted here, so it should arrive in date order for each year to form one section.
 */
#include "src/events/Model/F2EVTSEventListModelDateSorted.h"

#include "src/events/Model/F2EVTSEvent.h"
#include "src/events/Model/F2EVTSEventListProtocol.h"
#include "src/foundation/kxlib/NSDateKXAdditions.h"

std::shared_ptr<F2EVTSEventListModelDateSorted> F2EVTSEventListModelDateSorted::initWithEventList(std::shared_ptr<F2EVTSEventListProtocol> list) {
    return std::make_shared<F2EVTSEventListModelDateSorted>(std::move(list));
}

F2EVTSEventListModelDateSorted::F2EVTSEventListModelDateSorted(std::shared_ptr<F2EVTSEventListProtocol> list)
    : F2EVTSEventListModelBase(std::move(list)) {
    // Runs after the base constructor has stored the list, which it reads.
    createSections();
}

void F2EVTSEventListModelDateSorted::createSections() {
    if (!m_eventList) return;
    // Undated events seen before the first dated one: they lead the first section.
    std::vector<std::shared_ptr<const F2EVTSEvent>> leading;
    for (const auto& event : m_eventList->eventList()) {
        if (!event || !event->dateTime) {
            if (m_sections.empty()) leading.push_back(event);
            else m_sections.back().addEvent(event);
            continue;
        }
        const int year = NSDateKXAdditions::components(*event->dateTime).year;
        // Compares with the last section alone: years 2025, 2025, 2024 give two sections, but
        // 2024, 2025, 2024 give three.
        if (m_sections.empty() || m_sections.back().year() != year) {
            F2EVTSEventListModelSection section;
            section.setYear(year);
            if (m_sections.empty()) {
                for (auto& undated : leading) section.addEvent(std::move(undated));
                leading.clear();
            }
            m_sections.push_back(std::move(section));
        }
        m_sections.back().addEvent(event);
    }
    // Still filled only when no event had a date, since the first dated one empties it.
    if (!leading.empty()) {
        F2EVTSEventListModelSection section;
        // An explicit empty title, because without one the section would show its unset year as
        // "0".
        section.setTitle(std::string());
        for (auto& undated : leading) section.addEvent(std::move(undated));
        m_sections.push_back(std::move(section));
    }
}
