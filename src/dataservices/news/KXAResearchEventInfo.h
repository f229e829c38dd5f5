#pragma once

#include <string>
#include <vector>

// What a document of a corporate event takes from the event's details.
struct KXAResearchEventInfo {
    std::string pressRelease;
    std::string CFDocid;
    std::vector<std::string> companyNames;  // in order; the first names the document
    std::string eventDesc;
};
