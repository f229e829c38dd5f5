#pragma once

#include <memory>

#include "platform/foundation/Object.h"
#include "src/news/Model/Headlines/F2NewsHeadlineList.h"

// A fixed list over given headlines; never more available. The article-info adapter is the same
// list under the name older callers use.
class F2NewsArrayHeadlineList : public platform::Object, public F2NewsHeadlineList {
public:
    static std::shared_ptr<F2NewsArrayHeadlineList> create(ArticleInfos headlines) {
        return std::make_shared<F2NewsArrayHeadlineList>(std::move(headlines));
    }
    explicit F2NewsArrayHeadlineList(ArticleInfos headlines) : m_articleInfoList(std::move(headlines)) {}

    const ArticleInfos& articleInfoList() const override { return m_articleInfoList; }
    bool moreAvailable() const override { return m_moreAvailable; }
    void setMoreAvailable(bool v) { m_moreAvailable = v; }

private:
    ArticleInfos m_articleInfoList;
    bool m_moreAvailable = false;
};

using F2NewsArticleInfoListToHeadlineListAdapter = F2NewsArrayHeadlineList;
