#pragma once

#include <memory>
#include <vector>

#include "src/news/Model/Headlines/F2NewsHeadlineListModelProtocol.h"

class F2NewsCompanyData;

// One company of a ticker-list search as a section: titled by the company, its headlines once
// fetched, and a load-more row while it has none and is not marked empty (what makes its screen
// fetch them when the section comes into view).
class F2NewsCompanyDataSectionModel : public F2NewsHeadlineListSectionModelProtocol {
public:
    explicit F2NewsCompanyDataSectionModel(std::shared_ptr<F2NewsCompanyData> company) : m_company(std::move(company)) {}
    // The company of a section's metadata, or none.
    static std::shared_ptr<F2NewsCompanyData> companyDataFromMetadata(const std::shared_ptr<F2NewsCompanyData>& metadata) {
        return metadata;
    }

    std::shared_ptr<F2NewsCompanyData> metadata() const override { return m_company; }
    std::string title() const override;
    std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>> headlines() const override;
    bool shouldRefresh() const override { return m_shouldRefresh; }
    void setShouldRefresh(bool shouldRefresh) override { m_shouldRefresh = shouldRefresh; }
    std::optional<platform::Error> error() const override { return m_error; }
    void setError(std::optional<platform::Error> error) override { m_error = std::move(error); }
    std::shared_ptr<F2AsyncTask> refreshTask() const override { return m_refreshTask; }
    void setRefreshTask(std::shared_ptr<F2AsyncTask> task) override { m_refreshTask = std::move(task); }
    bool respondsToHasMore() const override { return true; }
    bool hasMore() const override;

private:
    std::shared_ptr<F2NewsCompanyData> m_company;
    bool m_shouldRefresh = false;
    std::shared_ptr<F2AsyncTask> m_refreshTask;
    std::optional<platform::Error> m_error;
};

// The companies of a ticker-list search, one section each, in the given order.
class F2NewsCompanyDataModel : public F2NewsHeadlineListModelProtocol {
public:
    using Companies = std::vector<std::shared_ptr<F2NewsCompanyData>>;
    static std::shared_ptr<F2NewsCompanyDataModel> create(Companies companies) {
        return std::make_shared<F2NewsCompanyDataModel>(std::move(companies));
    }
    explicit F2NewsCompanyDataModel(Companies companies);
    const Companies& companies() const { return m_companies; }
    const std::vector<std::shared_ptr<F2NewsCompanyDataSectionModel>>& sections() const { return m_sections; }

    std::size_t numberOfSections() const override { return m_sections.size(); }
    std::size_t numberOfRowsInSection(std::size_t section) const override;
    std::shared_ptr<F2NewsArticleListArticleInfo> articleInfoAtIndexPath(std::size_t section, std::size_t row) const override;
    std::shared_ptr<F2NewsHeadlineListSectionModelProtocol> newsSectionForSection(std::size_t section) const override;

private:
    Companies m_companies;
    std::vector<std::shared_ptr<F2NewsCompanyDataSectionModel>> m_sections;
};
