/*
 * Builds the shared list object, moving the given events in so that the vector of pointers is not
 * copied again.
 */
#include "src/events/Model/F2EVTSEventList.h"

#include "src/events/Model/F2EVTSEvent.h"

std::shared_ptr<F2EVTSEventList> F2EVTSEventList::create(std::vector<std::shared_ptr<const F2EVTSEvent>> events, bool truncated) {
    return std::make_shared<F2EVTSEventList>(std::move(events), truncated);
}

F2EVTSEventList::F2EVTSEventList(std::vector<std::shared_ptr<const F2EVTSEvent>> events, bool truncated)
    : events_(std::move(events)), truncated_(truncated) {}
