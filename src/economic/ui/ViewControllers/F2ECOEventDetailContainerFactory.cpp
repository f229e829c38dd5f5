/*
 * Assembles the release screen in one pass: the release model is wrapped in a view model for the
 * detail panel, its ticker, when present, feeds a history chart and a headline list, and the
 * container takes over the resulting panels. The data providers come from apps looked up by name
 * in the user context. No refresh is called here; the container does that once its view has
 * loaded.
 */
#include "src/economic/ui/ViewControllers/F2ECOEventDetailContainerFactory.h"

#include "src/economic/ViewModels/F2ECOChartViewModel.h"
#include "src/economic/ViewModels/F2ECOStaticEventDetailViewModel.h"
#include "src/economic/ui/App/F2ECOApp.h"
#include "src/economic/ui/ViewControllers/F2ECOHistoricalChartViewController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/economic/ui/Model/News/F2NewsHeadlineListLoaderSummaryViewModel.h"
#include "src/economic/ui/ViewControllers/F2NewsHeadlineListSummaryViewController.h"
#include "src/news/Model/Headlines/F2NewsCommandParameters.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListId.h"
#include "src/news/ui/App/F2NewsApp.h"
#include "src/news/ui/Loaders/F2NewsHeadlineListModelLoaders.h"
#include "src/economic/ui/ViewControllers/F2ECOEventDetailContainerViewController.h"
#include "src/economic/ui/ViewControllers/F2ECOEventDetailViewController.h"

namespace {

// The company-news list of the release's ticker ("<ticker> CN"), its first headlines.
std::shared_ptr<F2ViewController> newsPanel(const std::string& ticker, const std::shared_ptr<F2UserContext>& userContext) {
    // The cast passes a null pointer through, so a missing context, a missing app and an app of
    // another class all end the same way: the loader is built with a null provider.
    const auto newsApp = userContext ? std::dynamic_pointer_cast<F2NewsApp>(userContext->appWithName(kF2AppNameNews)) : nullptr;
    auto parameters = F2NewsCommandParameters::create("CN", std::nullopt, std::vector<std::string>{ticker}, ticker + " CN");
    parameters->setIncludeBestStories(0);
    auto loader = std::make_shared<F2NewsCommandHeadlineListLoader>(newsApp ? newsApp->provider() : nullptr, parameters);
    // The list id is derived from the same parameters object the loader was given, so any further
    // setting belongs above this statement, before the id is computed.
    auto viewModel = F2NewsHeadlineListLoaderSummaryViewModel::initWithHeadlineListLoader(
        loader, F2NewsHeadlineListId::headlineListIdForCommandParameters(parameters),
        static_cast<std::size_t>(F2ECOApp::numberOfNewsHeadlinesInDetailView()));
    return F2NewsHeadlineListSummaryViewController::initWithUserContext(userContext, viewModel);
}

}  // namespace

std::shared_ptr<F2ECOEventDetailContainerViewController> F2ECOEventDetailContainerFactory::ecoDetailContainerViewControllerWithEcoDetailModel(
    const std::shared_ptr<F2ECOEventDetailModel>& model, const std::shared_ptr<F2UserContext>& userContext, bool showCalendarInbar) {
    auto viewModel = F2ECOStaticEventDetailViewModel::initWithEventDetails(model);
    auto detail = F2ECOEventDetailViewController::initWithUserContext(userContext, viewModel);
    // Without a model or a ticker both stay null, and the container skips null panels when it adds
    // and refreshes them.
    F2ECOEventDetailContainerViewController::Panel news, quote;
    if (model && model->ticker) {
        const auto app = userContext ? std::dynamic_pointer_cast<F2ECOApp>(userContext->appWithName(kF2AppNameECONative)) : nullptr;
        auto chartViewModel = F2ECOChartViewModel::initWithTicker(*model->ticker, F2ECOApp::numberOfYearsToDisplayOnChart(),
                                                                  app ? app->provider() : nullptr);
        quote = F2ECOHistoricalChartViewController::initWithUserContext(userContext, chartViewModel);
        news = newsPanel(*model->ticker, userContext);
    }
    // News and quote share one pointer type, so swapping them would still compile and would put
    // the chart into the news slot.
    return F2ECOEventDetailContainerViewController::ecoDetailViewController(std::move(detail), std::move(news), std::move(quote),
                                                                           userContext, showCalendarInbar);
}
