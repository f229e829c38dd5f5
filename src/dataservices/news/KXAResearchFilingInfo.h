#pragma once

#include <string>

// What a document of a company filing takes from the filing.
struct KXAResearchFilingInfo {
    std::string documentId;
    std::string companyName;
    std::string formType;
};
