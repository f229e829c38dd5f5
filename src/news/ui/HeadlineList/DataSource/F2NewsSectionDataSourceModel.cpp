/*
 * Answers for a lone news section from the copy held by its single section model, so the row count
 * and the articles come from the same headline vector.
 */
#include "src/news/ui/HeadlineList/DataSource/F2NewsSectionDataSourceModel.h"

#include "src/news/ui/HeadlineList/DataSource/F2NewsSectionDataSourceModelSection.h"

F2NewsSectionDataSourceModel::F2NewsSectionDataSourceModel(const F2NewsSection& section)
    : m_sectionDataSource(F2NewsSectionDataSourceModelSection::create(section)) {}

std::size_t F2NewsSectionDataSourceModel::numberOfRowsInSection(std::size_t section) const {
    return section == 0 ? m_sectionDataSource->newsSection().headlines.size() : 0;
}

std::shared_ptr<F2NewsArticleListArticleInfo> F2NewsSectionDataSourceModel::articleInfoAtIndexPath(std::size_t section,
                                                                                                 std::size_t row) const {
    const auto& headlines = m_sectionDataSource->newsSection().headlines;
    // Both indexes are checked before the vector is read: with 5 headlines, rows 0 to 4 give an
    // article, row 5 or section 1 gives null.
    if (section != 0 || row >= headlines.size()) return nullptr;
    return headlines[row];
}

std::shared_ptr<F2NewsHeadlineListSectionModelProtocol> F2NewsSectionDataSourceModel::newsSectionForSection(
    std::size_t) const {
    return m_sectionDataSource;
}
