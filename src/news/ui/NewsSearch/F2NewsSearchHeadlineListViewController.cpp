/*
 * Shows the headlines that match a news search and keeps the list, the criteria pills and the
 * refine controls in step with one parameters object. A new object enters through setParameters,
 * which drops the provider controller, builds the kind that suits the search and asks it for
 * headlines; the controller reports back through the providerController callbacks, which drive the
 * base screen's refresh state. The phone form puts pills in the table header and refine buttons in
 * the toolbar, while the pad form slides a refine bar in above the table and keeps home-screen
 * widget data current. Provider controller, refine button and refine behaviour are made from
 * loadView on, so a mode or search set earlier is stored and applied there.
 */
#include "src/news/ui/NewsSearch/F2NewsSearchHeadlineListViewController.h"
#include "src/news/ui/Widgets/AddSearch/F2NewsAddSavedSearchWidgetBehaviour.h"

#include "platform/app/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "src/dataservices/Pramble/F2PrambleItem.h"
#include "src/dataservices/Pramble/PrambleAppName.h"
#include "src/dataservices/Pramble/PrambleLazyCoreWithObservers.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"
#include "src/news/Model/Converters/F2NewsParametersArticleListIdConverter.h"
#include "src/news/Model/Headlines/F2NewsRefinableHeadlineList.h"
#include "src/news/Model/Headlines/F2NewsSearchHeadlineListParameters.h"
#include "src/news/Model/NewsNodes/F2NewsNode.h"
#include "src/news/Model/NewsNodes/F2NewsTickerListModel.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearch.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearchManager.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/news/Model/Provider/F2NewsProvider.h"
#include "src/news/ui/App/F2NewsApp.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsHeadlineListModel.h"
#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableController.h"
#include "src/news/ui/HeadlineList/F2NewsTableControllerComposer.h"
#include "src/news/ui/Slots/F2NewsModalSearchSlot.h"
#include "src/news/ui/Slots/F2NewsSegues.h"
#include "src/news/ui/Widgets/NewsHeadlineGridWidget/F2NewsSearchHeadlineGridWidget.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2AppStackItem/F2NavigationItemAdditions.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/settings/Authentication/F2MarketDataLockManager.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/F2SearchPill/F2SearchPillView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/core/F2SearchPill/F2SearchPillItem.h"
#include "src/theme/core/ListItem/F2ListItem.h"

using platform::ui::AutoresizingMask;
using platform::ui::View;

namespace {

// Table, header and refine-bar moves take as long as a navigation bar does to hide or show, so
// they stay in time with it.
double searchListBarAnimationDuration() { return platform::ui::NavigationController::kHideShowBarDuration; }

// Used when the constructor or setParameters is given null, so the screen then falls back to a
// default search instead of holding no parameters.
std::shared_ptr<F2NewsSearchHeadlineListParameters> defaultSearchListParameters() {
    return F2NewsSearchHeadlineListParameters::parametersWithSearchParameters(F2NewsSearchParameters::createWithDefaultNewsSearchParameters());
}

std::shared_ptr<platform::ui::BarButtonItem> searchListBarItem(const std::shared_ptr<F2ActionItem>& button) {
    return platform::ui::BarButtonItem::createWithCustomView(button);
}

}  // namespace

// Every idiom other than Pad gets the phone form. The arguments are moved in both branches, which
// is fine because one call runs just one of them; nothing after the choice may read them.
std::shared_ptr<F2NewsSearchHeadlineListViewController> F2NewsSearchHeadlineListViewController::controllerWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsProvider> provider,
    std::shared_ptr<F2NewsTickerListModel> tickerListModel, std::shared_ptr<F2NewsNode> node,
    std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters) {
    std::shared_ptr<F2NewsSearchHeadlineListViewController> screen;
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad)
        screen = std::make_shared<F2NewsSearchHeadlineListViewControllerPad>(userContext, std::move(provider), std::move(tickerListModel),
                                                                            std::move(node), std::move(parameters));
    else
        screen = std::make_shared<F2NewsSearchHeadlineListViewControllerPhone>(userContext, std::move(provider), std::move(tickerListModel),
                                                                              std::move(node), std::move(parameters));
    // Set as soon as the screen exists, before its opener can ask for the master pane to hide:
    // the split loads the view before it reads the flag, so a later default would undo the opener's.
    screen->stackItem()->setHidesMasterViewWhenNotRoot(false);
    return screen;
}

// The node is copied to the base, not moved, because its title is read in the body. No shared
// pointer owns the screen yet, so nothing here may ask for one: the table controller set at the
// end serves until loadView can build a provider controller, which needs the screen as its shared
// delegate.
F2NewsSearchHeadlineListViewController::F2NewsSearchHeadlineListViewController(
    const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsProvider> provider,
    std::shared_ptr<F2NewsTickerListModel> tickerListModel, std::shared_ptr<F2NewsNode> node,
    std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters)
    : F2NewsHeadlineListViewControllerBase(userContext, node),
      m_provider(std::move(provider)),
      m_tickerListModel(std::move(tickerListModel)),
      m_parameters(parameters ? std::move(parameters) : defaultSearchListParameters()) {
    if (node && node->title()) setTitle(*node->title());
    updateTickerListName();
    setTableController(F2NewsTableControllerComposer::tableControllerWithSeguePerformer(seguePerformer()));
}

