#pragma once

#include <functional>
#include <string>

#include "platform/foundation/Value.h"

// The news app's cache of company headline lists. It keeps nothing: storing does nothing and a
// look-up never answers.
class F2NewsCache {
public:
    using ResultHandler = std::function<void(const platform::Value& articleList)>;
    void cacheArticleList(const platform::Value&, const std::string&, const std::string&) {}
    void articleListForSecurity(const std::string&, const ResultHandler&) {}
};
