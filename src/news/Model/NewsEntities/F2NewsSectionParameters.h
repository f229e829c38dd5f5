#pragma once

#include <string>

// Names a section; the name is set by whoever knows it.
struct F2NewsSectionParameters {
    F2NewsSectionParameters(std::string ticl, std::string contentType)
        : ticl(std::move(ticl)), contentType(std::move(contentType)) {}
    std::string ticl;
    std::string contentType;
    std::string name;
};
