#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"

// One record of a sales-statistics reply: column key → value text.
class F2ZI21BaseData {
public:
    virtual ~F2ZI21BaseData() = default;
    std::map<std::string, std::string> dataPairs;
};

// One data row: an area, a team or an order.
class F2ZI21RegionData : public F2ZI21BaseData {};

// The totals of a page.
class F2ZI21TotalData : public F2ZI21BaseData {};

// One parsed page of one level.
struct F2ZI21TableData {
    bool summary = false;
    bool applyCancels = false;
    std::vector<std::shared_ptr<F2ZI21RegionData>> regionData;
    std::shared_ptr<F2ZI21TotalData> totalsData;
    std::vector<std::string> columns;
    std::optional<platform::Date> dateLoaded;
    std::string dateType;
    std::optional<platform::Date> startDate, endDate;
    // Clamped where read: the page is at least 1 and the total pages at least the page.
    std::int32_t pageNumber = 1;
    std::int32_t totalPages = 1;
    std::int32_t totalRecords = 0;
};
