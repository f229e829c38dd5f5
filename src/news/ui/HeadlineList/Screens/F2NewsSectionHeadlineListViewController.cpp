/*
 * Fills one flat headline list with a single section and lets the user add that section to their
 * own news. The section parameters given at construction supply the request criterion, the list id
 * and the fallback title. Appearing starts a request, its answer goes through updateSection into
 * the table, and the success callback then enables Add. That callback tests the add flow, so
 * viewDidLoad has to make it before the first request. The tablet form adds widget data under the
 * same list id.
 */
#include "src/news/ui/HeadlineList/Screens/F2NewsSectionHeadlineListViewController.h"

#include "platform/app/Device.h"
#include "platform/ui/BarButtonItem.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/news/Model/Converters/F2NewsParametersArticleListIdConverter.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListId.h"
#include "src/news/Model/Headlines/F2NewsPageToHeadlineListAdapter.h"
#include "src/news/Model/NewsEntities/F2NewsSection.h"
#include "src/news/Model/NewsEntities/F2NewsSectionCriterion.h"
#include "src/news/Model/NewsNodes/F2NewsNode.h"
#include "src/news/Model/Provider/F2NewsProvider.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsSectionDataSourceModel.h"
#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableController.h"
#include "src/news/ui/HeadlineList/F2NewsTableControllerComposer.h"
#include "src/news/ui/App/F2NewsApp.h"
#include "src/news/ui/Slots/F2NewsAddToMyMobileNewsBehaviour.h"
#include "src/news/ui/Slots/F2NewsAppAccess.h"
#include "src/news/ui/Slots/F2NewsWidgetDataSlot.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/F2ActionItem/F2ActionItemF2Toolbar.h"

std::shared_ptr<F2NewsSectionHeadlineListViewController> F2NewsSectionHeadlineListViewController::controllerWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsProvider> provider,
    F2NewsSectionParameters sectionParameters, std::shared_ptr<F2NewsNode> node) {
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad)
        return std::make_shared<F2NewsSectionHeadlineListViewControllerPad>(userContext, std::move(provider),
                                                                           std::move(sectionParameters), std::move(node));
    return std::make_shared<F2NewsSectionHeadlineListViewController>(userContext, std::move(provider),
                                                                    std::move(sectionParameters), std::move(node));
}

F2NewsSectionHeadlineListViewController::F2NewsSectionHeadlineListViewController(
    const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsProvider> provider,
    F2NewsSectionParameters sectionParameters, std::shared_ptr<F2NewsNode> node)
    : F2NewsHeadlineListViewControllerBase(userContext, node),
      m_provider(std::move(provider)),
      m_sectionParameters(std::move(sectionParameters)),
      m_newsApp(F2NewsAppAccess::withNewsApp(F2NewsApp::newsAppOfUserContext(userContext))) {
    // An empty node title counts as none: with an empty title and a section named Energy, the
    // screen is titled Energy. The name is read from the member because the parameter has been
    // moved from by now.
    const bool nodeTitled = node && node->title() && !node->title()->empty();
    setTitle(nodeTitled ? *node->title() : m_sectionParameters.name);
    auto controller = F2NewsTableControllerComposer::tableControllerWithSeguePerformer(seguePerformer());
    // The list holds a single section, which the screen title already names.
    controller->setDisplaySectionHeaders(false);
    setTableController(controller);
}

F2NewsSectionHeadlineListViewControllerPad::F2NewsSectionHeadlineListViewControllerPad(
    const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsProvider> provider,
    F2NewsSectionParameters sectionParameters, std::shared_ptr<F2NewsNode> node)
    : F2NewsSectionHeadlineListViewController(userContext, std::move(provider), std::move(sectionParameters), std::move(node)) {
    setSettingsAppName(kF2AppNameNews);
}

F2NewsSectionHeadlineListViewController::~F2NewsSectionHeadlineListViewController() {
    // Ends a request that has no list left to fill.
    if (m_refreshTask) m_refreshTask->cancel();
}

platform::Value F2NewsSectionHeadlineListViewController::articleListId() const {
    // Empty text means not given, so it is passed as nullopt and not as a ticl or content type of
    // zero length.
    auto optional = [](const std::string& text) { return text.empty() ? std::nullopt : std::optional<std::string>(text); };
    return F2NewsParametersArticleListIdConverter::articleListIdFromTicl(optional(m_sectionParameters.ticl),
                                                                        optional(m_sectionParameters.contentType));
}