F2NewsSearchHeadlineListViewController::~F2NewsSearchHeadlineListViewController() = default;

// Worked out from the current search on each call, so the id follows setParameters without being
// stored. With no search the converter is handed a null pointer.
platform::Value F2NewsSearchHeadlineListViewController::articleListId() const {
    return F2NewsParametersArticleListIdConverter::articleListIdFromNewsSearchParameters(
        m_parameters ? m_parameters->searchParameters().get() : nullptr);
}

// Null when the search runs through F2NewsPrambleItemHeadlineListProviderController, which fails
// the cast, and also while there is no provider controller at all. Callers must test the result.
std::shared_ptr<F2NewsRefinableHeadlineList> F2NewsSearchHeadlineListViewController::headlineList() const {
    const auto plain = std::dynamic_pointer_cast<F2NewsCommandHeadlineListProviderController>(m_providerController);
    return plain ? plain->headlineList() : nullptr;
}

// Writes the looked-up name into the ticker list that the parameters hold, so everyone sharing
// that list sees it. A list without a code, or a code the model has no name for, keeps the name it
// had.
void F2NewsSearchHeadlineListViewController::updateTickerListName() {
    // The conditional makes a shared pointer of its own and the const reference keeps it alive to
    // the end of the scope. The search therefore outlives a replacement of m_parameters within the
    // same method, a pattern used throughout this code.
    const auto& search = m_parameters ? m_parameters->searchParameters() : nullptr;
    const auto& list = search ? search->tickerList() : nullptr;
    if (!list || !list->code() || !m_tickerListModel) return;
    if (auto name = m_tickerListModel->lookupNameForPrambleItemCode(*list->code())) list->setName(*name);
}

// The base goes first because makeProviderController connects its table controller to the table
// view if there is one. No headlines are requested here; that waits for requestHeadlinesCached.
void F2NewsSearchHeadlineListViewController::loadView() {
    F2NewsHeadlineListViewControllerBase::loadView();
    // Held weakly by both handlers below: the screen owns the button, so a strong capture in its
    // block would keep the screen alive through its own member. A call that comes after the screen
    // has gone does nothing.
    std::weak_ptr<F2NewsSearchHeadlineListViewController> weak = sharedAs<F2NewsSearchHeadlineListViewController>();
    m_refineButton = F2BarButtonItem::buttonWithTitle(kRefineTitle, [weak](platform::ui::BarButtonItem&) {
        if (auto self = weak.lock()) self->didTapRefine();
    });
    addRefineButton(1);
    makeProviderController();
    m_marketDataObservation = std::make_unique<platform::ObserverToken>(platform::NotificationCenter::defaultCenter().addObserver(
        F2MarketDataLockStatusChangedNotification, [weak](const platform::Notification&) {
            if (auto self = weak.lock()) self->marketDataStatusChanged();
        }));
}

// A lock change matters to lists whose controller says it uses market data, and for those the
// refresh is forced. Other lists, and a screen without a controller, are left alone.
void F2NewsSearchHeadlineListViewController::marketDataStatusChanged() {
    if (m_providerController && m_providerController->usesMarketData()) refresh(true);
}


// Does nothing until loadView has made the button. The index is the button's place among the bar's
// right-hand items, and callers differ: loadView asks for 1, the hide paths for 0.
void F2NewsSearchHeadlineListViewController::addRefineButton(std::size_t index) {
    if (m_refineButton) F2NavigationItemAdditions::f2AddRightBarButtonItem(*navigationItem(), m_refineButton, index);
}

void F2NewsSearchHeadlineListViewController::removeRefineButton() {
    if (m_refineButton) F2NavigationItemAdditions::f2RemoveRightBarButtonItem(*navigationItem(), m_refineButton);
}

// The flag is stored before showInteractivePart runs, because the pad reads
// interactiveSearchMode() in there to decide on its add-widget block. Going from false to true on
// a loaded pad, the block is worked out with true; in the other order it would be worked out for
// the mode being left.
void F2NewsSearchHeadlineListViewController::setInteractiveSearchMode(bool interactive) {
    if (interactive != m_interactiveSearchMode && isViewLoaded()) {
        m_interactiveSearchMode = interactive;
        showInteractivePart(interactive, true);
        return;
    }
    // Reached when the mode is unchanged or the view is not loaded. In the second case each form's
    // loadView applies the stored flag, without animation.
    m_interactiveSearchMode = interactive;
}

