/*
 * Shows one news page and keeps its table, title, Add button and widget data in step with the last
 * page received. The provider's answer goes through updateNewsPage, which gets its model from the
 * virtual modelForPage, so the tablet can wrap it for large cells. Setup has to run as loadView,
 * viewDidLoad, viewWillAppear, because the button and the add flow must exist before an answer
 * decides whether Add is enabled. The tablet form also lines up the master side with the page's
 * node.
 */
#include "src/news/ui/HeadlineList/Screens/F2NewsPageHeadlineListViewController.h"

#include "platform/app/Device.h"
#include "platform/ui/BarButtonItem.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/news/Model/Headlines/F2NewsPageToHeadlineListAdapter.h"
#include "src/news/Model/NewsEntities/F2NewsPage.h"
#include "src/news/Model/NewsEntities/F2NewsPageParameters.h"
#include "src/news/Model/NewsNodes/F2NewsNode.h"
#include "src/news/Model/Provider/F2NewsProvider.h"
#include "src/news/Model/Store/F2NewsConfigurationProtocol.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsLargeCellHeadlineListModel.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsPageDataSourceModel.h"
#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableController.h"
#include "src/news/ui/HeadlineList/F2NewsTableControllerComposer.h"
#include "src/news/ui/HeadlineList/Browse/F2NewsNodeViewController.h"
#include "src/news/ui/App/F2NewsApp.h"
#include "src/news/ui/Slots/F2NewsAddToMyMobileNewsBehaviour.h"
#include "src/news/ui/Slots/F2NewsAppAccess.h"
#include "src/news/ui/Slots/F2NewsSegues.h"
#include "src/news/ui/Slots/F2NewsWidgetDataSlot.h"
#include "src/news/Model/Converters/F2NewsParametersArticleListIdConverter.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/F2ActionItem/F2ActionItemF2Toolbar.h"

std::shared_ptr<F2NewsPageHeadlineListViewController> F2NewsPageHeadlineListViewController::controllerWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsProvider> provider, std::string ticl,
    bool isCustomPage, std::shared_ptr<F2NewsNode> node, std::shared_ptr<F2NewsStoryLoader> storyLoader,
    std::shared_ptr<const F2NewsConfigurationProtocol> configuration) {
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad)
        return std::make_shared<F2NewsPageHeadlineListViewControllerPad>(userContext, std::move(provider), std::move(ticl),
                                                                        isCustomPage, std::move(node), std::move(storyLoader),
                                                                        std::move(configuration));
    return std::make_shared<F2NewsPageHeadlineListViewControllerPhone>(userContext, std::move(provider), std::move(ticl),
                                                                      isCustomPage, std::move(node), std::move(storyLoader),
                                                                      std::move(configuration));
}

F2NewsPageHeadlineListViewController::F2NewsPageHeadlineListViewController(
    const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsProvider> provider, std::string ticl,
    bool isCustomPage, std::shared_ptr<F2NewsNode> node, std::shared_ptr<F2NewsStoryLoader> storyLoader,
    std::shared_ptr<const F2NewsConfigurationProtocol> configuration)
    : F2NewsHeadlineListViewControllerBase(userContext, node),
      m_provider(std::move(provider)),
      m_ticl(std::move(ticl)),
      m_isCustomPage(isCustomPage),
      m_storyLoader(std::move(storyLoader)),
      m_configuration(std::move(configuration)),
      m_newsApp(F2NewsAppAccess::withNewsApp(F2NewsApp::newsAppOfUserContext(userContext))) {
    // The node was handed to the base without a move, so it can still be read here. A node without
    // a title leaves the title alone until updateNewsPage sets the page's name.
    if (node && node->title()) setTitle(*node->title());
    auto controller = F2NewsTableControllerComposer::tableControllerWithSeguePerformer(seguePerformer());
    controller->setDisplaySectionHeaders(true);
    setTableController(controller);
}

F2NewsPageHeadlineListViewControllerPad::F2NewsPageHeadlineListViewControllerPad(
    const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsProvider> provider, std::string ticl,
    bool isCustomPage, std::shared_ptr<F2NewsNode> node, std::shared_ptr<F2NewsStoryLoader> storyLoader,
    std::shared_ptr<const F2NewsConfigurationProtocol> configuration)
    : F2NewsPageHeadlineListViewController(userContext, std::move(provider), std::move(ticl), isCustomPage, std::move(node),
                                           storyLoader, std::move(configuration)) {
    // The loader is copied, not moved, into the base constructor because it is needed again here.
    // This table controller replaces the one the base constructor has just set.
    auto controller = F2NewsTableControllerComposer::largeCellTableControllerWithSeguePerformer(seguePerformer(), storyLoader);
    controller->setDisplaySectionHeaders(true);
    setTableController(controller);
    setSettingsAppName(kF2AppNameNews);
}

