/*
 * Forwards a headline section's data and refresh state to the section it wraps and overrides just
 * the question of whether more can be loaded. The wrapper keeps no state of its own, so an error,
 * a task or a refresh flag set through it lands in the wrapped section and is seen by other
 * holders of that section.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/news/Model/Headlines/F2NewsHeadlineListModelProtocol.h"

// A section of that view: everything passed to the wrapped section, except that it has no more.
class F2NewsHeadlineListSummarySectionModel : public F2NewsHeadlineListSectionModelProtocol {
public:
    // The section must not be null, since the forwarding methods use it unchecked; the summary
    // model creates a wrapper only for a section that exists.
    explicit F2NewsHeadlineListSummarySectionModel(std::shared_ptr<F2NewsHeadlineListSectionModelProtocol> section)
        : section_(std::move(section)) {}
    const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& sectionModel() const { return section_; }

    std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>> headlines() const override { return section_->headlines(); }
    std::string title() const override { return section_->title(); }
    std::shared_ptr<F2NewsHeadlineListId> headlineListId() const override { return section_->headlineListId(); }
    bool shouldRefresh() const override { return section_->shouldRefresh(); }
    void setShouldRefresh(bool shouldRefresh) override { section_->setShouldRefresh(shouldRefresh); }
    std::optional<platform::Error> error() const override { return section_->error(); }
    void setError(std::optional<platform::Error> error) override { section_->setError(std::move(error)); }
    std::shared_ptr<F2AsyncTask> refreshTask() const override { return section_->refreshTask(); }
    void setRefreshTask(std::shared_ptr<F2AsyncTask> task) override { section_->setRefreshTask(std::move(task)); }
    // Claims support for the question so that hasMore() below counts as a definite no.
    bool respondsToHasMore() const override { return true; }
    bool hasMore() const override { return false; }

private:
    std::shared_ptr<F2NewsHeadlineListSectionModelProtocol> section_;
};
