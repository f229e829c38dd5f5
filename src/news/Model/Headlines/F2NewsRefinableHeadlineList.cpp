/*
 * Builds a refinable list from its first page and grows it with later ones. The filter codes are
 * not passed to create, so they stay at none until set.
 */
#include "src/news/Model/Headlines/F2NewsRefinableHeadlineList.h"

std::shared_ptr<F2NewsRefinableHeadlineList> F2NewsRefinableHeadlineList::create(ArticleInfos articleInfoList,
                                                                                 std::optional<std::string> sqrl,
                                                                                 std::optional<std::string> keywords,
                                                                                 bool moreAvailable) {
    auto list = std::make_shared<F2NewsRefinableHeadlineList>();
    list->m_articleInfoList = std::move(articleInfoList);
    list->m_sqrl = std::move(sqrl);
    list->m_keywords = std::move(keywords);
    list->m_moreAvailable = moreAvailable;
    return list;
}

// Do not pass this list's own articleInfoList(): the insert would read from the storage it is
// growing.
void F2NewsRefinableHeadlineList::addHeadlines(const ArticleInfos& headlines, bool moreAvailable) {
    m_articleInfoList.insert(m_articleInfoList.end(), headlines.begin(), headlines.end());
    m_moreAvailable = moreAvailable;
}