// Builds the controller that fits the current parameters and connects it to the table. It must run
// again whenever the parameters are replaced, since the choice between the two kinds depends on
// them, and it needs the screen to be owned by a shared pointer.
void F2NewsSearchHeadlineListViewController::makeProviderController() {
    auto self = sharedAs<F2NewsSearchHeadlineListViewController>();
    const auto& search = m_parameters ? m_parameters->searchParameters() : nullptr;
    // Both conditions are needed for the first kind. A ticker list sorted by kDateSortType takes
    // the command controller, and so does a search without a ticker list whatever its sort. A
    // non-null search implies non-null m_parameters, so reading the sort type needs no test of its
    // own.
    if (search && search->tickerList() && m_parameters->sortType() != kDateSortType) {
        const auto context = userContext();
        m_providerController = F2NewsPrambleItemHeadlineListProviderController::create(
            m_provider, context ? context->marketDataLockManager() : nullptr, m_parameters, self);
    } else {
        m_providerController = F2NewsCommandHeadlineListProviderController::create(m_provider, m_parameters, self);
    }
    const auto& table = m_providerController->tableController();
    setTableController(table);
    // The view must leave the old table controller completely: data source, delegate and back link
    // all change before the reload, so the rows are read from the new controller. Without a view,
    // storing the controller is enough for now.
    if (const auto& view = tableView()) {
        view->setDataSource(table);
        view->setDelegate(table);
        table->setTableView(view);
        table->reloadData();
    }
}

// The same object given twice is ignored, so changing it in place and passing it again starts no
// new search; pass a new object. Null is never taken as the same: it resets the screen to the
// default search.
void F2NewsSearchHeadlineListViewController::setParameters(std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters) {
    if (parameters && parameters == m_parameters) return;
    // Noted before the move on the next line, which empties the argument; the pill update further
    // down still needs to know which case this was.
    const bool given = parameters != nullptr;
    m_parameters = given ? std::move(parameters) : defaultSearchListParameters();
    updateTickerListName();
    m_providerController.reset();  // its replies go with it
    // Before the view is loaded the new parameters are just stored, and loadView builds the
    // controller from them. Afterwards the rebuild must come before the request, so that the
    // request goes to a controller made for this search.
    if (isViewLoaded()) {
        makeProviderController();
        requestHeadlinesCached(true);
    }
    if (m_criteriaView) {
        if (given)
            updateCriteriaView();
        else
            m_criteriaView->setCriteriaItems({});
    }
    // Told last, when the screen is already consistent with the new search. On a loaded screen the
    // observer has by then heard of the search itself, since requestHeadlinesCached reports it
    // above.
    if (auto observer = m_observer.lock()) observer->newsSearchHeadlineListViewControllerDidUpdateParameters(*this, m_parameters);
}

// Makes the controller if it is missing, for instance when called ahead of loadView. The observer
// is told once the request has been handed over, so the call says that a search was made, not that
// it succeeded.
void F2NewsSearchHeadlineListViewController::requestHeadlinesCached(bool cached) {
    if (!m_parameters) return;
    if (!m_providerController) makeProviderController();
    m_providerController->requestDataCached(cached);
    if (auto observer = m_observer.lock()) observer->newsSearchHeadlineListViewControllerDidPerformSearch(*this);
}

// Makes a new pill view on each call and puts it in place of the one in m_criteriaView. The caller
// has to place it in the table header itself. The given height is both the starting and the
// minimum height, so a search with few pills does not shrink the strip.
std::shared_ptr<F2SearchPillView> F2NewsSearchHeadlineListViewController::makeCriteriaView(double height, const platform::ui::Color& background) {
    auto pills = F2SearchPillView::create();
    pills->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleBottomMargin);
    pills->setDelegate(sharedAs<F2NewsSearchHeadlineListViewController>());
    pills->setNoCriteriaMessage(true);
    pills->setFrame({0, 0, tableView() ? F2Utils::width(tableView().get()) : F2Utils::width(view().get()), height});
    pills->setMinimumHeight(height);
    pills->setBackgroundColor(background);
    // Stored before the update, because updateCriteriaView returns at once while m_criteriaView is
    // null and the new pills would stay empty.
    m_criteriaView = pills;
    updateCriteriaView();
    return pills;
}

// Does nothing while no pills are shown, so callers need not know the mode. With no search the
// pills are cleared instead of keeping those of the last one.
void F2NewsSearchHeadlineListViewController::updateCriteriaView() {
    if (!m_criteriaView) return;
    const auto& search = m_parameters ? m_parameters->searchParameters() : nullptr;
    m_criteriaView->setCriteriaItems(search ? search->criteriaItems() : F2SearchPillView::Items{});
}

// After the resize the header is given to the table again, so that the rows are laid out below the
// new height. Without a table or header there is nothing to adjust.
void F2NewsSearchHeadlineListViewController::searchPillViewDidChangeHeight(F2SearchPillView&, double height) {
    const auto& table = tableView();
    if (!table) return;
    auto header = table->tableHeaderView();
    if (!header) return;
    F2Utils::setHeight(header.get(), height);
    table->setTableHeaderView(header);
}

