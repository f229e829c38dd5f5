#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "src/news/Model/Headlines/F2NewsHeadlineList.h"

// A news page as one headline list: every section's headlines in section order, taken once at
// creation; never more available. Its list id is the page's.
class F2NewsPageToHeadlineListAdapter : public platform::Object, public F2NewsHeadlineList {
public:
    F2NewsPageToHeadlineListAdapter(const std::string& pageId, bool isCustomPage, const std::vector<ArticleInfos>& sectionHeadlines);
    const ArticleInfos& articleInfoList() const override { return m_articleInfoList; }
    bool moreAvailable() const override { return false; }
    const platform::Value& listId() const { return m_listId; }

private:
    ArticleInfos m_articleInfoList;
    platform::Value m_listId;
};

// A news section as a headline list: a copy of its headlines taken at creation.
class F2NewsSectionToHeadlineListAdapter : public platform::Object, public F2NewsHeadlineList {
public:
    F2NewsSectionToHeadlineListAdapter(const std::string& sectionId, const std::string& contentType, ArticleInfos headlines);
    const ArticleInfos& articleInfoList() const override { return m_articleInfoList; }
    bool moreAvailable() const override { return false; }
    const platform::Value& listId() const { return m_listId; }

private:
    ArticleInfos m_articleInfoList;
    platform::Value m_listId;
};
