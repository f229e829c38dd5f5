#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "src/markets/MonSv/F2MonSvOptionDefDetailsList.h"

// How an option is chosen: from a list (kind 1), a hierarchy (kind 2, never read further) or a
// date range (kind 3: the "dateValue" texts of "min", "max" and "step").
class F2MonSvOptionDefDetails {
public:
    enum Kind : std::int32_t { KindNone = 0, KindList = 1, KindHier = 2, KindRange = 3 };

    Kind type = KindNone;
    F2MonSvOptionDefDetailsList list;
    std::map<std::string, std::string> range;

    // Takes the first of "list", "hier", "range" present.
    void setValuesForKeysWithDictionary(const platform::Value& dictionary);
};
