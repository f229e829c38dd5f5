/*
 * Answers a table's questions about sections and rows from a vector of article groups, with an
 * index out of range giving zero rows or null.
 */
#include "src/news/ui/HeadlineList/DataSource/F2NewsArticleGroupsDataSourceModel.h"

#include "src/news/Model/ArticleList/F2NewsGroupedArticleList.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsGroupedArticleListDataSectionModel.h"

std::size_t F2NewsArticleGroupsDataSourceModel::numberOfRowsInSection(std::size_t section) const {
    // A null group counts as a section without rows, though newsSectionForSection still wraps it
    // in a model.
    if (section >= m_articleGroups.size() || !m_articleGroups[section]) return 0;
    return m_articleGroups[section]->articles.size();
}

std::shared_ptr<F2NewsArticleListArticleInfo> F2NewsArticleGroupsDataSourceModel::articleInfoAtIndexPath(
    std::size_t section, std::size_t row) const {
    // This one test covers the section, a null group and the row, since the count is 0 for the
    // first two and no row is below 0.
    if (row >= numberOfRowsInSection(section)) return nullptr;
    return m_articleGroups[section]->articles[row];
}

std::shared_ptr<F2NewsHeadlineListSectionModelProtocol> F2NewsArticleGroupsDataSourceModel::newsSectionForSection(
    std::size_t section) const {
    if (section >= m_articleGroups.size()) return nullptr;
    return F2NewsGroupedArticleListDataSectionModel::create(m_articleGroups[section]);
}
