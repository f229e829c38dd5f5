/*
 * Shows a news page's sections as table sections, with an optional limit on the rows of each. The
 * row count applies the limit, and the entry lookup relies on that count.
 */
#include "src/news/ui/HeadlineList/DataSource/F2NewsPageDataSourceModel.h"

#include <algorithm>

#include "src/news/ui/HeadlineList/DataSource/F2NewsSectionDataSourceModelSection.h"

std::size_t F2NewsPageDataSourceModel::numberOfSections() const { return m_newsPage ? m_newsPage->sections.size() : 0; }

std::size_t F2NewsPageDataSourceModel::numberOfRowsInSection(std::size_t section) const {
    if (section >= numberOfSections()) return 0;
    const std::size_t count = m_newsPage->sections[section].headlines.size();
    // A limit of 0 means no limit, like an unset one. With a limit of 3, a section of 10 headlines
    // shows 3 rows and one of 2 shows 2.
    if (m_headlineLimit && *m_headlineLimit != 0) return std::min<std::size_t>(count, *m_headlineLimit);
    return count;
}

std::shared_ptr<F2NewsArticleListArticleInfo> F2NewsPageDataSourceModel::articleInfoAtIndexPath(std::size_t section,
                                                                                              std::size_t row) const {
    // Rows beyond the limit give null even if the page holds them. An unknown section or a missing
    // page has a count of 0, so this check covers those too.
    if (row >= numberOfRowsInSection(section)) return nullptr;
    return m_newsPage->sections[section].headlines[row];
}

std::shared_ptr<F2NewsHeadlineListSectionModelProtocol> F2NewsPageDataSourceModel::newsSectionForSection(
    std::size_t section) const {
    if (section >= numberOfSections()) return nullptr;
    // The section model is requested from the page's section at each call; none is kept here.
    return F2NewsSectionDataSourceModelSection::create(m_newsPage->sections[section]);
}
