/*
 * Puts a whole event list into a single section, without grouping or sorting.
 */
#include "src/events/Model/F2EVTSEventListFlatModel.h"

#include "src/events/Model/F2EVTSEventListProtocol.h"

std::shared_ptr<F2EVTSEventListFlatModel> F2EVTSEventListFlatModel::initWithEventList(std::shared_ptr<F2EVTSEventListProtocol> list) {
    return std::make_shared<F2EVTSEventListFlatModel>(std::move(list));
}

F2EVTSEventListFlatModel::F2EVTSEventListFlatModel(std::shared_ptr<F2EVTSEventListProtocol> list) : F2EVTSEventListModelBase(std::move(list)) {
    F2EVTSEventListModelSection section;
    if (m_eventList) {
        for (const auto& event : m_eventList->eventList()) section.addEvent(event);
    }
    // Added even when there are no events, so the section count is 1 and the row count 0.
    m_sections.push_back(std::move(section));
}
