/*
 * Runs news requests for two kinds of list and feeds the answers to a table controller. Both kinds
 * drop a full request while one is pending, hold themselves weakly in the reply blocks, build a
 * new model from each successful answer and then inform their delegate. The plain list also loads
 * further pages when the table asks for more. The ticker list loads its companies first, then the
 * headlines of single sections as the table asks for them, and reloads just the section concerned.
 */
#include "src/news/ui/NewsSearch/F2NewsHeadlineListProviderControllers.h"

#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/news/Model/Converters/F2NewsCommandParametersConverter.h"
#include "src/news/Model/Headlines/F2NewsCommandParameters.h"
#include "src/news/Model/Headlines/F2NewsCompanyDataAdapter.h"
#include "src/news/Model/Headlines/F2NewsRefinableHeadlineList.h"
#include "src/news/Model/Headlines/F2NewsSearchHeadlineListParameters.h"
#include "src/news/Model/NewsEntities/F2NewsCompanyData.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/news/Model/Provider/F2NewsProvider.h"
#include "src/news/Model/Requester/F2NewsRequestCycle.h"
#include "src/news/ui/App/F2NewsApp.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsCompanyDataModel.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsHeadlineListModel.h"
#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableController.h"
#include "src/news/ui/HeadlineList/F2NewsTableControllerComposer.h"

namespace {

constexpr auto kAutomaticRowAnimation = static_cast<platform::ui::TableViewRowAnimation>(100);

// A missing task counts as not pending, so the first request goes through.
bool providerTaskPending(const std::shared_ptr<F2AsyncTask>& task) { return task && task->isPending(); }

}  // namespace

// --- The plain list.

std::shared_ptr<F2NewsCommandHeadlineListProviderController> F2NewsCommandHeadlineListProviderController::create(
    std::shared_ptr<F2NewsProvider> provider, std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters,
    const std::shared_ptr<F2NewsHeadlineListProviderControllerDelegate>& delegate) {
    auto controller = std::make_shared<F2NewsCommandHeadlineListProviderController>(std::move(provider), std::move(parameters), delegate);
    // Registration has to wait until a shared pointer exists. Without it the table's load-more
    // calls would not reach this controller.
    controller->tableController_->setDelegate(controller);
    return controller;
}

F2NewsCommandHeadlineListProviderController::F2NewsCommandHeadlineListProviderController(
    std::shared_ptr<F2NewsProvider> provider, std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters,
    const std::shared_ptr<F2NewsHeadlineListProviderControllerDelegate>& delegate)
    : provider_(std::move(provider)), parameters_(std::move(parameters)), delegate_(delegate) {
    tableController_ = F2NewsTableControllerComposer::tableControllerWithSeguePerformer(delegate);
}

void F2NewsCommandHeadlineListProviderController::requestDataCached(bool cached) {
    // A call made during a running refresh is dropped, not queued, even if it asks for uncached
    // data.
    if (providerTaskPending(refreshTask_)) return;
    // Empty parameters clear the table without a request, and the delegate hears neither a
    // beginning nor an end.
    if (!parameters_ || parameters_->isEmpty()) {
        headlineList_.reset();
        tableController_->setModel(nullptr);
        tableController_->reloadData();
        return;
    }
    // Reported before the provider is asked, so the delegate hears of the beginning first even if
    // the answer comes at once.
    if (auto listener = delegate()) listener->providerControllerBeganRequest(*this);
    if (!provider_) return;
    // The controller owns the task, so a strong capture in its blocks could keep both alive.
    std::weak_ptr<F2NewsCommandHeadlineListProviderController> weak = weak_from_this();
    refreshTask_ = provider_->getHeadlineListForRefinableHeadlineListParameters(
        parameters_, std::nullopt, !cached,
        [weak](const std::shared_ptr<F2NewsRefinableHeadlineList>& list, bool, std::optional<platform::Date> date) {
            auto self = weak.lock();
            if (!self) return;
            self->updateHeadlineList(list);
            // An answer without a date counts as refreshed now.
            if (auto listener = self->delegate()) listener->providerControllerRefreshSucceededAtDate(*self, date.value_or(platform::Date::now()));
        },
        [weak](const platform::Error& error) {
            auto self = weak.lock();
            if (!self) return;
            // The previous list and table model stay in place after a failure.
            if (auto listener = self->delegate()) listener->providerControllerFailedWithError(*self, error);
        });
}

// Serves full and load-more answers alike: the given list replaces the old one and nothing is
// appended here, so a load-more answer has to carry the earlier headlines too. Each call makes a
// new model, which is why the delegate is asked to subscribe again.
void F2NewsCommandHeadlineListProviderController::updateHeadlineList(const std::shared_ptr<F2NewsRefinableHeadlineList>& list) {
    headlineList_ = list;
    auto model = F2NewsHeadlineListModel::create(list);
    tableController_->setModel(model);
    if (auto listener = delegate()) listener->subscribeToArticleChangesInHeadlineListModel(model);
    tableController_->reloadData();
}

