#pragma once

#include <functional>
#include <string>

#include "platform/foundation/Value.h"

// A cache of company headline lists, keyed by security.
class F2NewsCacheProtocol {
public:
    using ResultHandler = std::function<void(const platform::Value& articleList)>;

    virtual ~F2NewsCacheProtocol() = default;
    // (article list, sqrl, security)
    virtual void cacheArticleList(const platform::Value& articleList, const std::string& sqrl, const std::string& security) = 0;
    // The handler gets the list kept for the security, if any.
    virtual void articleListForSecurity(const std::string& security, const ResultHandler& resultHandler) = 0;
};
