#include "src/news/ui/NewsSearch/F2NewsSearchHeadlineListViewController.h"

#include "platform/app/Device.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/news/Model/Headlines/F2NewsRefinableHeadlineList.h"
#include "src/news/Model/Headlines/F2NewsSearchHeadlineListParameters.h"
#include "src/news/Model/NewsNodes/F2NewsNode.h"
#include "src/news/Model/Provider/F2NewsProvider.h"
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

F2NewsSearchHeadlineListViewController::~F2NewsSearchHeadlineListViewController() {
    if (m_refreshTask) m_refreshTask->cancel();
    if (m_refreshMoreTask) m_refreshMoreTask->cancel();
}

void F2NewsSearchHeadlineListViewController::viewDidLoad() {
    stackItem()->setHidesMasterViewWhenNotRoot(false);
    if (tableController()) tableController()->setDelegate(sharedAs<F2NewsSearchHeadlineListViewController>());
    F2NewsHeadlineListViewControllerBase::viewDidLoad();
}

void F2NewsSearchHeadlineListViewController::setParameters(std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters) {
    if (m_refreshTask) m_refreshTask->cancel();
    if (m_refreshMoreTask) m_refreshMoreTask->cancel();
    m_refreshTask.reset();
    m_refreshMoreTask.reset();
    m_parameters = std::move(parameters);
    m_headlineList.reset();
    if (tableController()) {
        tableController()->setModel(nullptr);
        tableController()->reloadData();
    }
    if (isViewLoaded()) requestHeadlinesCached(true);
}

void F2NewsSearchHeadlineListViewController::requestHeadlinesCached(bool cached) {
    if (m_refreshTask && m_refreshTask->isPending()) return;
    if (!m_provider || !m_parameters) return;
    didBeginRefreshingList();
    std::weak_ptr<F2NewsSearchHeadlineListViewController> weak = sharedAs<F2NewsSearchHeadlineListViewController>();
    m_refreshTask = m_provider->getHeadlineListForRefinableHeadlineListParameters(
        m_parameters, std::nullopt, !cached,
        [weak](const std::shared_ptr<F2NewsRefinableHeadlineList>& list, bool, std::optional<platform::Date> date) {
            if (auto self = weak.lock()) self->updateHeadlineList(list, date);
        },
        [weak](const platform::Error& error) {
            if (auto self = weak.lock()) self->didFailRefreshingListWithError(error);
        });
}

void F2NewsSearchHeadlineListViewController::requestMoreHeadlinesCached(bool cached) {
    if (m_refreshMoreTask && m_refreshMoreTask->isPending()) return;
    if (!m_provider || !m_headlineList || !m_parameters) return;
    std::weak_ptr<F2NewsSearchHeadlineListViewController> weak = sharedAs<F2NewsSearchHeadlineListViewController>();
    m_refreshMoreTask = m_provider->getMoreHeadlinesForHeadlineList(
        m_headlineList, m_parameters, !cached,
        [weak](const std::shared_ptr<F2NewsRefinableHeadlineList>& list, bool, std::optional<platform::Date> date) {
            if (auto self = weak.lock()) self->updateHeadlineList(list, date);
        },
        [weak](const platform::Error& error) {
            if (auto self = weak.lock()) self->didFailRefreshingListWithError(error);
        });
}

void F2NewsSearchHeadlineListViewController::tableControllerLoadMoreForSection(
    F2NewsHeadlineListTableControllerProtocol&, const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>&, std::size_t) {
    requestMoreHeadlinesCached(true);
}

void F2NewsSearchHeadlineListViewController::updateHeadlineList(const std::shared_ptr<F2NewsRefinableHeadlineList>& list,
                                                                std::optional<platform::Date> fetchedDate) {
    m_headlineList = list;
    if (list && !list->articleInfoList().empty()) {
        if (tableController()) tableController()->setModel(F2NewsHeadlineListModel::create(list));
        refreshCompleted(fetchedDate.value_or(platform::Date::now()));
        subscribeToArticleChangesInHeadlineList(list);
        didSucceedRefreshingList();
    } else {
        if (modalLoadingView()) modalLoadingView()->hideLoadingAndShowError(kNoResultsText);
        if (tableController()) tableController()->setModel(nullptr);
    }
    if (tableController()) tableController()->reloadData();
}