void F2NewsCommandHeadlineListProviderController::tableControllerLoadMoreForSection(
    F2NewsHeadlineListTableControllerProtocol&, const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section, std::size_t) {
    // The table's own requests count as cached, so they stop at a section whose last page failed.
    requestMoreDataCached(true, section);
}

void F2NewsCommandHeadlineListProviderController::requestMoreDataCached(bool cached,
                                                                       const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section) {
    // Paging has its own task, so a running full refresh does not block it, nor the other way
    // round.
    if (providerTaskPending(refreshMoreTask_)) return;
    if (cached && section && section->error()) return;  // a failed page waits for the next full request
    if (!provider_ || !headlineList_) return;
    std::weak_ptr<F2NewsCommandHeadlineListProviderController> weak = weak_from_this();
    std::weak_ptr<F2NewsHeadlineListSectionModelProtocol> weakSection = section;
    refreshMoreTask_ = provider_->getMoreHeadlinesForHeadlineList(
        headlineList_, parameters_, !cached,
        [weak, weakSection](const std::shared_ptr<F2NewsRefinableHeadlineList>& list, bool, std::optional<platform::Date> date) {
            auto self = weak.lock();
            if (!self) return;
            if (auto page = weakSection.lock()) page->setError(std::nullopt);
            self->updateHeadlineList(list);
            if (auto listener = self->delegate()) listener->providerControllerRefreshSucceededAtDate(*self, date.value_or(platform::Date::now()));
        },
        [weak, weakSection](const platform::Error& error) {
            auto self = weak.lock();
            if (!self) return;
            // The stored error is what makes later cached requests for this section return early;
            // without it the table could ask for the failing page again and again.
            if (auto page = weakSection.lock()) page->setError(error);
            if (auto listener = self->delegate()) listener->providerControllerFailedWithError(*self, error);
        });
}

// --- The ticker list.

std::shared_ptr<F2NewsPrambleItemHeadlineListProviderController> F2NewsPrambleItemHeadlineListProviderController::create(
    std::shared_ptr<F2NewsProvider> provider, const std::shared_ptr<F2MarketDataLockManager>& marketDataLockManager,
    std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters,
    const std::shared_ptr<F2NewsHeadlineListProviderControllerDelegate>& delegate) {
    auto controller = std::make_shared<F2NewsPrambleItemHeadlineListProviderController>(std::move(provider), marketDataLockManager, delegate);
    controller->tableController_->setDelegate(controller);
    // Goes through the setter so that the per-company copy of the parameters is made as well.
    controller->setParameters(std::move(parameters));
    return controller;
}

F2NewsPrambleItemHeadlineListProviderController::F2NewsPrambleItemHeadlineListProviderController(
    std::shared_ptr<F2NewsProvider> provider, const std::shared_ptr<F2MarketDataLockManager>& marketDataLockManager,
    const std::shared_ptr<F2NewsHeadlineListProviderControllerDelegate>& delegate)
    : provider_(std::move(provider)), delegate_(delegate) {
    tableController_ = F2NewsTableControllerComposer::prambleTableControllerWithSeguePerformer(
        delegate, F2NewsApp::numberOfHeadlinesPerCompany(), marketDataLockManager);
}

void F2NewsPrambleItemHeadlineListProviderController::setParameters(std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters) {
    // Compares pointers, not contents. Changed settings must come in a new object, or the
    // per-company copy is not rebuilt.
    if (parameters == parameters_) return;
    parameters_ = std::move(parameters);
    // The copy drops the ticker list and the sort because it serves requests for one company at a
    // time. It must not share its search parameters with the original, whose ticker list is still
    // needed to ask for the companies.
    companySearchParameters_ = parameters_ ? parameters_->copy() : nullptr;
    if (companySearchParameters_ && companySearchParameters_->searchParameters()) {
        companySearchParameters_->searchParameters()->setTickerList(nullptr);
        companySearchParameters_->searchParameters()->setSort(nullptr);
    }
}

void F2NewsPrambleItemHeadlineListProviderController::requestDataCached(bool cached) {
    if (providerTaskPending(refreshTask_)) return;
    if (auto listener = delegate()) listener->providerControllerBeganRequest(*this);
    const auto& search = parameters_ ? parameters_->searchParameters() : nullptr;
    if (!provider_ || !search || !search->tickerList()) return;
    std::weak_ptr<F2NewsPrambleItemHeadlineListProviderController> weak = weak_from_this();
    // The prices are always asked live; `cached` decides only whether the headlines are forced.
    refreshTask_ = provider_->getCompaniesForPrambleItem(
        *search->tickerList(), parameters_->sortType(), true,
        // The companies' outcome is taken to the main thread here, whoever delivers it.
        [weak, cached](const std::vector<std::shared_ptr<F2NewsCompanyData>>& companies, bool, platform::Date date) {
            F2NewsRequestCycle::onMain([weak, cached, companies, date] {
                // Locked inside the main-thread block, not before it, because the controller may
                // go away between the reply and the moment the block runs.
                auto self = weak.lock();
                if (!self) return;
                self->updateCompanyData(companies, !cached);
                if (auto listener = self->delegate()) listener->providerControllerRefreshSucceededAtDate(*self, date);
            });
        },
        [weak](const platform::Error& error) {
            F2NewsRequestCycle::onMain([weak, error] {
                auto self = weak.lock();
                if (!self) return;
                if (auto listener = self->delegate()) listener->providerControllerFailedWithError(*self, error);
            });
        });
}

