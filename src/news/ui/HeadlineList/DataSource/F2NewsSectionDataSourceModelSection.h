/*
 * Wraps one news section by value and adds three mutable fields for its fetch state. Content comes
 * straight from the wrapped section, while the state is plain storage that others set and read:
 * changing one field leaves the other two alone.
 */
#pragma once

#include <memory>

#include "src/news/Model/Headlines/F2NewsHeadlineListModelProtocol.h"
#include "src/news/Model/NewsEntities/F2NewsSection.h"

// A section of a news page or a lone news section, with the fetch state of the protocol; its list
// id opens the full section (a "PAGE::" section names a page).
class F2NewsSectionDataSourceModelSection : public F2NewsHeadlineListSectionModelProtocol {
public:
    static std::shared_ptr<F2NewsSectionDataSourceModelSection> create(F2NewsSection newsSection) {
        return std::make_shared<F2NewsSectionDataSourceModelSection>(std::move(newsSection));
    }
    explicit F2NewsSectionDataSourceModelSection(F2NewsSection newsSection) : m_newsSection(std::move(newsSection)) {}

    const F2NewsSection& newsSection() const { return m_newsSection; }

    // Returns a new vector on each call, though its pointers share the same articles; code that
    // only counts or indexes can read `newsSection().headlines` without the copy.
    std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>> headlines() const override { return m_newsSection.headlines; }
    std::string title() const override { return m_newsSection.name; }
    std::shared_ptr<F2NewsHeadlineListId> headlineListId() const override;
    bool shouldRefresh() const override { return m_shouldRefresh; }
    void setShouldRefresh(bool shouldRefresh) override { m_shouldRefresh = shouldRefresh; }
    std::optional<platform::Error> error() const override { return m_error; }
    void setError(std::optional<platform::Error> error) override { m_error = std::move(error); }
    std::shared_ptr<F2AsyncTask> refreshTask() const override { return m_refreshTask; }
    void setRefreshTask(std::shared_ptr<F2AsyncTask> task) override { m_refreshTask = std::move(task); }

private:
    F2NewsSection m_newsSection;
    // Starts false, so a new section is not reported for refresh until someone calls
    // `setShouldRefresh(true)`.
    bool m_shouldRefresh = false;
    std::shared_ptr<F2AsyncTask> m_refreshTask;
    std::optional<platform::Error> m_error;
};
