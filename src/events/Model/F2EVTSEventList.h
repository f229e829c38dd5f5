/*
 * Holds a reply's events together with a flag telling whether they were cut short. The events are
 * fixed once built, so sorting or filtering makes a new list, while the flag can still be changed.
 */
#pragma once

#include <memory>
#include <vector>

#include "src/events/Model/F2EVTSEventListProtocol.h"

// A fetched event list.
class F2EVTSEventList : public F2EVTSEventListProtocol {
public:
    static std::shared_ptr<F2EVTSEventList> create(std::vector<std::shared_ptr<const F2EVTSEvent>> events, bool truncated = false);
    F2EVTSEventList(std::vector<std::shared_ptr<const F2EVTSEvent>> events, bool truncated);

    // The reference is valid as long as this list lives.
    const std::vector<std::shared_ptr<const F2EVTSEvent>>& eventList() const override { return events_; }
    bool eventsTruncated() const override { return truncated_; }
    void setEventsTruncated(bool truncated) override { truncated_ = truncated; }

private:
    const std::vector<std::shared_ptr<const F2EVTSEvent>> events_;
    bool truncated_;
};
