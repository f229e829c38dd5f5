#pragma once

#include <string>
#include <vector>

#include "src/news/Model/NewsEntities/F2NewsSection.h"

// A news page as the service lays it out; the custom flag is the request's.
struct F2NewsPage {
    std::string name;
    std::string ticl;
    bool isCustomPage = false;
    std::vector<F2NewsSection> sections;
};
