#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "src/news/Model/Headlines/F2NewsHeadlineList.h"

struct F2NewsPage;
struct F2NewsSection;

// A news page as one headline list: every section's headlines in section order, taken once at
// creation; never more available. Its list id is the page's. Keeps the page it was made from.
class F2NewsPageToHeadlineListAdapter : public platform::Object, public F2NewsHeadlineList {
public:
    explicit F2NewsPageToHeadlineListAdapter(std::shared_ptr<const F2NewsPage> newsPage);
    const std::shared_ptr<const F2NewsPage>& newsPage() const { return m_newsPage; }
    const ArticleInfos& articleInfoList() const override { return m_articleInfoList; }
    bool moreAvailable() const override { return false; }
    const platform::Value& listId() const { return m_listId; }

private:
    std::shared_ptr<const F2NewsPage> m_newsPage;
    ArticleInfos m_articleInfoList;
    platform::Value m_listId;
};

// A news section as a headline list: a copy of its headlines taken at creation. Keeps the section
// it was made from.
class F2NewsSectionToHeadlineListAdapter : public platform::Object, public F2NewsHeadlineList {
public:
    explicit F2NewsSectionToHeadlineListAdapter(std::shared_ptr<const F2NewsSection> newsSection);
    const std::shared_ptr<const F2NewsSection>& newsSection() const { return m_newsSection; }
    const ArticleInfos& articleInfoList() const override { return m_articleInfoList; }
    bool moreAvailable() const override { return false; }
    const platform::Value& listId() const { return m_listId; }

private:
    std::shared_ptr<const F2NewsSection> m_newsSection;
    ArticleInfos m_articleInfoList;
    platform::Value m_listId;
};
