#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

// One section of a JSON autocomplete reply. A value: copies are independent.
struct F2MobAutoCSection {
    std::optional<std::string> heading;      // none when the reply gives none or an empty one
    std::optional<std::string> sectionName;  // likewise, from the member "section"
    bool hasMore = false;                    // the service holds more records than it sent
    std::vector<platform::Value> records;    // each a dictionary
};
