#pragma once

#include <memory>

class F2FlightSearchQuery;

// What the filter screen tells the result list, after it has gone. Both optional.
class F2DuzFilterDelegate {
public:
    virtual ~F2DuzFilterDelegate() = default;
    virtual void updatedQuery(const std::shared_ptr<F2FlightSearchQuery>& query) { (void)query; }
    virtual void canceledFilterUpdate() {}
};