void F2NewsPrambleItemHeadlineListProviderController::updateCompanyData(const std::vector<std::shared_ptr<F2NewsCompanyData>>& companies,
                                                                        bool forceRefreshHeadlines) {
    auto model = F2NewsCompanyDataModel::create(companies);
    // Uncached requests mark the sections for refresh. The mark is set before the table gets the
    // model, so it is in place when the reload reads the sections.
    for (const auto& section : model->sections()) section->setShouldRefresh(forceRefreshHeadlines);
    companyData_ = companies;
    tableController_->setModel(model);
    tableController_->reloadData();
}

void F2NewsPrambleItemHeadlineListProviderController::tableControllerLoadMoreForSection(
    F2NewsHeadlineListTableControllerProtocol&, const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section, std::size_t index) {
    // Load-more is not forced, so a section that already has headlines is left alone; the refresh
    // call below forces the request.
    requestVisibleHeadlinesForSectionModel(section, false, section ? F2NewsCompanyDataSectionModel::companyDataFromMetadata(section->metadata()) : nullptr,
                                           index);
}

void F2NewsPrambleItemHeadlineListProviderController::tableControllerRefreshSection(
    F2NewsHeadlineListTableControllerProtocol&, const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section, std::size_t index) {
    requestVisibleHeadlinesForSectionModel(section, true, section ? section->metadata() : nullptr, index);
}

void F2NewsPrambleItemHeadlineListProviderController::requestVisibleHeadlinesForSectionModel(
    const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section, bool force, const std::shared_ptr<F2NewsCompanyData>& company,
    std::size_t index) {
    if (!section || !company || !provider_ || !companySearchParameters_) return;
    // The pending task is kept per section, so several companies can load side by side while each
    // has one request at a time.
    if (providerTaskPending(section->refreshTask())) return;
    // Only a filled list counts as loaded; a company with a null or empty list is asked for again.
    if (!force && company->headlines && !company->headlines->articleInfoList().empty()) return;
    // A recorded error stops the section even when forced. Loading the companies again replaces
    // the sections.
    if (section->error()) return;
    std::weak_ptr<F2NewsPrambleItemHeadlineListProviderController> weak = weak_from_this();
    std::weak_ptr<F2NewsHeadlineListSectionModelProtocol> weakSection = section;
    // Both kinds of request below share these reply blocks. The index belongs to the model of the
    // time of asking; once a reload has released the old section, the lock fails and the outdated
    // index is not applied to the new model.
    auto replied = [weak, weakSection, company, index](const std::shared_ptr<F2NewsRefinableHeadlineList>& list, bool,
                                                       std::optional<platform::Date>) {
        auto self = weak.lock();
        auto model = weakSection.lock();
        if (!self || !model) return;
        model->setShouldRefresh(false);
        model->setError(std::nullopt);
        // Written into the company object that the section carries, so reloading the section is
        // enough and no new model is needed.
        company->headlines = list;
        company->emptySection = !list || list->articleInfoList().empty();
        self->tableController_->reloadSection(index, kAutomaticRowAnimation);
        // The model is the same but its articles are new, so the subscription is renewed after
        // each section.
        if (auto listener = self->delegate()) listener->subscribeToArticleChangesInHeadlineListModel(self->tableController_->model());
    };
    // A section's failure is recorded and shown in that section alone; unlike a failed company
    // load, it is not reported to the delegate. The company's earlier headlines stay.
    auto failed = [weak, weakSection, index](const platform::Error& error) {
        auto self = weak.lock();
        auto model = weakSection.lock();
        if (!self || !model) return;
        model->setShouldRefresh(false);
        model->setError(error);
        self->tableController_->reloadSection(index, kAutomaticRowAnimation);
    };
    const auto perCompany = static_cast<std::uint32_t>(F2NewsApp::numberOfHeadlinesPerCompany());
    // A search that can be expressed as a command for this company is sent that way; otherwise the
    // search parameters are combined with the company below. The task is stored on the section for
    // the pending check above.
    if (auto command = F2NewsCommandParametersConverter::CNFromSearchHeadlineListParameters(*companySearchParameters_, F2NewsCompanyDataAdapter(*company))) {
        section->setRefreshTask(provider_->getHeadlineListForCommandParameters(command, perCompany, force, replied, failed));
        return;
    }
    auto parameters = companySearchParameters_->parametersWithCompanyData(F2NewsCompanyDataAdapter(*company));
    // No search can be made for this company, so its section is shown as empty without a request.
    if (!parameters) {
        company->emptySection = true;
        tableController_->reloadSection(index, kAutomaticRowAnimation);
        return;
    }
    parameters->setIncludeBestStories(0);
    section->setRefreshTask(provider_->getHeadlineListForRefinableHeadlineListParameters(parameters, perCompany, force, replied, failed));
}
