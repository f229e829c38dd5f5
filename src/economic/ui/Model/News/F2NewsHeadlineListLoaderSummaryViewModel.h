#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "platform/foundation/Error.h"
#include "platform/foundation/KeyValueObserving.h"
#include "platform/foundation/Object.h"
#include "src/economic/ui/Model/News/F2NewsHeadlineListSummaryViewModel.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListModelObserver.h"

namespace platform {
class Timer;
}
class F2AsyncTask;
class F2NewsHeadlineListId;
class F2NewsHeadlineListModelLoader;
class F2NewsHeadlineListModelProtocol;

// A few headlines of one list: loads the list through its loader and shows its first
// `maxHeadlineCount` rows per section, redrawing when a headline of it changes. A refresh while a
// load is pending starts nothing; a load that has not answered after 30 s (platform clock; a
// loader may stay silent) is cancelled and ends as a transport failure (code 1). Observable:
// "newsModel", "error", "isRefreshing" (every set announced). Main thread.
class F2NewsHeadlineListLoaderSummaryViewModel : public platform::Object,
                                                 public F2NewsHeadlineListSummaryViewModel,
                                                 public F2NewsHeadlineListModelObserverProtocol {
public:
    static constexpr double kLoadTimeoutSeconds = 30;
    static constexpr const char* kTimeoutDomain = "F2NewsServiceErrorDomain";

    static std::shared_ptr<F2NewsHeadlineListLoaderSummaryViewModel> initWithHeadlineListLoader(
        std::shared_ptr<F2NewsHeadlineListModelLoader> loader, std::shared_ptr<F2NewsHeadlineListId> headlineListId,
        std::optional<std::size_t> maxHeadlineCount);
    ~F2NewsHeadlineListLoaderSummaryViewModel() override;

    void refresh(bool force) override;
    const std::shared_ptr<F2NewsHeadlineListId>& headlineListId() const override { return headlineListId_; }
    const std::shared_ptr<F2NewsHeadlineListModelProtocol>& newsModel() const override { return newsModel_; }
    const std::optional<platform::Error>& error() const override { return error_; }
    bool isRefreshing() const override { return isRefreshing_; }

    void updateNewsModel(std::shared_ptr<F2NewsHeadlineListModelProtocol> model);
    void headlineListModelObserverDidChangeArticle(F2NewsHeadlineListModelObserver& observer,
                                                   const std::shared_ptr<F2NewsArticleListArticleInfo>& article, std::size_t row,
                                                   std::size_t section) override;

    platform::KeyValueObservable& keyValueObservable() override { return observable_; }
    platform::Value valueForKeyPath(const std::string& keyPath) const override;

private:
    void setNewsModel(std::shared_ptr<F2NewsHeadlineListModelProtocol> model);
    void setError(std::optional<platform::Error> error);
    void setIsRefreshing(bool refreshing);
    void failed(const platform::Error& error);
    void unsubscribe();

    std::shared_ptr<F2NewsHeadlineListModelLoader> loader_;
    std::shared_ptr<F2NewsHeadlineListId> headlineListId_;
    std::optional<std::size_t> maxHeadlineCount_;
    std::shared_ptr<F2NewsHeadlineListModelProtocol> newsModel_;
    std::optional<platform::Error> error_;
    bool isRefreshing_ = false;
    std::shared_ptr<F2AsyncTask> refreshTask_;
    std::shared_ptr<F2NewsHeadlineListModelObserver> headlineListModelObserver_;
    std::shared_ptr<platform::Timer> guard_;
    platform::KeyValueObservable observable_;
};
