/*
 * Works in two stages that meet in the company objects. A full load fetches the companies and
 * wraps them in a new model. A section load later takes the company back out of a section's
 * metadata and writes the headlines straight into it, so the model passed in is handed back to the
 * success block without being rebuilt. The search parameters are shared by both stages and by the
 * auto-download registration.
 */
#include "src/news/ui/Loaders/F2TickerListHeadlineListModelLoader.h"

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Thread.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/news/Model/AutoDownload/F2NewsAutoDownloadConfiguration.h"
#include "src/news/Model/Headlines/F2NewsCompanyDataAdapter.h"
#include "src/news/Model/Headlines/F2NewsRefinableHeadlineList.h"
#include "src/news/Model/Headlines/F2NewsSearchHeadlineListParameters.h"
#include "src/news/Model/NewsEntities/F2NewsCompanyData.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/news/Model/Provider/F2NewsProvider.h"
#include "src/news/ui/App/F2NewsApp.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsCompanyDataModel.h"

namespace {
// Runs the block at once when already on the main thread, otherwise queues it, so a caller may be
// answered before its own call returns. Blocks capture by value because a queued one outlives the
// caller's frame.
void onMainThread(std::function<void()> block) {
    if (platform::isMainThread())
        block();
    else
        platform::dispatch::Queue::main()->async(std::move(block));
}
}  // namespace

std::shared_ptr<F2NewsCompanyDataModel> F2TickerListHeadlineListModelLoader::updateCompanyData(
    const std::vector<std::shared_ptr<F2NewsCompanyData>>& companies, bool forceRefreshHeadlines) {
    auto model = F2NewsCompanyDataModel::create(companies);
    for (std::size_t i = 0; i < model->numberOfSections(); ++i)
        if (auto section = model->newsSectionForSection(i)) section->setShouldRefresh(forceRefreshHeadlines);
    return model;
}

void F2TickerListHeadlineListModelLoader::addListToAutoDownload(F2NewsAutoDownloadConfiguration& configuration) {
    configuration.addSearchHeadlineListParameters(parameters_);
}

void F2TickerListHeadlineListModelLoader::removeListFromAutoDownload(F2NewsAutoDownloadConfiguration& configuration) {
    configuration.removeSearchHeadlineListParameters(parameters_);
}

// With no provider, search or ticker list the result is null and neither block runs, so the caller
// has to treat null as the end of the load.
std::shared_ptr<F2AsyncTask> F2TickerListHeadlineListModelLoader::loadHeadlineListForce(bool force, Success success, Failure fail) {
    const auto& search = parameters_ ? parameters_->searchParameters() : nullptr;
    if (!newsProvider_ || !search || !search->tickerList()) return nullptr;
    // The constant true stands where `force` might be expected: `force` travels only into the
    // answer, where it marks the new sections for refresh.
    return newsProvider_->getCompaniesForPrambleItem(
        *search->tickerList(), parameters_->sortType(), true,
        [success, force](const std::vector<std::shared_ptr<F2NewsCompanyData>>& companies, bool, platform::Date) {
            onMainThread([success, force, companies] {
                auto model = updateCompanyData(companies, force);
                if (success) success(model);
            });
        },
        [fail](const platform::Error& error) {
            onMainThread([fail, error] {
                if (fail) fail(error);
            });
        });
}

std::shared_ptr<F2AsyncTask> F2TickerListHeadlineListModelLoader::loadMoreHeadlinesForSection(
    const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section, const std::shared_ptr<F2NewsHeadlineListModelProtocol>& model,
    bool force, Success success, Failure fail) {
    if (!section) return nullptr;
    auto company = companyDataFromMetadata(section->metadata());
    // Nothing can be asked here, yet success still runs so that the caller can finish. The
    // returned task is whatever the section already held.
    if (!company || !newsProvider_ || !parameters_) {
        if (company) company->emptySection = true;
        if (success) success(model);
        return section->refreshTask();
    }
    parameters_->setIncludeBestStories(0);
    // The section stores the task, and the task's blocks refer to the section; a weak reference
    // keeps them from holding each other alive. The company is held strongly, so its headlines are
    // stored even if the section has gone.
    std::weak_ptr<F2NewsHeadlineListSectionModelProtocol> weakSection = section;
    auto task = newsProvider_->getHeadlinesForCompanyData(
        F2NewsCompanyDataAdapter(*company), *parameters_, static_cast<std::uint32_t>(F2NewsApp::numberOfHeadlinesPerCompany()), force,
        [weakSection, company, success, model](const std::shared_ptr<F2NewsRefinableHeadlineList>& list, bool, std::optional<platform::Date>) {
            if (auto held = weakSection.lock()) held->setShouldRefresh(false);
            company->headlines = list;
            company->emptySection = !list || list->articleInfoList().empty();
            if (success) success(model);
        },
        [weakSection, fail](const platform::Error& error) {
            // A failure clears only the refresh mark; the company keeps its earlier headlines and
            // its empty flag.
            if (auto held = weakSection.lock()) held->setShouldRefresh(false);
            if (fail) fail(error);
        });
    section->setRefreshTask(task);
    // No task means that no request is running, so the section is closed as empty.
    if (!task) {
        company->emptySection = true;
        if (success) success(model);
    }
    return section->refreshTask();
}
