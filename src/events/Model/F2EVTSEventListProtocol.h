#pragma once

#include <memory>
#include <vector>

struct F2EVTSEvent;

// What list models and screens read of a fetched event list.
class F2EVTSEventListProtocol {
public:
    virtual ~F2EVTSEventListProtocol() = default;
    // In reply order.
    virtual const std::vector<std::shared_ptr<const F2EVTSEvent>>& eventList() const = 0;
    // The service found more events than it sent.
    virtual bool eventsTruncated() const = 0;
    virtual void setEventsTruncated(bool truncated) = 0;
};