// The pill is removed from a copy, so the search in use stays as it was until setParameters swaps
// in the new one. That call is virtual: the phone and pad overrides update their refine controls
// on the way. A pill with no item behind it is ignored.
void F2NewsSearchHeadlineListViewController::searchPillViewDidRemoveItem(F2SearchPillView&, const std::shared_ptr<F2SearchPillItem>& item) {
    const auto& search = m_parameters ? m_parameters->searchParameters() : nullptr;
    if (!search || !item || !item->item()) return;
    auto copy = search->copy();
    copy->removeItem(*item->item());
    setParameters(F2NewsSearchHeadlineListParameters::parametersWithSearchParameters(copy));
}

void F2NewsSearchHeadlineListViewController::performSegue(const std::shared_ptr<F2Segue>& segue, bool animated) {
    if (const auto& performer = seguePerformer()) performer->performSegue(segue, animated);
}

// The refresh state starts when the controller reports a request, not when the screen asks for
// one, so requests the controller begins by itself are shown too.
void F2NewsSearchHeadlineListViewController::providerControllerBeganRequest(F2NewsHeadlineListProviderControllerProtocol&) {
    didBeginRefreshingList();
}

// Watches a model for article changes, for the one controller kind whose headlineList() is null;
// plain lists are subscribed to when a refresh succeeds. The former observer is always detached
// first, so a null model simply ends the watching and a second call never leaves two
// subscriptions.
void F2NewsSearchHeadlineListViewController::subscribeToArticleChangesInHeadlineListModel(
    const std::shared_ptr<F2NewsHeadlineListModelProtocol>& model) {
    if (m_headlineListModelObserver) m_headlineListModelObserver->removeObserver(this);
    m_headlineListModelObserver.reset();
    if (!model || !std::dynamic_pointer_cast<F2NewsPrambleItemHeadlineListProviderController>(m_providerController)) return;
    m_headlineListModelObserver = F2NewsHeadlineListModelObserver::observerWithHeadlineListModel(model);
    m_headlineListModelObserver->addObserver(shared_from_this());
}

// The positions passed in are not used: the whole table is reloaded.
void F2NewsSearchHeadlineListViewController::headlineListModelObserverDidChangeArticle(
    F2NewsHeadlineListModelObserver&, const std::shared_ptr<F2NewsArticleListArticleInfo>&, std::size_t, std::size_t) {
    if (tableController()) tableController()->reloadData();
}

void F2NewsSearchHeadlineListViewController::providerControllerRefreshSucceededAtDate(F2NewsHeadlineListProviderControllerProtocol&,
                                                                                     platform::Date date) {
    // An empty result is an empty table: the search's pills above it say what was asked.
    if (const auto list = headlineList()) subscribeToArticleChangesInHeadlineList(list);
    // On the pad this is overridden and also works out the widget data again, so each successful
    // refresh brings the home-screen data up to date.
    didSucceedRefreshingList();
    refreshCompleted(date);
}

// Ends the refresh with the error. No refreshCompleted call is made, so a failure passes on no new
// refresh date.
void F2NewsSearchHeadlineListViewController::providerControllerFailedWithError(F2NewsHeadlineListProviderControllerProtocol&,
                                                                              const platform::Error& error) {
    didFailRefreshingListWithError(error);
}

// --- Phone.

F2NewsSearchHeadlineListViewControllerPhone::F2NewsSearchHeadlineListViewControllerPhone(
    const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsProvider> provider,
    std::shared_ptr<F2NewsTickerListModel> tickerListModel, std::shared_ptr<F2NewsNode> node,
    std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters)
    : F2NewsSearchHeadlineListViewController(userContext, std::move(provider), std::move(tickerListModel), std::move(node),
                                             std::move(parameters)) {
    // May be null, which is why the saved search manager and the data requester are reached
    // through a test of it.
    m_newsApp = F2NewsApp::newsAppOfUserContext(userContext);
    // The news search's own sources ("NSE": indices, the user's lists, sectors): under no
    // application name the service offers no lists, and the ticker-list picker would be empty.
    // The core takes the user's data requester, since its library sits below the user context.
    if (m_newsApp && m_newsApp->dataRequester())
        m_prambleLazyCore = PrambleLazyCoreWithObservers::create(m_newsApp->dataRequester(), PrambleAppName::NewsSearch);
}

F2NewsSearchHeadlineListViewControllerPhone::~F2NewsSearchHeadlineListViewControllerPhone() = default;

// The refine behaviour has to exist before the last two steps: setupToolbarItems returns without
// it, and showCriteriaView would lay out the pills without the ticker list button.
void F2NewsSearchHeadlineListViewControllerPhone::loadView() {
    F2NewsSearchHeadlineListViewController::loadView();
    const auto self = sharedAs<F2NewsSearchHeadlineListViewControllerPhone>();
    m_refineBehaviour = F2NewsRefineBehaviourPhone::create({.userContext = userContext(),
                                                            .delegate = self,
                                                            .newsProvider = provider(),
                                                            .savedSearchManager = m_newsApp ? m_newsApp->savedSearchManager() : nullptr,
                                                            .prambleLazyCore = m_prambleLazyCore,
                                                            .viewControllerPresenter = self},
                                                           self);
    // Parameters set before the view was loaded never reached the behaviour, because setParameters
    // forwards them only when it exists. This hands over the current ones.
    m_refineBehaviour->setParameters(parameters());
    setupToolbarItems();
    showInteractivePart(interactiveSearchMode(), false);
}

