#pragma once

#include <cstddef>
#include <memory>
#include <vector>

class F2AsyncTask;
class F2NewsArticleListArticleInfo;

// One section of a sectioned headline-list model, as far as the news layer reads it.
class F2NewsHeadlineListSectionModelProtocol {
public:
    virtual ~F2NewsHeadlineListSectionModelProtocol() = default;
    virtual std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>> headlines() const = 0;
    // None when the section is not refreshing.
    virtual std::shared_ptr<F2AsyncTask> refreshTask() const = 0;
    // Optional: whether the section answers `hasMore`, and its answer.
    virtual bool respondsToHasMore() const { return false; }
    virtual bool hasMore() const { return false; }
};

// A sectioned headline-list model of the headline-list screens.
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