F2NewsPageHeadlineListViewController::~F2NewsPageHeadlineListViewController() {
    // A request still running has no screen left to fill; its callbacks would find their weak
    // pointer expired.
    if (m_refreshTask) m_refreshTask->cancel();
}

void F2NewsPageHeadlineListViewController::loadView() {
    F2NewsHeadlineListViewControllerBase::loadView();
    std::weak_ptr<F2NewsPageHeadlineListViewController> weak = sharedAs<F2NewsPageHeadlineListViewController>();
    // This screen keeps the button and the button keeps this handler, so a strong capture would
    // tie the two into a cycle.
    m_addButton = F2ActionItemF2Toolbar::addToNewsItemTarget(weak, [weak](platform::ui::Control& sender, const auto*) {
        if (auto self = weak.lock()) self->addToMyMobileNews(sender.sharedAs<platform::ui::View>());
    });
    m_addButton->setItemAppearsInCompositeToolbar(true);
    // Nothing can be added before a page has arrived; updateNewsPage enables the button.
    m_addButton->setEnabled(false);
    stackItem()->setToolbarItems(F2AppStackItem::BarItems{platform::ui::BarButtonItem::createWithCustomView(m_addButton)});
}

void F2NewsPageHeadlineListViewController::viewDidLoad() {
    // The add flow needs the screen as its source, which exists only once the screen is owned.
    m_addBehaviour = F2NewsAddToMyMobileNewsBehaviour::behaviourWithSourceViewController(
        sharedAs<platform::ui::ViewController>(), m_provider);
    F2NewsHeadlineListViewControllerBase::viewDidLoad();
}

void F2NewsPageHeadlineListViewController::viewWillAppear(bool animated) {
    F2NewsHeadlineListViewControllerBase::viewWillAppear(animated);
    requestHeadlinesCached(true);
}

// Gives a number only for a positive configured limit: 5 gives 5, while no configuration, no
// value, 0 or -3 gives nullopt. The test must come before the cast, since -3 as unsigned would
// become a huge limit.
std::optional<unsigned> F2NewsPageHeadlineListViewController::headlineLimit() const {
    if (!m_configuration) return std::nullopt;
    auto limit = m_configuration->newsPageHeadlinesPerSectionLimit();
    if (!limit || *limit <= 0) return std::nullopt;
    return static_cast<unsigned>(*limit);
}

void F2NewsPageHeadlineListViewController::requestHeadlinesCached(bool cached) {
    // A call made while a request is pending is dropped, even if it asks for uncached data. Both
    // guards come before didBeginRefreshingList, so no refresh is begun that no callback would
    // end.
    if (m_refreshTask && m_refreshTask->isPending()) return;
    if (!m_provider) return;
    didBeginRefreshingList();
    std::weak_ptr<F2NewsPageHeadlineListViewController> weak = sharedAs<F2NewsPageHeadlineListViewController>();
    // The provider's flag is the inverse of cached: the true from viewWillAppear goes in as false.
    m_refreshTask = m_provider->getNewsPageWithTicl(
        m_ticl, m_isCustomPage, !cached,
        [weak](const F2NewsPage& page, bool, platform::Date date) {
            // Holding self through the callback keeps the screen alive across both calls. The page
            // is in place before the list is told that refreshing succeeded.
            auto self = weak.lock();
            if (!self) return;
            self->updateNewsPage(page, date);
            self->didSucceedRefreshingList();
        },
        [weak](const platform::Error& error) {
            if (auto self = weak.lock()) self->didFailRefreshingListWithError(error);
        });
}

std::shared_ptr<F2NewsHeadlineListModelProtocol> F2NewsPageHeadlineListViewController::modelForPage(
    std::shared_ptr<const F2NewsPage> page) {
    return F2NewsPageDataSourceModel::create(std::move(page), headlineLimit());
}

std::shared_ptr<F2NewsHeadlineListModelProtocol> F2NewsPageHeadlineListViewControllerPad::modelForPage(
    std::shared_ptr<const F2NewsPage> page) {
    // Wraps the base model instead of building from the page directly, so the limit per section is
    // applied on the tablet as well.
    return F2NewsLargeCellHeadlineListModel::create(F2NewsPageHeadlineListViewController::modelForPage(std::move(page)));
}

