/*
 * Turns a provider's research answer into a headline model for a widget. A load hands the stored
 * search parameters to the provider, wraps the returned article infos in a list adapter and passes
 * a new model to the success callback. The same parameters object is what the two auto-download
 * methods add to and remove from the configuration, so the parameters must not be swapped between
 * an add and its removal.
 */
#include "src/research/ui/Widgets/F2ResearchHeadlineListLoader.h"

#include "platform/foundation/Error.h"
#include "src/dataservices/Request/F2AsyncTaskBlock.h"
#include "src/news/Model/AutoDownload/F2NewsAutoDownloadConfiguration.h"
#include "src/news/Model/Headlines/F2NewsArrayHeadlineList.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListResponse.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsHeadlineListModel.h"
#include "src/research/Model/F2ResearchProvider.h"

std::shared_ptr<F2ResearchHeadlineListLoader> F2ResearchHeadlineListLoader::initWithResearchProvider(
    std::shared_ptr<F2ResearchProvider> provider, std::shared_ptr<F2NewsSearchParameters> parameters) {
    return std::make_shared<F2ResearchHeadlineListLoader>(std::move(provider), std::move(parameters));
}

F2ResearchHeadlineListLoader::F2ResearchHeadlineListLoader(std::shared_ptr<F2ResearchProvider> provider,
                                                           std::shared_ptr<F2NewsSearchParameters> parameters)
    : researchProvider_(std::move(provider)), searchParameters_(std::move(parameters)) {}

std::shared_ptr<F2AsyncTask> F2ResearchHeadlineListLoader::loadHeadlineListForce(bool, Success success, Failure fail) {
    if (!searchParameters_ || !researchProvider_) {
        // The failure is reported before this method returns, and the caller gets a null task.
        if (fail) fail(platform::Error(kUnsupportedDomain, 0));
        return nullptr;
    }
    // A widget's refresh always fetches anew, whatever it asks.
    return researchProvider_->getHeadlineListForResearchWithSearchParameters(
        *searchParameters_, true,
        [success](const std::shared_ptr<F2NewsHeadlineListResponse>& response, platform::Date, bool) {
            // A null response counts as an empty list and still ends in success. The callbacks
            // capture nothing of the loader itself.
            auto list = F2NewsArticleInfoListToHeadlineListAdapter::create(
                response ? response->headlineList : std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>>{});
            if (success) success(F2NewsHeadlineListModel::create(list));
        },
        [fail](const platform::Error& error) {
            if (fail) fail(error);
        });
}

void F2ResearchHeadlineListLoader::addListToAutoDownload(F2NewsAutoDownloadConfiguration& configuration) {
    if (searchParameters_ && joinsAutoDownload_) configuration.addResearchSearchParameters(searchParameters_);
}

void F2ResearchHeadlineListLoader::removeListFromAutoDownload(F2NewsAutoDownloadConfiguration& configuration) {
    // The flag is read at call time, so set joinsAutoDownload_ to false after the removal: set
    // before, it would skip this call and leave the parameters in the configuration.
    if (searchParameters_ && joinsAutoDownload_) configuration.removeResearchSearchParameters(searchParameters_);
}
