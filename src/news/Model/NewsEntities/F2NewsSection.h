#pragma once

#include <memory>
#include <string>
#include <vector>

class F2NewsArticleListArticleInfo;

// One named section of a news page, with its headlines in reply order.
struct F2NewsSection {
    std::string name;
    std::string ticl;
    std::string contentType;
    std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>> headlines;
};
