#pragma once

#include <memory>
#include <vector>

class F2NewsArticleListArticleInfo;
class F2NewsHeadlineListModelProtocol;

// A sectioned headline-list model flattened: every entry, section by section, row by row; rows
// without an entry skipped.
class F2NewsHeadlineListModelToArticleInfoListConverter {
public:
    static std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>> headlinesFromModel(const F2NewsHeadlineListModelProtocol& model);
};
