#pragma once

#include <optional>
#include <string>
#include <vector>

#include "src/markets/MonSv/F2MonSvOptionDefDetailsListItem.h"

class F2MonSvOption;

// The items of a list option, in reply order. The selection bounds are kept as received; no
// screen enforces them.
class F2MonSvOptionDefDetailsList {
public:
    std::optional<double> minSelection;
    std::optional<double> maxSelection;
    std::vector<F2MonSvOptionDefDetailsListItem> items;

    // Reads {"items": [...], "minSelection", "maxSelection"}.
    void setValuesForKeysWithDictionary(const platform::Value& dictionary);

    // The first item with that id, or null.
    const F2MonSvOptionDefDetailsListItem* itemWithItemId(const std::string& itemId) const;
    // The first item whose value has the option's type and equals any of its values, or null.
    const F2MonSvOptionDefDetailsListItem* itemMatchingOption(const F2MonSvOption& option) const;
};
