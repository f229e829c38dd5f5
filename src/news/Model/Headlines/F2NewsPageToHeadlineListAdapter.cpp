/*
 * Presents a news page or a single section as a flat headline list, with the articles and the list
 * id fixed at construction.
 */
#include "src/news/Model/Headlines/F2NewsPageToHeadlineListAdapter.h"

#include "src/news/Model/Converters/F2NewsParametersArticleListIdConverter.h"
#include "src/news/Model/NewsEntities/F2NewsPage.h"

// The page must not be null. It is read through m_newsPage because the argument has been moved
// from, which works because that member is declared first.
F2NewsPageToHeadlineListAdapter::F2NewsPageToHeadlineListAdapter(std::shared_ptr<const F2NewsPage> newsPage)
    : m_newsPage(std::move(newsPage)),
      m_listId(F2NewsParametersArticleListIdConverter::articleListIdFromTicl(m_newsPage->ticl, m_newsPage->isCustomPage)) {
    for (const auto& section : m_newsPage->sections)
        m_articleInfoList.insert(m_articleInfoList.end(), section.headlines.begin(), section.headlines.end());
}

// The same declaration order and non-null rule apply to m_newsSection here.
F2NewsSectionToHeadlineListAdapter::F2NewsSectionToHeadlineListAdapter(std::shared_ptr<const F2NewsSection> newsSection)
    : m_newsSection(std::move(newsSection)),
      m_articleInfoList(m_newsSection->headlines),
      m_listId(F2NewsParametersArticleListIdConverter::articleListIdFromTicl(std::optional<std::string>(m_newsSection->ticl),
                                                                             std::optional<std::string>(m_newsSection->contentType))) {}