void F2NewsSectionHeadlineListViewController::loadView() {
    F2NewsHeadlineListViewControllerBase::loadView();
    std::weak_ptr<F2NewsSectionHeadlineListViewController> weak = sharedAs<F2NewsSectionHeadlineListViewController>();
    // The button holds this handler and the screen holds the button; the weak pointer keeps that
    // from becoming a cycle.
    m_addButton = F2ActionItemF2Toolbar::addToNewsItemTarget(weak, [weak](platform::ui::Control& sender, const auto*) {
        if (auto self = weak.lock()) self->addToMyMobileNews(sender.sharedAs<platform::ui::View>());
    });
    // Stays off until a section arrives; the success callback in requestHeadlinesCached turns it
    // on, not updateSection.
    m_addButton->setEnabled(false);
    stackItem()->setToolbarItems(F2AppStackItem::BarItems{platform::ui::BarButtonItem::createWithCustomView(m_addButton)});
}

void F2NewsSectionHeadlineListViewController::viewDidLoad() {
    // sharedAs needs a screen already owned by a shared_ptr, so this cannot move into the
    // constructor.
    m_addBehaviour = F2NewsAddToMyMobileNewsBehaviour::behaviourWithSourceViewController(
        sharedAs<platform::ui::ViewController>(), m_provider);
    F2NewsHeadlineListViewControllerBase::viewDidLoad();
}

void F2NewsSectionHeadlineListViewController::viewWillAppear(bool animated) {
    F2NewsHeadlineListViewControllerBase::viewWillAppear(animated);
    requestHeadlinesCached(true);
}

void F2NewsSectionHeadlineListViewController::requestHeadlinesCached(bool cached) {
    // One request at a time: a call during a pending one is dropped, whatever its cached value.
    // The list is told of a refresh only after both guards, as otherwise no callback would end it.
    if (m_refreshTask && m_refreshTask->isPending()) return;
    if (!m_provider) return;
    didBeginRefreshingList();
    F2NewsSectionCriterion criterion;
    criterion.ticl = m_sectionParameters.ticl;
    criterion.name = m_sectionParameters.name;
    criterion.contentType = m_sectionParameters.contentType;
    std::weak_ptr<F2NewsSectionHeadlineListViewController> weak = sharedAs<F2NewsSectionHeadlineListViewController>();
    // The cached flag is turned round for the provider: false goes in as true.
    m_refreshTask = m_provider->getNewsSectionWithCriterion(
        criterion, !cached,
        [weak](const F2NewsSection& section, bool, platform::Date date) {
            // The screen may be gone when the answer comes, and the answer is then dropped.
            // Otherwise the local self keeps the screen alive through all the steps below.
            auto self = weak.lock();
            if (!self) return;
            self->updateSection(section, date);
            self->didSucceedRefreshingList();
            // Add needs the flow of the news search; without it the button stays disabled.
            if (self->m_addButton) self->m_addButton->setEnabled(self->m_addBehaviour != nullptr);
        },
        [weak](const platform::Error& error) {
            if (auto self = weak.lock()) self->didFailRefreshingListWithError(error);
        });
}

void F2NewsSectionHeadlineListViewController::updateSection(const F2NewsSection& section, platform::Date fetchedDate) {
    // The adapter below shares this copy, so it does not depend on the callback's reference.
    // Unlike on the page screen, the title is not touched here.
    m_newsSection = std::make_shared<const F2NewsSection>(section);
    if (tableController()) tableController()->setModel(F2NewsSectionDataSourceModel::create(section));
    refreshCompleted(fetchedDate);
    subscribeToArticleChangesInHeadlineList(std::make_shared<F2NewsSectionToHeadlineListAdapter>(m_newsSection));
    // The new model has to be in place before the rows are reloaded.
    if (tableController()) tableController()->reloadData();
    updateWidgetData();
}

void F2NewsSectionHeadlineListViewControllerPad::viewDidLoad() {
    F2NewsSectionHeadlineListViewController::viewDidLoad();
    // Widget data needs just the list id and the title, which are there before a section has
    // loaded, so it can be offered at once.
    updateWidgetData();
}

void F2NewsSectionHeadlineListViewControllerPad::updateWidgetData() {
    if (auto data = F2NewsWidgetDataSlot::widgetDataWithArticleListId(articleListId(), title())) stackItem()->setWidgetData(data);
}

void F2NewsSectionHeadlineListViewController::addToMyMobileNews(const std::shared_ptr<platform::ui::View>& sender) {
    // Only the add flow is required: the section is identified by its list id, so m_newsSection is
    // not consulted.
    if (!m_addBehaviour) return;
    // A section opened by its list id alone (a widget's see-more) has no name of its own; its
    // record then carries the title the list is shown under, never an empty one.
    const auto& recordTitle = m_sectionParameters.name.empty() ? title() : m_sectionParameters.name;
    m_addBehaviour->addToMyMobileNewsFromSender(sender, F2NewsHeadlineListId::createWithArticleListId(articleListId()),
                                                std::nullopt, recordTitle);
}
