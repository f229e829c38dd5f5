#pragma once

#include <memory>

#include "src/news/Model/Headlines/F2NewsHeadlineListModelProtocol.h"

// Puts the first story of another list in a table section of its own (drawn as the large summary
// row, without a header): table section 0 holds it, section 1 the rest of the inner first
// section, and every later inner section follows shifted by one.
class F2NewsLargeCellHeadlineListModel : public F2NewsHeadlineListModelProtocol {
public:
    static std::shared_ptr<F2NewsLargeCellHeadlineListModel> create(std::shared_ptr<F2NewsHeadlineListModelProtocol> model) {
        return std::make_shared<F2NewsLargeCellHeadlineListModel>(std::move(model));
    }
    explicit F2NewsLargeCellHeadlineListModel(std::shared_ptr<F2NewsHeadlineListModelProtocol> model)
        : m_model(std::move(model)) {}

    const std::shared_ptr<F2NewsHeadlineListModelProtocol>& model() const { return m_model; }

    std::size_t numberOfSections() const override;
    std::size_t numberOfRowsInSection(std::size_t section) const override;
    std::shared_ptr<F2NewsArticleListArticleInfo> articleInfoAtIndexPath(std::size_t section, std::size_t row) const override;
    std::shared_ptr<F2NewsHeadlineListSectionModelProtocol> newsSectionForSection(std::size_t section) const override;
    // Table sections 0 and 1 are one inner section: reloading either reloads both.
    std::vector<std::size_t> sectionIndexSetToReloadForSectionIndex(std::size_t section) const override;

private:
    std::shared_ptr<F2NewsHeadlineListModelProtocol> m_model;
};
