/*
 * Builds the list id from the section's `ticl` and `contentType` on each call, keeping no copy
 * here.
 */
#include "src/news/ui/HeadlineList/DataSource/F2NewsSectionDataSourceModelSection.h"

#include "src/news/Model/Headlines/F2NewsHeadlineListId.h"

std::shared_ptr<F2NewsHeadlineListId> F2NewsSectionDataSourceModelSection::headlineListId() const {
    return F2NewsHeadlineListId::headlineListIdForNewsSection(m_newsSection.ticl, m_newsSection.contentType);
}
