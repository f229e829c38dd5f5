#pragma once

#include <memory>

#include "src/news/Model/Headlines/F2NewsHeadlineListModelProtocol.h"

class F2NewsSectionDataSourceModelSection;
struct F2NewsSection;

// One news section as a list of one table section, whose section model lives with the list.
class F2NewsSectionDataSourceModel : public F2NewsHeadlineListModelProtocol {
public:
    static std::shared_ptr<F2NewsSectionDataSourceModel> create(const F2NewsSection& section) {
        return std::make_shared<F2NewsSectionDataSourceModel>(section);
    }
    explicit F2NewsSectionDataSourceModel(const F2NewsSection& section);

    const std::shared_ptr<F2NewsSectionDataSourceModelSection>& sectionDataSource() const { return m_sectionDataSource; }

    std::size_t numberOfSections() const override { return 1; }
    std::size_t numberOfRowsInSection(std::size_t section) const override;
    std::shared_ptr<F2NewsArticleListArticleInfo> articleInfoAtIndexPath(std::size_t section, std::size_t row) const override;
    // The one section model, whatever the index.
    std::shared_ptr<F2NewsHeadlineListSectionModelProtocol> newsSectionForSection(std::size_t section) const override;

private:
    std::shared_ptr<F2NewsSectionDataSourceModelSection> m_sectionDataSource;
};
