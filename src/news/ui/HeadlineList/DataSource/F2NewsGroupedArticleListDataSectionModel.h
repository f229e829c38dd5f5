/*
 * Wraps one article group as a table section and adds the loading state that the group itself does
 * not carry. Headlines and title come from the group at each call, so later changes to the group
 * show through. The refresh flag, error and task belong to the wrapper: two wrappers around one
 * group share its articles but not this state.
 */
#pragma once

#include <memory>

#include "src/news/Model/Headlines/F2NewsHeadlineListModelProtocol.h"

// The full type is needed only in the .cpp, where the group's fields are read.
class F2NewsGroupedArticleList;

// A titled group of headlines (a day, a company) as a section; a group is no list of its own, so
// it has no list id.
class F2NewsGroupedArticleListDataSectionModel : public F2NewsHeadlineListSectionModelProtocol {
public:
    static std::shared_ptr<F2NewsGroupedArticleListDataSectionModel> create(std::shared_ptr<F2NewsGroupedArticleList> list) {
        return std::make_shared<F2NewsGroupedArticleListDataSectionModel>(std::move(list));
    }
    explicit F2NewsGroupedArticleListDataSectionModel(std::shared_ptr<F2NewsGroupedArticleList> list)
        : m_articleList(std::move(list)) {}

    // Returns a reference to the member, valid only while this section model lives; it may hold
    // null.
    const std::shared_ptr<F2NewsGroupedArticleList>& articleList() const { return m_articleList; }

    std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>> headlines() const override;
    std::string title() const override;
    bool shouldRefresh() const override { return m_shouldRefresh; }
    void setShouldRefresh(bool shouldRefresh) override { m_shouldRefresh = shouldRefresh; }
    std::optional<platform::Error> error() const override { return m_error; }
    void setError(std::optional<platform::Error> error) override { m_error = std::move(error); }
    std::shared_ptr<F2AsyncTask> refreshTask() const override { return m_refreshTask; }
    void setRefreshTask(std::shared_ptr<F2AsyncTask> task) override { m_refreshTask = std::move(task); }

private:
    // Shared with whoever supplied the group; may be null, which headlines() and title() check
    // for.
    std::shared_ptr<F2NewsGroupedArticleList> m_articleList;
    bool m_shouldRefresh = false;
    std::shared_ptr<F2AsyncTask> m_refreshTask;
    std::optional<platform::Error> m_error;
};