void F2NewsPageHeadlineListViewController::updateNewsPage(const F2NewsPage& page, platform::Date fetchedDate) {
    // The page comes by reference, so one copy is made, which the table model, m_newsPage and the
    // headline adapter then share.
    auto shown = std::make_shared<const F2NewsPage>(page);
    if (tableController()) tableController()->setModel(modelForPage(shown));
    m_newsPage = shown;
    // The name has to be set before updateWidgetData below, since the tablet reads title() for its
    // widget.
    setTitle(page.name);
    refreshCompleted(fetchedDate);
    // Add needs the flow of the news search; without it the button stays disabled.
    if (m_addButton) m_addButton->setEnabled(m_addBehaviour != nullptr);
    subscribeToArticleChangesInHeadlineList(std::make_shared<F2NewsPageToHeadlineListAdapter>(shown));
    if (tableController()) tableController()->reloadData();
    updateWidgetData();
}

void F2NewsPageHeadlineListViewController::addToMyMobileNews(const std::shared_ptr<platform::ui::View>& sender) {
    // Needs both the flow made in viewDidLoad and a received page; if either is missing, the tap
    // does nothing.
    if (!m_addBehaviour || !m_newsPage) return;
    m_addBehaviour->addToMyMobileNewsFromSender(sender, *m_newsPage, F2NewsPageParameters::parametersWithTicl(m_ticl, m_isCustomPage));
}

void F2NewsPageHeadlineListViewControllerPad::masterViewWillAppear(bool animated) {
    F2NewsPageHeadlineListViewController::masterViewWillAppear(animated);
    // The master side is put right first, so that the lookup below meets the tree screen for this
    // page's node and not one left from elsewhere.
    resetMasterViewIfRequiredAnimated(false);
    auto stack = F2ViewControllerAppStack::appStack(sharedAs<platform::ui::ViewController>());
    if (!stack) return;
    if (auto tree = std::dynamic_pointer_cast<F2NewsNodeViewControllerPad>(stack->topViewControllerForContext(F2AppStackContextMaster)))
        tree->selectDetailNode(node());
}

void F2NewsPageHeadlineListViewControllerPad::resetMasterViewIfRequiredAnimated(bool) {
    // Without a node there is no path through the tree to show, so the master side is left as it
    // is.
    if (!node()) return;
    auto stack = F2ViewControllerAppStack::appStack(sharedAs<platform::ui::ViewController>());
    if (!stack) return;
    const auto current = stack->viewControllersForContext(F2AppStackContextMaster);
    const auto app = newsApp();
    std::vector<std::shared_ptr<platform::ui::ViewController>> wanted;
    if (auto segues = F2NewsSegues::shared()) wanted = segues->nodeViewControllersToListNode(node(), app, userContext());
    // When the master side already shows this path, its screens stay instead of being swapped for
    // others with the same nodes.
    if (controllersIsEqualToControllers(current, wanted)) return;
    if (!wanted.empty()) {
        stack->setViewControllers(wanted, F2AppStackContextMaster, false);
    } else if (app && app->taxonomy()) {
        stack->setViewController(F2NewsNodeViewController::controllerWithUserContext(userContext(), app, app->taxonomy()),
                                 F2AppStackContextMaster, false);
    }
}

bool F2NewsPageHeadlineListViewControllerPad::controllersIsEqualToControllers(
    const std::vector<std::shared_ptr<platform::ui::ViewController>>& a,
    const std::vector<std::shared_ptr<platform::ui::ViewController>>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Comparison is by node, not by controller, so two different screens of the same node
        // match. A controller of another type casts to null and makes the lists unequal. Paths
        // with nodes A, B and A, C differ at index 1.
        auto left = std::dynamic_pointer_cast<F2NewsNodeViewController>(a[i]);
        auto right = std::dynamic_pointer_cast<F2NewsNodeViewController>(b[i]);
        if (!left || !right || left->node() != right->node()) return false;
    }
    return true;
}

void F2NewsPageHeadlineListViewControllerPad::viewDidLoad() {
    F2NewsPageHeadlineListViewController::viewDidLoad();
    // Offers the widget before a page has come, under the title known so far; updateNewsPage runs
    // this again once the page's name is set.
    updateWidgetData();
}

void F2NewsPageHeadlineListViewControllerPad::updateWidgetData() {
    const auto id = F2NewsParametersArticleListIdConverter::articleListIdFromTicl(ticl(), isCustomPage());
    // A null result leaves the stack item with the data it had.
    if (auto data = F2NewsWidgetDataSlot::widgetDataWithArticleListId(id, title())) stackItem()->setWidgetData(data);
}