// The animated argument has no effect on the phone: showing the pills is animated in either case,
// hiding them is immediate.
void F2NewsSearchHeadlineListViewControllerPhone::showInteractivePart(bool show, bool) {
    if (show)
        showCriteriaView();
    else
        hideCriteriaView();
}

// The steps after the base call use parameters() because the argument has been moved away and
// because the base may have put the default search in place of null. They also run when the base
// ignored an identical object, which refreshes pills and buttons without a new search.
void F2NewsSearchHeadlineListViewControllerPhone::setParameters(std::shared_ptr<F2NewsSearchHeadlineListParameters> given) {
    F2NewsSearchHeadlineListViewController::setParameters(std::move(given));
    if (m_refineBehaviour) m_refineBehaviour->setParameters(parameters());
    updateCriteriaView();
    if (isViewLoaded()) setupToolbarItems();
}

// Which buttons appear depends on the search: with a ticker list the toolbar holds filter, sort
// and save in that order, without one just filter and save. Run it again after each change of
// parameters.
void F2NewsSearchHeadlineListViewControllerPhone::setupToolbarItems() {
    if (!m_refineBehaviour) return;
    const auto& search = parameters() ? parameters()->searchParameters() : nullptr;
    const bool hasTickerList = search && search->tickerList();
    const bool hasParameters = parameters() != nullptr;
    F2AppStackItem::BarItems items;
    if (hasParameters) items.push_back(searchListBarItem(m_refineBehaviour->filterButton()));
    if (hasTickerList) items.push_back(searchListBarItem(m_refineBehaviour->sortButton()));
    if (hasParameters) items.push_back(searchListBarItem(m_refineBehaviour->saveButton()));
    // The buttons belong to the behaviour and outlive this call, so the hidden state is set both
    // ways each time; a sort button hidden for one search comes back for the next that has a
    // ticker list.
    m_refineBehaviour->sortButton()->setHidden(!hasTickerList);
    m_refineBehaviour->filterButton()->setHidden(!hasParameters);
    m_refineBehaviour->saveButton()->setHidden(!hasParameters);
    stackItem()->setToolbarItems(std::move(items));
}

// Builds the header from a container holding the pills and, to their right, the ticker list
// button. The container takes its frame from the pills before they are narrowed, so it keeps the
// full width.
void F2NewsSearchHeadlineListViewControllerPhone::showCriteriaView() {
    auto pills = makeCriteriaView(kCriteriaHeight, UIColorF2Theme::F2tableViewCellBackgroundColor());
    m_criteriaContainer = View::create(pills->frame());
    m_criteriaContainer->setBackgroundColor(pills->backgroundColor());
    m_criteriaContainer->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    m_criteriaContainer->addSubview(pills);
    if (m_refineBehaviour) {
        const auto& button = m_refineBehaviour->tickerListButton();
        // The order matters: the button is sized first, the pills then give up that width, and the
        // button starts at their new right edge. With pills 320 wide and a button of 60, the pills
        // become 260 and the button runs from 260 to 320. The flexible left margin keeps it at the
        // right edge when the width changes.
        button->sizeToFit();
        F2Utils::setTop(button.get(), 0);
        F2Utils::setWidth(pills.get(), F2Utils::width(pills.get()) - F2Utils::width(button.get()));
        F2Utils::setLeft(button.get(), F2Utils::right(pills.get()));
        button->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin);
        m_criteriaContainer->addSubview(button);
    }
    // Comes after the button is added, since criteriaHeaderHeight counts the button only once it
    // has a superview.
    F2Utils::setHeight(m_criteriaContainer.get(), criteriaHeaderHeight(F2Utils::height(pills.get())));
    auto container = m_criteriaContainer;
    auto table = tableView();
    View::animate(searchListBarAnimationDuration(), [table, container] {
        if (table) table->setTableHeaderView(container);
    });
}

// The taller of pills and button decides, so a single row of pills cannot make the header too low
// for the button. With a button of 44, pills of 40 give 44 and pills of 80 give 80. A button that
// is not in a view does not count.
double F2NewsSearchHeadlineListViewControllerPhone::criteriaHeaderHeight(double pillsHeight) const {
    const auto& button = m_refineBehaviour ? m_refineBehaviour->tickerListButton() : nullptr;
    return button && button->superview() ? std::max(pillsHeight, F2Utils::height(button.get())) : pillsHeight;
}

// The pills report just their own height; it is raised to fit the button before the base resizes
// the header, which here is the container and not the pills.
void F2NewsSearchHeadlineListViewControllerPhone::searchPillViewDidChangeHeight(F2SearchPillView& view, double height) {
    F2NewsSearchHeadlineListViewController::searchPillViewDidChangeHeight(view, criteriaHeaderHeight(height));
}

