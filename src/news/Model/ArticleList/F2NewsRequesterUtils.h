#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/Value.h"

class F2NewsArticleInfoFactory;
class F2NewsArticleListArticleInfo;

// The entries of the "content" object of a headline-list, page or section reply: one per element
// of its "stories", in order, with the element's "isBest". Never fails: no content, or content
// without stories, gives none.
class F2NewsRequesterUtils {
public:
    static std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>> headlinesFromStoriesDictionary(
        const platform::Value& content, F2NewsArticleInfoFactory& factory);
};
