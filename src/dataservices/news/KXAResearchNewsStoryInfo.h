#pragma once

#include <string>

#include "platform/foundation/Date.h"

// What a document of a story attachment takes from its news story.
struct KXAResearchNewsStoryInfo {
    std::string suid;
    std::string headline;
    platform::Date publicationDate{};
};