// Also runs on the first load in non-interactive mode, when there is nothing to hide. Clearing the
// criteria view turns later updateCriteriaView calls into no-ops.
void F2NewsSearchHeadlineListViewControllerPhone::hideCriteriaView() {
    if (const auto& table = tableView()) table->setTableHeaderView(nullptr);
    setCriteriaView(nullptr);
    m_criteriaContainer.reset();
    addRefineButton(0);
}

// Moves the top edge and keeps the bottom one where it is. The bottom is read before the animation
// changes the frame: a table from 0 to 600 moved to 44 becomes 556 high, and moving it back to 0
// gives 600 again. Starting from the current state lets a quick show and hide follow on without a
// jump.
void F2NewsSearchHeadlineListViewControllerPhone::moveTableTop(double top) {
    auto table = tableView();
    if (!table) return;
    const double bottom = F2Utils::bottom(table.get());
    View::animate(searchListBarAnimationDuration(), 0, platform::ui::ViewAnimationOptions::BeginFromCurrentState, [table, top, bottom] {
        F2Utils::setTop(table.get(), top);
        F2Utils::setHeight(table.get(), bottom - top);
    });
}

void F2NewsSearchHeadlineListViewControllerPhone::didTapRefine() {
    const auto& search = parameters() ? parameters()->searchParameters() : nullptr;
    // The screen keeps the search controller, and the controller is given these blocks, so they
    // hold the screen weakly to avoid a cycle. The table makes room for the search bar when the
    // search has appeared and returns to 0 when it has gone.
    std::weak_ptr<F2NewsSearchHeadlineListViewControllerPhone> weak = sharedAs<F2NewsSearchHeadlineListViewControllerPhone>();
    m_searchController = F2NewsModalSearchSlot::searchWithBaseViewController(
        sharedAs<platform::ui::ViewController>(), search,
        {.willShowNewsSearch = {},
         .willHideNewsSearch = {},
         .didShowNewsSearch =
             [weak] {
                 if (auto self = weak.lock(); self && self->m_searchController) self->moveTableTop(self->m_searchController->searchBarHeight());
             },
         .didHideNewsSearch =
             [weak] {
                 if (auto self = weak.lock()) self->moveTableTop(0);
             }});
    // The slot may give no controller; the tap then has no effect.
    if (!m_searchController) return;
    m_searchController->setAnimationStyle(1);
    m_searchController->showNewSearch();
}

// While the modal search is active it takes the refresh in place of the list below it. This also
// covers refreshes caused by a market data lock change or a refine update.
void F2NewsSearchHeadlineListViewControllerPhone::refresh(bool force) {
    if (m_searchController && m_searchController->isActive()) {
        m_searchController->refresh(force);
        return;
    }
    F2NewsSearchHeadlineListViewController::refresh(force);
}

// The parameters are set before the refresh so that it runs on the updated search.
void F2NewsSearchHeadlineListViewControllerPhone::refineBehaviourDidUpdateParameters(
    F2NewsRefineBehaviour&, const std::shared_ptr<F2NewsSearchHeadlineListParameters>& updated) {
    setParameters(updated);
    refresh(false);
}

// The screen is the refine behaviour's viewControllerPresenter, so what the behaviour presents or
// dismisses passes through this pair to the ordinary controller methods.
void F2NewsSearchHeadlineListViewControllerPhone::presentViewController(std::shared_ptr<platform::ui::ViewController> controller,
                                                                        bool animated, std::function<void()> completion) {
    F2NewsSearchHeadlineListViewController::presentViewController(std::move(controller), animated, std::move(completion));
}

void F2NewsSearchHeadlineListViewControllerPhone::dismissViewController(bool animated, std::function<void()> completion) {
    F2NewsSearchHeadlineListViewController::dismissViewController(animated, std::move(completion));
}

// Shown by the app stack the screen sits in; outside a stack the message is dropped.
void F2NewsSearchHeadlineListViewControllerPhone::displayTransientMessage(const std::string& message, const platform::ui::Color& color,
                                                                          const std::shared_ptr<platform::ui::Image>& image, double duration) {
    if (const auto stack = F2ViewControllerAppStack::appStack(std::static_pointer_cast<platform::ui::ViewController>(shared_from_this())))
        stack->displayTransientMessage(message, color, image, duration);
}

// --- Pad.

F2NewsSearchHeadlineListViewControllerPad::F2NewsSearchHeadlineListViewControllerPad(
    const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsProvider> provider,
    std::shared_ptr<F2NewsTickerListModel> tickerListModel, std::shared_ptr<F2NewsNode> node,
    std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters)
    : F2NewsSearchHeadlineListViewController(userContext, std::move(provider), std::move(tickerListModel), std::move(node),
                                             std::move(parameters)) {
    setSettingsAppName(kF2AppNameNews);
}

