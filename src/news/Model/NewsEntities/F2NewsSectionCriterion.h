#pragma once

#include <cstdint>
#include <string>

// What names a section to fetch: its page id, content type and how many headlines to ask for (the
// display name is not sent).
struct F2NewsSectionCriterion {
    std::string ticl;
    std::string name;
    std::string contentType;
    std::uint32_t numRecords = 0;
};
