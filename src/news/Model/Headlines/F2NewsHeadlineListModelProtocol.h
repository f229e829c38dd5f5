#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Error.h"

class F2AsyncTask;
class F2NewsArticleListArticleInfo;
class F2NewsCompanyData;
class F2NewsHeadlineListId;

// One section of a sectioned headline-list model: its rows and its fetch state (whether it must be
// fetched once on screen, its fetch in flight, its last error), which the list's screen updates.
class F2NewsHeadlineListSectionModelProtocol {
public:
    virtual ~F2NewsHeadlineListSectionModelProtocol() = default;
    virtual std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>> headlines() const = 0;
    virtual std::string title() const { return {}; }
    // The full list behind the section (what its see-more header opens), or none.
    virtual std::shared_ptr<F2NewsHeadlineListId> headlineListId() const { return nullptr; }
    virtual bool shouldRefresh() const { return false; }
    virtual void setShouldRefresh(bool shouldRefresh) { (void)shouldRefresh; }
    virtual std::optional<platform::Error> error() const { return std::nullopt; }
    virtual void setError(std::optional<platform::Error> error) { (void)error; }
    // None when the section is not refreshing.
    virtual std::shared_ptr<F2AsyncTask> refreshTask() const = 0;
    virtual void setRefreshTask(std::shared_ptr<F2AsyncTask> task) { (void)task; }
    // Optional: whether the section answers `hasMore`, and its answer (a load-more row).
    virtual bool respondsToHasMore() const { return false; }
    virtual bool hasMore() const { return false; }
    // Optional: what the section factory draws the header from (the company of a company
    // section), or none.
    virtual std::shared_ptr<F2NewsCompanyData> metadata() const { return nullptr; }
};

// A sectioned headline-list model of the headline-list screens. Row and section indices beyond
// the counts answer none (and no section model).
class F2NewsHeadlineListModelProtocol {
public:
    virtual ~F2NewsHeadlineListModelProtocol() = default;
    virtual std::size_t numberOfSections() const = 0;
    virtual std::size_t numberOfRowsInSection(std::size_t section) const = 0;
    // None for a row without an entry.
    virtual std::shared_ptr<F2NewsArticleListArticleInfo> articleInfoAtIndexPath(std::size_t section, std::size_t row) const = 0;
    virtual std::shared_ptr<F2NewsHeadlineListSectionModelProtocol> newsSectionForSection(std::size_t section) const = 0;
    // Optional: the sections to reload with the given one; empty by default.
    virtual std::vector<std::size_t> sectionIndexSetToReloadForSectionIndex(std::size_t section) const {
        (void)section;
        return {};
    }
};