// The removal in the hide animation's completion needs a live screen, and its weak pointer has
// expired by now. The child is therefore detached here if it is still attached.
F2NewsSearchHeadlineListViewControllerPad::~F2NewsSearchHeadlineListViewControllerPad() {
    if (m_refineViewController) F2ViewController::removeChildViewControllerFromParent(m_refineViewController);
}

void F2NewsSearchHeadlineListViewControllerPad::loadView() {
    F2NewsSearchHeadlineListViewController::loadView();
    showInteractivePart(interactiveSearchMode(), false);
    // Worked out when the view loads rather than when the screen is made: the add block holds the
    // screen weakly, which it can do only once the screen is owned. The app stack loads the view
    // before it reads the item, and hears of later changes as the item updates.
    updateWidgetData();
}

// Offers or withdraws the add-to-home block according to mode and search, so it has to run after
// either changes. It reads the mode flag, which must already have its new value.
void F2NewsSearchHeadlineListViewControllerPad::setupAddSavedSearchWidgetBehaviour() {
    const auto item = stackItem();
    const auto& search = parameters() ? parameters()->searchParameters() : nullptr;
    // An empty search has nothing to put on the home screen: no block is offered for it.
    if (!interactiveSearchMode() || !search || search->isEmpty()) {
        m_addSavedSearchWidgerBehaviour.reset();
        item->setAddWidgetBlock({});
        return;
    }
    // The screen keeps its behaviour: the add screen holds it only weakly, and an add screen still
    // open across a new search or a refresh must keep its buttons working.
    if (!m_addSavedSearchWidgerBehaviour) {
        const auto context = userContext();
        const auto app = F2NewsApp::newsAppOfUserContext(context);
        m_addSavedSearchWidgerBehaviour = F2NewsAddSavedSearchWidgetBehaviour::create(
            app ? app->savedSearchManager() : nullptr, context ? context->widgetAppender() : nullptr, context);
    }
    std::weak_ptr<F2NewsSearchHeadlineListViewControllerPad> weak = sharedAs<F2NewsSearchHeadlineListViewControllerPad>();
    // The search is read when the block runs, not when it is set, so an add started after a change
    // uses the current search. A sender that is not a view is replaced by the screen's own view.
    item->setAddWidgetBlock([weak](const std::shared_ptr<platform::Object>& sender) {
        const auto self = weak.lock();
        const auto behaviour = self ? self->m_addSavedSearchWidgerBehaviour : nullptr;
        if (!behaviour) return;
        behaviour->setSearchParameters(self->parameters()->searchParameters());
        const auto view = std::dynamic_pointer_cast<platform::ui::View>(sender);
        behaviour->addWidgetFromView(view ? view : self->view());
    });
}

// Recomputes what the app stack can put on the home screen. With no search, or an empty one, both
// kinds of widget data are cleared so that nothing from the previous search remains.
void F2NewsSearchHeadlineListViewControllerPad::updateWidgetData() {
    setupAddSavedSearchWidgetBehaviour();
    const auto item = stackItem();
    const auto& search = parameters() ? parameters()->searchParameters() : nullptr;
    if (!search || search->isEmpty()) {
        item->setWidgetData(nullptr);
        item->setBannerWidgetData(nullptr);
        return;
    }
    // A copy, so that the saved search made from it below does not share the object the screen
    // goes on using.
    auto copy = search->copy();
    const auto app = F2NewsApp::newsAppOfUserContext(userContext());
    const auto& manager = app ? app->savedSearchManager() : nullptr;
    auto saved = manager ? manager->savedSearchForParameters(*copy) : nullptr;
    // A search the user has already saved is used as it is. Otherwise one is made for the widget,
    // with the parameters' description as its second argument; it is not added to the manager
    // here.
    if (!saved) saved = F2NewsSavedSearch::savedSearchWithParameters(copy, copy->parametersDescription());
    item->setWidgetData(F2NewsSearchHeadlineGridWidget::widgetDataWithSavedSearch(*saved));
}

void F2NewsSearchHeadlineListViewControllerPad::didSucceedRefreshingList() {
    F2NewsSearchHeadlineListViewController::didSucceedRefreshingList();
    updateWidgetData();
}

void F2NewsSearchHeadlineListViewControllerPad::showInteractivePart(bool show, bool animated) {
    // In interactive mode the add-to-home button puts the search on the home screen.
    setupAddSavedSearchWidgetBehaviour();
    if (show)
        showRefineViewAnimated(animated);
    else
        hideRefineViewAnimated(animated);
}

// The refine bar gets its copy first, since the move into the base call empties the argument.
// Widget data follows last because it is computed from the stored parameters, and before loading
// it is left to loadView.
void F2NewsSearchHeadlineListViewControllerPad::setParameters(std::shared_ptr<F2NewsSearchHeadlineListParameters> given) {
    if (m_refineViewController) m_refineViewController->setParameters(given);
    F2NewsSearchHeadlineListViewController::setParameters(std::move(given));
    if (isViewLoaded()) updateWidgetData();
}

