/*
 * Presents companies as table sections whose rows are read live from each company's headline list.
 * The section models are built once and kept, so refresh flags, errors and tasks set on them last
 * as long as the model. Once a company receives its headlines, the next row count shows them
 * without a rebuild.
 */
#include "src/news/ui/HeadlineList/DataSource/F2NewsCompanyDataModel.h"

#include "src/news/Model/Headlines/F2NewsHeadlineList.h"
#include "src/news/Model/NewsEntities/F2NewsCompanyData.h"

std::string F2NewsCompanyDataSectionModel::title() const { return m_company ? m_company->name : std::string(); }

std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>> F2NewsCompanyDataSectionModel::headlines() const {
    // A company whose headlines are not there yet gives an empty list, which hasMore relies on.
    if (!m_company || !m_company->headlines) return {};
    return m_company->headlines->articleInfoList();
}

bool F2NewsCompanyDataSectionModel::hasMore() const { return m_company && !m_company->emptySection && headlines().empty(); }

F2NewsCompanyDataModel::F2NewsCompanyDataModel(Companies companies) : m_companies(std::move(companies)) {
    // Reads the member because the parameter has been moved from; sections and companies thus
    // share the same indexes.
    for (const auto& company : m_companies) m_sections.push_back(std::make_shared<F2NewsCompanyDataSectionModel>(company));
}

std::size_t F2NewsCompanyDataModel::numberOfRowsInSection(std::size_t section) const {
    return section < m_sections.size() ? m_sections[section]->headlines().size() : 0;
}

std::shared_ptr<F2NewsArticleListArticleInfo> F2NewsCompanyDataModel::articleInfoAtIndexPath(std::size_t section,
                                                                                           std::size_t row) const {
    if (section >= m_sections.size()) return nullptr;
    // headlines() returns by value, so one copy is kept for both the bounds check and the read.
    const auto rows = m_sections[section]->headlines();
    return row < rows.size() ? rows[row] : nullptr;
}

std::shared_ptr<F2NewsHeadlineListSectionModelProtocol> F2NewsCompanyDataModel::newsSectionForSection(std::size_t section) const {
    return section < m_sections.size() ? m_sections[section] : nullptr;
}
