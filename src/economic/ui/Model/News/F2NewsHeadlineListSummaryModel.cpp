/*
 * Answers list queries from the wrapped model and cuts the row count to the limit. Without a
 * wrapped model it acts as an empty list: no sections, no rows, null articles and null sections.
 */
#include "src/economic/ui/Model/News/F2NewsHeadlineListSummaryModel.h"

#include <algorithm>

#include "src/economic/ui/Model/News/F2NewsHeadlineListSummarySectionModel.h"

std::size_t F2NewsHeadlineListSummaryModel::numberOfSections() const { return model_ ? model_->numberOfSections() : 0; }

std::size_t F2NewsHeadlineListSummaryModel::numberOfRowsInSection(std::size_t section) const {
    const std::size_t rows = model_ ? model_->numberOfRowsInSection(section) : 0;
    // With a limit of 3, a section of 8 rows reports 3 and one of 2 rows reports 2.
    return maxItemsPerSection_ ? std::min(rows, *maxItemsPerSection_) : rows;
}

std::shared_ptr<F2NewsArticleListArticleInfo> F2NewsHeadlineListSummaryModel::articleInfoAtIndexPath(std::size_t section,
                                                                                                     std::size_t row) const {
    return model_ ? model_->articleInfoAtIndexPath(section, row) : nullptr;
}

std::shared_ptr<F2NewsHeadlineListSectionModelProtocol> F2NewsHeadlineListSummaryModel::newsSectionForSection(std::size_t section) const {
    auto wrapped = model_ ? model_->newsSectionForSection(section) : nullptr;
    // A new wrapper is made for each call, so don't compare sections by pointer.
    return wrapped ? std::make_shared<F2NewsHeadlineListSummarySectionModel>(std::move(wrapped)) : nullptr;
}
