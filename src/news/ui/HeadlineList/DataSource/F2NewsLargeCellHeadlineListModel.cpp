/*
 * Maps table sections and rows onto an inner model whose first section is split in two. With inner
 * sections of 5 and 3 rows, the table sees three sections of 1, 4 and 3 rows.
 */
#include "src/news/ui/HeadlineList/DataSource/F2NewsLargeCellHeadlineListModel.h"

std::size_t F2NewsLargeCellHeadlineListModel::numberOfSections() const {
    const std::size_t inner = m_model ? m_model->numberOfSections() : 0;
    // An inner model without sections stays at 0, not 1. The other lookups check against this
    // count first, which also keeps them from using a null inner model.
    return inner == 0 ? 0 : inner + 1;
}

std::size_t F2NewsLargeCellHeadlineListModel::numberOfRowsInSection(std::size_t section) const {
    if (section >= numberOfSections()) return 0;
    const std::size_t first = m_model->numberOfRowsInSection(0);
    if (section == 0) return first > 0 ? 1 : 0;
    // The test for an empty section comes first because subtracting 1 from an unsigned 0 would
    // wrap to a huge count.
    if (section == 1) return first > 0 ? first - 1 : 0;
    return m_model->numberOfRowsInSection(section - 1);
}

std::shared_ptr<F2NewsArticleListArticleInfo> F2NewsLargeCellHeadlineListModel::articleInfoAtIndexPath(
    std::size_t section, std::size_t row) const {
    if (section >= numberOfSections()) return nullptr;
    const std::size_t first = m_model->numberOfRowsInSection(0);
    if (section == 0) return first > 0 && row == 0 ? m_model->articleInfoAtIndexPath(0, 0) : nullptr;
    // Written as row + 1 < first to avoid that subtraction. With 5 inner rows, table rows 0 to 3
    // give inner rows 1 to 4, and row 4 gives null.
    if (section == 1) return row + 1 < first ? m_model->articleInfoAtIndexPath(0, row + 1) : nullptr;
    if (row >= m_model->numberOfRowsInSection(section - 1)) return nullptr;
    return m_model->articleInfoAtIndexPath(section - 1, row);
}

std::shared_ptr<F2NewsHeadlineListSectionModelProtocol> F2NewsLargeCellHeadlineListModel::newsSectionForSection(
    std::size_t section) const {
    if (section >= numberOfSections()) return nullptr;
    // Table sections 0 and 1 both give inner section 0, and table section 2 gives inner section 1.
    return m_model->newsSectionForSection(section < 2 ? 0 : section - 1);
}

std::vector<std::size_t> F2NewsLargeCellHeadlineListModel::sectionIndexSetToReloadForSectionIndex(
    std::size_t section) const {
    if (section < 2) return {0, 1};
    return {section};
}
