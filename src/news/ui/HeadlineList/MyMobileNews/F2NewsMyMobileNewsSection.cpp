/*
 * Answers the table's questions about rows and articles straight from the shared section objects,
 * so headlines set on a section later are counted on the next reload.
 */
#include "src/news/ui/HeadlineList/MyMobileNews/F2NewsMyMobileNewsSection.h"

#include <algorithm>

#include "platform/app/Device.h"

F2NewsMyMobileNewsHeadlineListDataSourceModel::F2NewsMyMobileNewsHeadlineListDataSourceModel(Sections sections)
    : m_sections(std::move(sections)), m_pad(platform::Device::current().idiom() == platform::Device::Idiom::Pad) {}

std::size_t F2NewsMyMobileNewsHeadlineListDataSourceModel::headlineCount(std::size_t section) const {
    // A section out of range and one not loaded yet both count as 0.
    if (section >= m_sections.size() || !m_sections[section]->loadedHeadlines()) return 0;
    return m_sections[section]->loadedHeadlines()->size();
}

std::size_t F2NewsMyMobileNewsHeadlineListDataSourceModel::numberOfRowsInSection(std::size_t section) const {
    const std::size_t count = headlineCount(section);
    // With 10 headlines the tablet shows 10 rows and the phone 3.
    return m_pad ? count : std::min<std::size_t>(count, 3);
}

std::shared_ptr<F2NewsArticleListArticleInfo> F2NewsMyMobileNewsHeadlineListDataSourceModel::articleInfoAtIndexPath(
    std::size_t section, std::size_t row) const {
    // The limit is the loaded headlines, not the rows shown.
    if (row >= headlineCount(section)) return nullptr;
    return (*m_sections[section]->loadedHeadlines())[row];
}

std::shared_ptr<F2NewsHeadlineListSectionModelProtocol> F2NewsMyMobileNewsHeadlineListDataSourceModel::newsSectionForSection(
    std::size_t section) const {
    return section < m_sections.size() ? m_sections[section] : nullptr;
}

std::size_t F2NewsLargeCellMyMobileNewsHeadlineDataSourceModel::numberOfRowsInSection(std::size_t section) const {
    // With 10 headlines on the tablet, section 0 gives 4 rows and section 1 gives 3.
    return std::min<std::size_t>(F2NewsMyMobileNewsHeadlineListDataSourceModel::numberOfRowsInSection(section),
                                 section == 0 ? 4 : 3);
}
