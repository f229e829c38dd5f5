/*
 * Presents one paged headline list as a single table section, reading rows and the more-available
 * flag from the list at each call instead of keeping a copy. A missing list acts as an empty one
 * with nothing more to load.
 */
#include "src/news/ui/HeadlineList/DataSource/F2NewsHeadlineListModel.h"

#include "src/news/Model/Headlines/F2NewsHeadlineList.h"

std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>> F2NewsHeadlineListSectionModel::headlines() const {
    return m_headlineList ? m_headlineList->articleInfoList() : F2NewsHeadlineList::ArticleInfos{};
}

bool F2NewsHeadlineListSectionModel::hasMore() const { return m_headlineList && m_headlineList->moreAvailable(); }

// The section model is built from the member, because the parameter has already been moved from.
// This relies on m_headlineList being declared before m_sectionModel in the class.
F2NewsHeadlineListModel::F2NewsHeadlineListModel(std::shared_ptr<F2NewsHeadlineList> headlineList)
    : m_headlineList(std::move(headlineList)),
      m_sectionModel(std::make_shared<F2NewsHeadlineListSectionModel>(m_headlineList)) {}

std::size_t F2NewsHeadlineListModel::numberOfRowsInSection(std::size_t) const {
    return m_headlineList ? m_headlineList->articleInfoList().size() : 0;
}

std::shared_ptr<F2NewsArticleListArticleInfo> F2NewsHeadlineListModel::articleInfoAtIndexPath(std::size_t,
                                                                                            std::size_t row) const {
    // Also covers a missing list: its count is 0, so every row is refused before the pointer is
    // used. The section number is ignored.
    if (row >= numberOfRowsInSection(0)) return nullptr;
    return m_headlineList->articleInfoList()[row];
}

std::shared_ptr<F2NewsHeadlineListSectionModelProtocol> F2NewsHeadlineListModel::newsSectionForSection(std::size_t) const {
    return m_sectionModel;
}
