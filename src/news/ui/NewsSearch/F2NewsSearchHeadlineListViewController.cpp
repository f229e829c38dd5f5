#include "src/news/ui/NewsSearch/F2NewsSearchHeadlineListViewController.h"

#include "platform/app/Device.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/news/Model/Headlines/F2NewsRefinableHeadlineList.h"
#include "src/news/Model/Headlines/F2NewsSearchHeadlineListParameters.h"
#include "src/news/Model/NewsNodes/F2NewsNode.h"
#include "src/news/Model/Provider/F2NewsProvider.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsHeadlineListModel.h"
#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableController.h"
#include "src/news/ui/HeadlineList/F2NewsTableControllerComposer.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/theme/Components/F2ModalLoadingView.h"

std::shared_ptr<F2NewsSearchHeadlineListViewController> F2NewsSearchHeadlineListViewController::controllerWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsProvider> provider,
    std::shared_ptr<F2NewsTickerListModel> tickerListModel, std::shared_ptr<F2NewsNode> node,
    std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters) {
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad)
        return std::make_shared<F2NewsSearchHeadlineListViewControllerPad>(userContext, std::move(provider), std::move(tickerListModel),
                                                                          std::move(node), std::move(parameters));
    return std::make_shared<F2NewsSearchHeadlineListViewControllerPhone>(userContext, std::move(provider), std::move(tickerListModel),
                                                                        std::move(node), std::move(parameters));
}

F2NewsSearchHeadlineListViewController::F2NewsSearchHeadlineListViewController(
    const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsProvider> provider,
    std::shared_ptr<F2NewsTickerListModel> tickerListModel, std::shared_ptr<F2NewsNode> node,
    std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters)
    : F2NewsHeadlineListViewControllerBase(userContext, node),
      m_provider(std::move(provider)),
      m_tickerListModel(std::move(tickerListModel)),
      m_parameters(std::move(parameters)) {
    if (node && node->title()) setTitle(*node->title());
    setTableController(F2NewsTableControllerComposer::tableControllerWithSeguePerformer(seguePerformer()));
}

F2NewsSearchHeadlineListViewControllerPad::F2NewsSearchHeadlineListViewControllerPad(
    const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsProvider> provider,
    std::shared_ptr<F2NewsTickerListModel> tickerListModel, std::shared_ptr<F2NewsNode> node,
    std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters)
    : F2NewsSearchHeadlineListViewController(userContext, std::move(provider), std::move(tickerListModel), std::move(node),
                                             std::move(parameters)) {
    setSettingsAppName(kF2AppNameNews);
}

F2NewsSearchHeadlineListViewController::~F2NewsSearchHeadlineListViewController() = default;

std::shared_ptr<F2NewsRefinableHeadlineList> F2NewsSearchHeadlineListViewController::headlineList() const {
    const auto plain = std::dynamic_pointer_cast<F2NewsCommandHeadlineListProviderController>(m_providerController);
    return plain ? plain->headlineList() : nullptr;
}

void F2NewsSearchHeadlineListViewController::viewDidLoad() {
    stackItem()->setHidesMasterViewWhenNotRoot(false);
    F2NewsHeadlineListViewControllerBase::viewDidLoad();
}

void F2NewsSearchHeadlineListViewController::makeProviderController() {
    auto self = sharedAs<F2NewsSearchHeadlineListViewController>();
    const auto& search = m_parameters ? m_parameters->searchParameters() : nullptr;
    if (search && search->tickerList()) {
        const auto context = userContext();
        m_providerController = F2NewsPrambleItemHeadlineListProviderController::create(
            m_provider, context ? context->marketDataLockManager() : nullptr, m_parameters, self);
    } else {
        m_providerController = F2NewsCommandHeadlineListProviderController::create(m_provider, m_parameters, self);
    }
    const auto& table = m_providerController->tableController();
    setTableController(table);
    if (const auto& view = tableView()) {
        view->setDataSource(table);
        view->setDelegate(table);
        table->setTableView(view);
        table->reloadData();
    }
}

void F2NewsSearchHeadlineListViewController::setParameters(std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters) {
    if (parameters == m_parameters) return;
    m_parameters = std::move(parameters);
    m_providerController.reset();  // its replies go with it
    if (isViewLoaded()) requestHeadlinesCached(true);
    if (auto observer = m_observer.lock()) observer->newsSearchHeadlineListViewControllerDidUpdateParameters(*this, m_parameters);
}

void F2NewsSearchHeadlineListViewController::requestHeadlinesCached(bool cached) {
    if (!m_parameters) return;
    if (!m_providerController) makeProviderController();
    m_providerController->requestDataCached(cached);
    if (auto observer = m_observer.lock()) observer->newsSearchHeadlineListViewControllerDidPerformSearch(*this);
}

void F2NewsSearchHeadlineListViewController::performSegue(const std::shared_ptr<F2Segue>& segue, bool animated) {
    if (const auto& performer = seguePerformer()) performer->performSegue(segue, animated);
}

void F2NewsSearchHeadlineListViewController::providerControllerBeganRequest(F2NewsHeadlineListProviderControllerProtocol&) {
    didBeginRefreshingList();
}

void F2NewsSearchHeadlineListViewController::providerControllerRefreshSucceededAtDate(F2NewsHeadlineListProviderControllerProtocol&,
                                                                                     platform::Date date) {
    // Nothing found: no story of a plain search, no company of a ticker list.
    const auto model = tableController() ? tableController()->model() : nullptr;
    const auto list = headlineList();
    if ((list && list->articleInfoList().empty()) || (model && model->numberOfSections() == 0)) {
        if (modalLoadingView()) modalLoadingView()->hideLoadingAndShowError(kNoResultsText);
        return;
    }
    refreshCompleted(date);
    if (list) subscribeToArticleChangesInHeadlineList(list);
    didSucceedRefreshingList();
}

void F2NewsSearchHeadlineListViewController::providerControllerFailedWithError(F2NewsHeadlineListProviderControllerProtocol&,
                                                                              const platform::Error& error) {
    didFailRefreshingListWithError(error);
}
