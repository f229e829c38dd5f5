/*
 * Puts a row limit in front of another headline list without copying its articles. Queries go to
 * the wrapped list when they are made, so the view follows later changes in it. Section objects
 * are wrapped as well, which stops them from offering further loading.
 */
#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "src/news/Model/Headlines/F2NewsHeadlineListModelProtocol.h"

// A read-only view of a headline list with at most `maxItemsPerSection` rows per section (none:
// every row); sections never offer more.
class F2NewsHeadlineListSummaryModel : public F2NewsHeadlineListModelProtocol {
public:
    // The wrapped list is shared, not copied, and may be null. A limit of 0 gives sections without
    // rows, which differs from no limit at all.
    F2NewsHeadlineListSummaryModel(std::shared_ptr<F2NewsHeadlineListModelProtocol> model, std::optional<std::size_t> maxItemsPerSection)
        : model_(std::move(model)), maxItemsPerSection_(maxItemsPerSection) {}

    const std::shared_ptr<F2NewsHeadlineListModelProtocol>& model() const { return model_; }
    std::optional<std::size_t> maxItemsPerSection() const { return maxItemsPerSection_; }

    std::size_t numberOfSections() const override;
    std::size_t numberOfRowsInSection(std::size_t section) const override;
    std::shared_ptr<F2NewsArticleListArticleInfo> articleInfoAtIndexPath(std::size_t section, std::size_t row) const override;
    std::shared_ptr<F2NewsHeadlineListSectionModelProtocol> newsSectionForSection(std::size_t section) const override;

private:
    std::shared_ptr<F2NewsHeadlineListModelProtocol> model_;
    std::optional<std::size_t> maxItemsPerSection_;
};
