#include "src/news/ui/HeadlineList/Screens/F2NewsCommandHeadlineListViewController.h"

#include "platform/app/Device.h"
#include "platform/text/Strings.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/news/Model/Headlines/F2NewsCommandParameters.h"
#include "src/news/Model/Headlines/F2NewsRefinableHeadlineList.h"
#include "src/news/Model/Headlines/F2NewsSearchHeadlineListParameters.h"
#include "src/news/Model/NewsNodes/F2NewsNode.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/news/Model/Provider/F2NewsProvider.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsHeadlineListModel.h"
#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableController.h"
#include "src/news/ui/HeadlineList/F2NewsTableControllerComposer.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/theme/Components/F2ModalLoadingView.h"

std::shared_ptr<F2NewsCommandHeadlineListViewController> F2NewsCommandHeadlineListViewController::controllerWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsProvider> provider,
    std::shared_ptr<F2NewsNode> node, std::shared_ptr<F2NewsCommandParameters> parameters) {
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad)
        return std::make_shared<F2NewsCommandHeadlineListViewControllerPad>(userContext, std::move(provider), std::move(node),
                                                                           std::move(parameters));
    return std::make_shared<F2NewsCommandHeadlineListViewControllerPhone>(userContext, std::move(provider), std::move(node),
                                                                         std::move(parameters));
}

F2NewsCommandHeadlineListViewController::F2NewsCommandHeadlineListViewController(
    const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsProvider> provider,
    std::shared_ptr<F2NewsNode> node, std::shared_ptr<F2NewsCommandParameters> parameters)
    : F2NewsHeadlineListViewControllerBase(userContext, node),
      m_provider(std::move(provider)),
      m_commandParameters(std::move(parameters)) {
    if (node && node->title())
        setTitle(*node->title());
    else if (m_commandParameters)
        setTitle(platform::text::toUpper(m_commandParameters->commandString()));
    setTableController(F2NewsTableControllerComposer::tableControllerWithSeguePerformer(seguePerformer()));
}

F2NewsCommandHeadlineListViewControllerPad::F2NewsCommandHeadlineListViewControllerPad(
    const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsProvider> provider,
    std::shared_ptr<F2NewsNode> node, std::shared_ptr<F2NewsCommandParameters> parameters)
    : F2NewsCommandHeadlineListViewController(userContext, std::move(provider), std::move(node), std::move(parameters)) {
    setSettingsAppName(kF2AppNameNews);
}

F2NewsCommandHeadlineListViewController::~F2NewsCommandHeadlineListViewController() {
    if (m_refreshTask) m_refreshTask->cancel();
    if (m_refreshMoreTask) m_refreshMoreTask->cancel();
}

void F2NewsCommandHeadlineListViewController::viewDidLoad() {
    // The delegate is held weakly, so it is set once the screen can hand out references to itself.
    stackItem()->setHidesMasterViewWhenNotRoot(false);
    if (tableController())
        tableController()->setDelegate(sharedAs<F2NewsCommandHeadlineListViewController>());
    F2NewsHeadlineListViewControllerBase::viewDidLoad();
}

void F2NewsCommandHeadlineListViewController::setSearchParameters(std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters) {
    if (parameters == m_searchParameters) return;
    m_searchParameters = std::move(parameters);
}

void F2NewsCommandHeadlineListViewController::requestHeadlinesCached(bool cached) {
    if (m_refreshTask && m_refreshTask->isPending()) return;
    if (!m_provider || !m_commandParameters) return;
    didBeginRefreshingList();
    std::weak_ptr<F2NewsCommandHeadlineListViewController> weak = sharedAs<F2NewsCommandHeadlineListViewController>();
    m_refreshTask = m_provider->getHeadlineListForCommandParameters(
        m_commandParameters, std::nullopt, !cached,
        [weak](const std::shared_ptr<F2NewsRefinableHeadlineList>& list, bool, std::optional<platform::Date> date) {
            auto self = weak.lock();
            if (!self) return;
            self->setSearchParameters(nullptr);
            self->updateHeadlineList(list, date);
        },
        [weak](const platform::Error& error) {
            if (auto self = weak.lock()) self->didFailRefreshingListWithError(error);
        });
}

void F2NewsCommandHeadlineListViewController::requestMoreHeadlinesCached(bool cached) {
    if (m_refreshMoreTask && m_refreshMoreTask->isPending()) return;
    if (!m_provider || !m_headlineList) return;
    std::weak_ptr<F2NewsCommandHeadlineListViewController> weak = sharedAs<F2NewsCommandHeadlineListViewController>();
    auto success = [weak](const std::shared_ptr<F2NewsRefinableHeadlineList>& list, bool, std::optional<platform::Date> date) {
        if (auto self = weak.lock()) self->updateHeadlineList(list, date);
    };
    auto failure = [weak](const platform::Error& error) {
        if (auto self = weak.lock()) self->didFailRefreshingListWithError(error);
    };
    if (m_searchParameters)
        m_refreshMoreTask = m_provider->getMoreHeadlinesForHeadlineList(m_headlineList, m_searchParameters, !cached, success, failure);
    else
        m_refreshMoreTask =
            m_provider->getMoreHeadlinesForHeadlineList(m_headlineList, m_commandParameters, !cached, success, failure);
}

void F2NewsCommandHeadlineListViewController::tableControllerLoadMoreForSection(
    F2NewsHeadlineListTableControllerProtocol&, const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>&, std::size_t) {
    requestMoreHeadlinesCached(true);
}

void F2NewsCommandHeadlineListViewController::updateHeadlineList(const std::shared_ptr<F2NewsRefinableHeadlineList>& list,
                                                                 std::optional<platform::Date> fetchedDate) {
    m_headlineList = list;
    if (list && !list->articleInfoList().empty()) {
        const bool query = (list->sqrl() && !list->sqrl()->empty()) || (list->keywords() && !list->keywords()->empty());
        if (!m_searchParameters && query)
            setSearchParameters(F2NewsSearchHeadlineListParameters::parametersWithSearchParameters(
                F2NewsSearchParameters::createFromHeadlineList(*list)));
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
