#pragma once

#include <memory>
#include <vector>

#include "src/news/ui/Slots/F2NewsHeadlineListModelLoader.h"

class F2NewsCompanyData;
class F2NewsCompanyDataModel;
class F2NewsProvider;
class F2NewsSearchHeadlineListParameters;

// A ticker-list search as a sectioned list: a full load always asks the companies afresh (prices
// are live), one section per company; each section then loads at most four headlines of its
// company. A company whose list comes back empty (or that nothing is asked for) is marked empty.
// Main thread; the full load's answer is moved there.
class F2TickerListHeadlineListModelLoader : public F2NewsHeadlineListModelLoader,
                                            public std::enable_shared_from_this<F2TickerListHeadlineListModelLoader> {
public:
    F2TickerListHeadlineListModelLoader(std::shared_ptr<F2NewsProvider> newsProvider,
                                        std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters)
        : newsProvider_(std::move(newsProvider)), parameters_(std::move(parameters)) {}

    const std::shared_ptr<F2NewsProvider>& newsProvider() const { return newsProvider_; }
    const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters() const { return parameters_; }

    static std::shared_ptr<F2NewsCompanyDataModel> updateCompanyData(const std::vector<std::shared_ptr<F2NewsCompanyData>>& companies,
                                                                     bool forceRefreshHeadlines);
    static std::shared_ptr<F2NewsCompanyData> companyDataFromMetadata(const std::shared_ptr<F2NewsCompanyData>& metadata) {
        return metadata;
    }

    void addListToAutoDownload(F2NewsAutoDownloadConfiguration& configuration) override;
    void removeListFromAutoDownload(F2NewsAutoDownloadConfiguration& configuration) override;
    std::shared_ptr<F2AsyncTask> loadHeadlineListForce(bool force, Success success, Failure fail) override;
    bool canLoadMoreHeadlines() const override { return true; }
    std::shared_ptr<F2AsyncTask> loadMoreHeadlinesForSection(const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section,
                                                             const std::shared_ptr<F2NewsHeadlineListModelProtocol>& model, bool force,
                                                             Success success, Failure fail) override;

private:
    std::shared_ptr<F2NewsProvider> newsProvider_;
    std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters_;
};
