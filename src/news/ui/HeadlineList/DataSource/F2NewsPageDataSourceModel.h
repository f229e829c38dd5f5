#pragma once

#include <memory>
#include <optional>

#include "src/news/Model/Headlines/F2NewsHeadlineListModelProtocol.h"
#include "src/news/Model/NewsEntities/F2NewsPage.h"

// A news page as a list: one table section per page section, at most `headlineLimit` rows each
// (none or 0: all). Its section models are made afresh on every call: a page is fetched whole,
// never section by section.
class F2NewsPageDataSourceModel : public F2NewsHeadlineListModelProtocol {
public:
    static std::shared_ptr<F2NewsPageDataSourceModel> create(std::shared_ptr<const F2NewsPage> newsPage,
                                                             std::optional<unsigned> headlineLimit) {
        return std::make_shared<F2NewsPageDataSourceModel>(std::move(newsPage), headlineLimit);
    }
    F2NewsPageDataSourceModel(std::shared_ptr<const F2NewsPage> newsPage, std::optional<unsigned> headlineLimit)
        : m_newsPage(std::move(newsPage)), m_headlineLimit(headlineLimit) {}

    const std::shared_ptr<const F2NewsPage>& newsPage() const { return m_newsPage; }
    std::optional<unsigned> headlineLimit() const { return m_headlineLimit; }

    std::size_t numberOfSections() const override;
    std::size_t numberOfRowsInSection(std::size_t section) const override;
    std::shared_ptr<F2NewsArticleListArticleInfo> articleInfoAtIndexPath(std::size_t section, std::size_t row) const override;
    std::shared_ptr<F2NewsHeadlineListSectionModelProtocol> newsSectionForSection(std::size_t section) const override;

private:
    std::shared_ptr<const F2NewsPage> m_newsPage;
    std::optional<unsigned> m_headlineLimit;
};
