#include "src/news/Model/Headlines/F2NewsPageToHeadlineListAdapter.h"

#include "src/news/Model/Converters/F2NewsParametersArticleListIdConverter.h"

F2NewsPageToHeadlineListAdapter::F2NewsPageToHeadlineListAdapter(const std::string& pageId, bool isCustomPage,
                                                                 const std::vector<ArticleInfos>& sectionHeadlines)
    : m_listId(F2NewsParametersArticleListIdConverter::articleListIdFromTicl(pageId, isCustomPage)) {
    for (const auto& headlines : sectionHeadlines) m_articleInfoList.insert(m_articleInfoList.end(), headlines.begin(), headlines.end());
}

F2NewsSectionToHeadlineListAdapter::F2NewsSectionToHeadlineListAdapter(const std::string& sectionId,
                                                                       const std::string& contentType, ArticleInfos headlines)
    : m_articleInfoList(std::move(headlines)),
      m_listId(F2NewsParametersArticleListIdConverter::articleListIdFromTicl(std::optional<std::string>(sectionId),
                                                                             std::optional<std::string>(contentType))) {}
