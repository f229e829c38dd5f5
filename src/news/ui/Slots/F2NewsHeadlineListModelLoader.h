#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/Error.h"

class F2AsyncTask;
class F2NewsAutoDownloadConfiguration;
class F2NewsHeadlineListModelProtocol;
class F2NewsHeadlineListSectionModelProtocol;

// Loads one headline list as a list model for whoever shows it (a widget, the tablet sidebar, the
// quote's news panel), extends a section where the list allows it, and puts its list into (or
// takes it out of) the offline download. The news app's loaders adopt it; answers come on the
// main thread, errors and tasks are the provider's unchanged.
class F2NewsHeadlineListModelLoader {
public:
    using Success = std::function<void(const std::shared_ptr<F2NewsHeadlineListModelProtocol>& model)>;
    using Failure = std::function<void(const platform::Error& error)>;
    virtual ~F2NewsHeadlineListModelLoader() = default;
    virtual void addListToAutoDownload(F2NewsAutoDownloadConfiguration& configuration) { (void)configuration; }
    virtual void removeListFromAutoDownload(F2NewsAutoDownloadConfiguration& configuration) { (void)configuration; }
    virtual std::shared_ptr<F2AsyncTask> loadHeadlineListForce(bool force, Success success, Failure fail) = 0;
    // Whether `loadMoreHeadlinesForSection` is offered.
    virtual bool canLoadMoreHeadlines() const { return false; }
    virtual std::shared_ptr<F2AsyncTask> loadMoreHeadlinesForSection(
        const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section,
        const std::shared_ptr<F2NewsHeadlineListModelProtocol>& model, bool force, Success success, Failure fail) {
        (void)section, (void)model, (void)force, (void)success, (void)fail;
        return nullptr;
    }
};
