#pragma once

#include <memory>
#include <vector>

class F2NewsArticleListArticleInfo;

// Every headline list: its entries in the service's order and whether the service has more after
// the last one.
class F2NewsHeadlineList {
public:
    using ArticleInfos = std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>>;
    virtual ~F2NewsHeadlineList() = default;
    virtual const ArticleInfos& articleInfoList() const = 0;
    virtual bool moreAvailable() const = 0;
};
