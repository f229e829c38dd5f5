#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/news/Model/Headlines/F2NewsHeadlineListModelProtocol.h"

// One saved list of De Ruzaru Ruzi as a section: its record's title and list id, the headlines
// once loaded (none before), a loading row while it waits for its first load, and the fetch state.
class F2NewsMyMobileNewsSection : public F2NewsHeadlineListSectionModelProtocol {
public:
    F2NewsMyMobileNewsSection(std::shared_ptr<F2NewsHeadlineListId> headlineListId, std::string title)
        : m_headlineListId(std::move(headlineListId)), m_title(std::move(title)) {}

    std::string title() const override { return m_title; }
    std::shared_ptr<F2NewsHeadlineListId> headlineListId() const override { return m_headlineListId; }
    std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>> headlines() const override {
        return m_headlines.value_or(std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>>{});
    }
    const std::optional<std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>>>& loadedHeadlines() const { return m_headlines; }
    void setHeadlines(std::optional<std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>>> headlines) {
        m_headlines = std::move(headlines);
    }
    bool respondsToHasMore() const override { return true; }
    bool hasMore() const override { return m_hasMore; }
    void setHasMore(bool hasMore) { m_hasMore = hasMore; }
    bool shouldRefresh() const override { return m_shouldRefresh; }
    void setShouldRefresh(bool shouldRefresh) override { m_shouldRefresh = shouldRefresh; }
    std::optional<platform::Error> error() const override { return m_error; }
    void setError(std::optional<platform::Error> error) override { m_error = std::move(error); }
    std::shared_ptr<F2AsyncTask> refreshTask() const override { return m_refreshTask; }
    void setRefreshTask(std::shared_ptr<F2AsyncTask> task) override { m_refreshTask = std::move(task); }

private:
    std::shared_ptr<F2NewsHeadlineListId> m_headlineListId;
    std::string m_title;
    std::optional<std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>>> m_headlines;
    bool m_hasMore = true;
    bool m_shouldRefresh = false;
    std::optional<platform::Error> m_error;
    std::shared_ptr<F2AsyncTask> m_refreshTask;
};

// The sections of De Ruzaru Ruzi, at most 3 rows a section on the phone (all on the tablet).
class F2NewsMyMobileNewsHeadlineListDataSourceModel : public F2NewsHeadlineListModelProtocol {
public:
    using Sections = std::vector<std::shared_ptr<F2NewsMyMobileNewsSection>>;
    static std::shared_ptr<F2NewsMyMobileNewsHeadlineListDataSourceModel> modelWithMyMobileNewsSections(Sections sections) {
        return std::make_shared<F2NewsMyMobileNewsHeadlineListDataSourceModel>(std::move(sections));
    }
    explicit F2NewsMyMobileNewsHeadlineListDataSourceModel(Sections sections);
    const Sections& myMobileNewsSections() const { return m_sections; }

    std::size_t numberOfSections() const override { return m_sections.size(); }
    std::size_t numberOfRowsInSection(std::size_t section) const override;
    std::shared_ptr<F2NewsArticleListArticleInfo> articleInfoAtIndexPath(std::size_t section, std::size_t row) const override;
    std::shared_ptr<F2NewsHeadlineListSectionModelProtocol> newsSectionForSection(std::size_t section) const override;

protected:
    std::size_t headlineCount(std::size_t section) const;

private:
    Sections m_sections;
    bool m_pad = false;
};

// The tablet's form: at most 4 rows in the first section (the first drawn large), 3 in the others.
class F2NewsLargeCellMyMobileNewsHeadlineDataSourceModel : public F2NewsMyMobileNewsHeadlineListDataSourceModel {
public:
    using F2NewsMyMobileNewsHeadlineListDataSourceModel::F2NewsMyMobileNewsHeadlineListDataSourceModel;
    std::size_t numberOfRowsInSection(std::size_t section) const override;
};