// Afterwards the bar is given whatever parameters() holds, which is the unchanged search if the
// base ignored the pill.
void F2NewsSearchHeadlineListViewControllerPad::searchPillViewDidRemoveItem(F2SearchPillView& pills,
                                                                            const std::shared_ptr<F2SearchPillItem>& item) {
    F2NewsSearchHeadlineListViewController::searchPillViewDidRemoveItem(pills, item);
    if (m_refineViewController) m_refineViewController->setParameters(parameters());
}

// In interactive mode the refine bar is already on screen, so a tap has nothing to open. Otherwise
// refining opens through a segue built from the current parameters, and this list stays as it is.
void F2NewsSearchHeadlineListViewControllerPad::didTapRefine() {
    if (interactiveSearchMode()) return;
    const auto segues = F2NewsSegues::shared();
    if (!segues) return;
    if (auto segue = segues->segueForSearchHeadlineListParameters(parameters(), std::string(), true))
        F2ViewControllerSegue::performSegue(sharedAs<platform::ui::ViewController>(), segue, true);
}

// Slides the refine bar in from above and moves the table down by its height. The refine
// controller is created on first use and kept until the hide has completed, so a repeated call
// reuses it and makes only the pills anew.
void F2NewsSearchHeadlineListViewControllerPad::showRefineViewAnimated(bool animated) {
    const auto table = tableView();
    if (!table) return;
    auto pills = makeCriteriaView(kCriteriaHeight, UIColorF2Theme::F2textViewBorderColor());
    const double h = F2NewsRefineViewController::viewHeight();
    if (!m_refineViewController) {
        m_refineViewController = F2NewsRefineViewController::refineViewControllerWithParameters(
            parameters(), sharedAs<F2NewsSearchHeadlineListViewControllerPad>(), userContext());
        addChildViewController(m_refineViewController);
        view()->addSubview(m_refineViewController->view());
        // Starts just above the visible area, so the change of top to 0 below appears as sliding
        // down. The child is added, its view placed, and only then is it told that it has moved to
        // its parent.
        m_refineViewController->view()->setFrame({0, -h, F2Utils::width(table.get()), h});
        m_refineViewController->didMoveToParentViewController(sharedAs<platform::ui::ViewController>());
    }
    auto bar = m_refineViewController->view();
    auto root = view();
    std::weak_ptr<F2NewsSearchHeadlineListViewControllerPad> weak = sharedAs<F2NewsSearchHeadlineListViewControllerPad>();
    // Shared by the animated and immediate paths. With a bar of 100 in a root view of 700, the
    // table starts at 100 and is 600 high. The refine button goes because the bar takes its place.
    auto changes = [weak, bar, table, root, pills, h] {
        F2Utils::setTop(bar.get(), 0);
        const auto frame = table->frame();
        table->setFrame({frame.origin.x, h, frame.size.width, F2Utils::height(root.get()) - h});
        table->setTableHeaderView(pills);
        if (auto self = weak.lock()) self->removeRefineButton();
    };
    if (animated)
        View::animate(searchListBarAnimationDuration(), changes);
    else
        changes();
}

// Undoes showRefineViewAnimated, and also works when nothing was shown, as on a first load outside
// interactive mode: there is no bar to move, the table fills the root view and the refine button
// is put in place.
void F2NewsSearchHeadlineListViewControllerPad::hideRefineViewAnimated(bool animated) {
    const auto table = tableView();
    auto root = view();
    auto bar = m_refineViewController ? m_refineViewController->view() : nullptr;
    std::weak_ptr<F2NewsSearchHeadlineListViewControllerPad> weak = sharedAs<F2NewsSearchHeadlineListViewControllerPad>();
    auto changes = [weak, bar, table, root] {
        if (bar) F2Utils::setTop(bar.get(), -F2Utils::height(bar.get()));
        if (table) table->setFrame(root->bounds());
        if (auto self = weak.lock()) self->addRefineButton(0);
    };
    // The teardown waits for the end of the movement, so bar and pills stay visible while they
    // slide away. The controller is detached from its parent before the reference is dropped. If
    // the screen has gone meanwhile, just the table header is cleared.
    auto completion = [weak, table](bool) {
        if (table) table->setTableHeaderView(nullptr);
        auto self = weak.lock();
        if (!self) return;
        self->setCriteriaView(nullptr);
        if (self->m_refineViewController) F2ViewController::removeChildViewControllerFromParent(self->m_refineViewController);
        self->m_refineViewController.reset();
    };
    if (animated) {
        View::animate(searchListBarAnimationDuration(), 0, platform::ui::ViewAnimationOptions::None, changes, completion);
    } else {
        changes();
        // Without an animation nothing else would call the completion, so it is run directly after
        // the changes.
        completion(true);
    }
}

// The override also passes the new parameters back to the refine controller they came from. Should
// the same object arrive again, the base recognises it and starts no second search.
void F2NewsSearchHeadlineListViewControllerPad::refineViewControllerParametersUpdated(
    F2NewsRefineViewController&, const std::shared_ptr<F2NewsSearchHeadlineListParameters>& updated) {
    setParameters(updated);
}
