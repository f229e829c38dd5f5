/*
 * Adapts a paged headline list to the section and row interface the table code reads. The list
 * model answers for rows and hands out one section model, which shares the same list and
 * additionally holds the refresh flag, running task and last error. Rows therefore follow the
 * list, while the loading state lives in the section object.
 */
#pragma once

#include <memory>

#include "src/news/Model/Headlines/F2NewsHeadlineListModelProtocol.h"

class F2NewsHeadlineList;

// The one section of a plain paged list: no title, no list id, a load-more row while the list has
// more available.
class F2NewsHeadlineListSectionModel : public F2NewsHeadlineListSectionModelProtocol {
public:
    explicit F2NewsHeadlineListSectionModel(std::shared_ptr<F2NewsHeadlineList> headlineList)
        : m_headlineList(std::move(headlineList)) {}
    const std::shared_ptr<F2NewsHeadlineList>& headlineList() const { return m_headlineList; }

    std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>> headlines() const override;
    // The flag is merely stored: setting it starts no load, and whoever refreshes the section has
    // to clear it.
    bool shouldRefresh() const override { return m_shouldRefresh; }
    void setShouldRefresh(bool shouldRefresh) override { m_shouldRefresh = shouldRefresh; }
    // An empty optional means no error is recorded; passing one to setError clears the previous
    // error.
    std::optional<platform::Error> error() const override { return m_error; }
    void setError(std::optional<platform::Error> error) override { m_error = std::move(error); }
    std::shared_ptr<F2AsyncTask> refreshTask() const override { return m_refreshTask; }
    void setRefreshTask(std::shared_ptr<F2AsyncTask> task) override { m_refreshTask = std::move(task); }
    // Callers ask this before hasMore, so answering true makes the list's own more-available flag
    // count.
    bool respondsToHasMore() const override { return true; }
    bool hasMore() const override;

private:
    std::shared_ptr<F2NewsHeadlineList> m_headlineList;
    bool m_shouldRefresh = false;
    std::shared_ptr<F2AsyncTask> m_refreshTask;
    std::optional<platform::Error> m_error;
};

// A plain paged headline list as one section of rows.
class F2NewsHeadlineListModel : public F2NewsHeadlineListModelProtocol {
public:
    // Takes the list by value and moves it on, so the model shares ownership with whoever else
    // holds the list.
    static std::shared_ptr<F2NewsHeadlineListModel> create(std::shared_ptr<F2NewsHeadlineList> headlineList) {
        return std::make_shared<F2NewsHeadlineListModel>(std::move(headlineList));
    }
    explicit F2NewsHeadlineListModel(std::shared_ptr<F2NewsHeadlineList> headlineList);
    const std::shared_ptr<F2NewsHeadlineList>& headlineList() const { return m_headlineList; }
    const std::shared_ptr<F2NewsHeadlineListSectionModel>& sectionModel() const { return m_sectionModel; }

    std::size_t numberOfSections() const override { return 1; }
    // The list's count, whatever the section.
    std::size_t numberOfRowsInSection(std::size_t section) const override;
    std::shared_ptr<F2NewsArticleListArticleInfo> articleInfoAtIndexPath(std::size_t section, std::size_t row) const override;
    std::shared_ptr<F2NewsHeadlineListSectionModelProtocol> newsSectionForSection(std::size_t section) const override;

private:
    std::shared_ptr<F2NewsHeadlineList> m_headlineList;
    // Made once in the constructor and returned on each request, so a refresh flag, task or error
    // set through it is still there the next time the section is asked for.
    std::shared_ptr<F2NewsHeadlineListSectionModel> m_sectionModel;
};
