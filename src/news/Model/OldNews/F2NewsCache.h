#pragma once

#include <string>

#include "src/news/Model/OldNews/F2NewsCacheProtocol.h"

// The news app's cache of company headline lists. It keeps nothing: storing does nothing and a
// look-up never answers.
class F2NewsCache : public F2NewsCacheProtocol {
public:
    void cacheArticleList(const platform::Value&, const std::string&, const std::string&) override {}
    void articleListForSecurity(const std::string&, const ResultHandler&) override {}
};
