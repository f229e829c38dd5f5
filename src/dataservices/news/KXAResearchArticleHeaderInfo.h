#pragma once

#include <cstdint>
#include <string>

#include "platform/foundation/Date.h"

// What a research document takes from its research story header.
struct KXAResearchArticleHeaderInfo {
    std::string link;  // the story id
    std::string docid;
    std::string headline;
    std::string broker;
    std::int64_t brokerWireNumber = 0;
    std::string rating;
    platform::Date publicationDate{};
    std::int64_t pageCount = 0;
};
