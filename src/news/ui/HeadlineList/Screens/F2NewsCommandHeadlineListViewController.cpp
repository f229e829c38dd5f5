/*
 * Fetches the headlines of a command, shows them through a table controller and offers to refine
 * them. Full and "more" requests both end in updateHeadlineList, which sets the table's model and,
 * for a list with a query or keywords, derives the search form kept in m_searchParameters. Setting
 * that form enables the refine controls and resets the cached article list id. On a phone an
 * applied filter is stored in m_filterParameters and starts a new full request, which then uses
 * the filter in place of the command. The tablet form hands refining to a segue and also passes
 * widget data to its stack item.
 */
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
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Control.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "src/news/Model/Converters/F2NewsParametersArticleListIdConverter.h"
#include "src/news/ui/Slots/F2NewsModalSearchSlot.h"
#include "src/news/ui/Slots/F2NewsRefineBehaviourSlot.h"
#include "src/news/ui/Slots/F2NewsSegues.h"
#include "src/news/ui/Slots/F2NewsWidgetDataSlot.h"
#include "src/shell/F2AppStackItem/F2NavigationItemAdditions.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/Components/F2ModalLoadingView.h"

// Any device that is not a Pad gets the phone form. The master pane setting is applied to the
// finished object, before the caller receives it.
std::shared_ptr<F2NewsCommandHeadlineListViewController> F2NewsCommandHeadlineListViewController::controllerWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsProvider> provider,
    std::shared_ptr<F2NewsNode> node, std::shared_ptr<F2NewsCommandParameters> parameters) {
    std::shared_ptr<F2NewsCommandHeadlineListViewController> screen;
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad)
        screen = std::make_shared<F2NewsCommandHeadlineListViewControllerPad>(userContext, std::move(provider), std::move(node),
                                                                             std::move(parameters));
    else
        screen = std::make_shared<F2NewsCommandHeadlineListViewControllerPhone>(userContext, std::move(provider), std::move(node),
                                                                               std::move(parameters));
    keepMasterViewBeside(*screen);
    return screen;
}

void F2NewsCommandHeadlineListViewController::keepMasterViewBeside(F2NewsCommandHeadlineListViewController& screen) {
    // Set as soon as the screen exists, before its opener can ask for the master pane to hide.
    screen.stackItem()->setHidesMasterViewWhenNotRoot(false);
}

// `node` is copied to the base, not moved, because the body still reads it for the title.
// `parameters` has been moved by then, so the body uses the member.
F2NewsCommandHeadlineListViewController::F2NewsCommandHeadlineListViewController(
    const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsProvider> provider,
    std::shared_ptr<F2NewsNode> node, std::shared_ptr<F2NewsCommandParameters> parameters)
    : F2NewsHeadlineListViewControllerBase(userContext, node),
      m_provider(std::move(provider)),
      m_commandParameters(std::move(parameters)) {
    // The node's own title wins. Without one the command in upper case serves, so "cn ibm" is
    // titled "CN IBM"; with neither, no title is set here.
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

void F2NewsCommandHeadlineListViewController::viewDidLoad() {
    // The delegate is held weakly, so it is set once the screen can hand out references to itself.
    if (tableController())
        tableController()->setDelegate(sharedAs<F2NewsCommandHeadlineListViewController>());
    // Runs after the delegate is set, so that table events raised during the base's loading
    // already reach this screen.
    F2NewsHeadlineListViewControllerBase::viewDidLoad();
}

void F2NewsCommandHeadlineListViewController::loadView() {
    F2NewsHeadlineListViewControllerBase::loadView();
    // Each device form refines by a different route, so each tests its own: the segues on a Pad,
    // the refine behaviour elsewhere. If that route is absent no button is made, and
    // m_refineButton stays null.
    const bool refinable = platform::Device::current().idiom() == platform::Device::Idiom::Pad ? static_cast<bool>(F2NewsSegues::shared())
                                                                                               : F2NewsRefineBehaviourSlot::isFilled();
    if (!refinable) return;
    // The screen owns the button and the button owns this action, so a strong capture would keep
    // both alive for ever.
    std::weak_ptr<F2NewsCommandHeadlineListViewController> weak = sharedAs<F2NewsCommandHeadlineListViewController>();
    m_refineButton = platform::ui::BarButtonItem::create("Refine", platform::ui::BarButtonItemStyle::Plain, [weak](platform::ui::BarButtonItem&) {
        if (auto self = weak.lock()) self->didTapRefine();
    });
    F2NavigationItemAdditions::f2AddRightBarButtonItem(*navigationItem(), m_refineButton, 1);
    // Gives the new button its first state: disabled until a list has brought a search form. The
    // call is virtual, so on a phone it also reaches the filter button.
    updateButtons();
}

void F2NewsCommandHeadlineListViewController::updateButtons() {
    if (m_refineButton) m_refineButton->setEnabled(m_searchParameters != nullptr);
}

// Computed on first use and then kept until setSearchParameters clears it. Without a search form
// it stays null, and a later call tries again. The result refers to the member, so its value
// changes when the form does.
const platform::Value& F2NewsCommandHeadlineListViewController::articleListId() {
    if (m_articleListId.isNull() && m_searchParameters && m_searchParameters->searchParameters())
        m_articleListId = F2NewsParametersArticleListIdConverter::articleListIdFromNewsSearchParameters(m_searchParameters->searchParameters().get());
    return m_articleListId;
}

void F2NewsCommandHeadlineListViewController::setSearchParameters(std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters) {
    // Compares pointers, not contents: a new object with equal settings still counts as a change.
    if (parameters == m_searchParameters) return;
    // Stored first, because updateButtons and the phone's refine behaviour both read the form back
    // through the member.
    m_searchParameters = std::move(parameters);
    // The id was derived from the former form, so it is dropped and worked out anew on the next
    // call of articleListId.
    m_articleListId = platform::Value();
    updateButtons();
    // The base's constructor does not call this, so the cast sees the finished phone object;
    // updateParametersForRefineBehaviour is declared on the phone form alone and is not virtual.
    if (auto phone = dynamic_cast<F2NewsCommandHeadlineListViewControllerPhone*>(this)) phone->updateParametersForRefineBehaviour();
}

// Starts a full request, with a filter taking precedence over the command. While an earlier full
// request is pending the call does nothing, whatever its parameters. A missing provider, or
// neither command nor filter, also ends it before any sign of refreshing is given.
void F2NewsCommandHeadlineListViewController::requestHeadlinesCached(bool cached) {
    if (m_refreshTask && m_refreshTask->isPending()) return;
    if (!m_provider || (!m_commandParameters && !m_filterParameters)) return;
    didBeginRefreshingList();
    // The answer may arrive after the screen has been closed; the weak reference lets it be
    // dropped then and keeps the task from holding the screen.
    std::weak_ptr<F2NewsCommandHeadlineListViewController> weak = sharedAs<F2NewsCommandHeadlineListViewController>();
    auto success = [weak](const std::shared_ptr<F2NewsRefinableHeadlineList>& list, bool, std::optional<platform::Date> date) {
        auto self = weak.lock();
        if (!self) return;
        // Must come before updateHeadlineList, which derives a form only if there is none. Without
        // this reset the new list would keep the form of the one before it.
        self->setSearchParameters(nullptr);
        self->updateHeadlineList(list, date);
    };
    auto failure = [weak](const platform::Error& error) {
        if (auto self = weak.lock()) self->didFailRefreshingListWithError(error);
    };
    // The provider's flag has the opposite sense to `cached`: a call with cached true passes
    // false.
    if (m_filterParameters)
        m_refreshTask = m_provider->getHeadlineListForRefinableHeadlineListParameters(m_filterParameters, std::nullopt, !cached, success, failure);
    else
        m_refreshTask = m_provider->getHeadlineListForCommandParameters(m_commandParameters, std::nullopt, !cached, success, failure);
}

// Continues the current list, so it needs one to have arrived. It has its own task and may run
// while a full request is pending, or the other way round.
void F2NewsCommandHeadlineListViewController::requestMoreHeadlinesCached(bool cached) {
    if (m_refreshMoreTask && m_refreshMoreTask->isPending()) return;
    if (!m_provider || !m_headlineList) return;
    std::weak_ptr<F2NewsCommandHeadlineListViewController> weak = sharedAs<F2NewsCommandHeadlineListViewController>();
    auto success = [weak](const std::shared_ptr<F2NewsRefinableHeadlineList>& list, bool, std::optional<platform::Date> date) {
        // Unlike a full request this keeps the search form, since the list is still the same one.
        // The returned list replaces both m_headlineList and the model, so earlier stories stay on
        // screen only if it contains them.
        if (auto self = weak.lock()) self->updateHeadlineList(list, date);
    };
    auto failure = [weak](const platform::Error& error) {
        if (auto self = weak.lock()) self->didFailRefreshingListWithError(error);
    };
    // Continues by the search form if the list brought one, otherwise by the command.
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

// Takes the result of either request. A list with stories gets a model, a completed refresh and
// article change tracking; a null or empty one clears the model and leaves the overlay with a
// message. The table is reloaded in both cases.
void F2NewsCommandHeadlineListViewController::updateHeadlineList(const std::shared_ptr<F2NewsRefinableHeadlineList>& list,
                                                                 std::optional<platform::Date> fetchedDate) {
    m_headlineList = list;
    if (list && !list->articleInfoList().empty()) {
        // One non-empty field is enough: a list with keywords "oil" and no sqrl can be refined,
        // one with both absent or empty cannot.
        const bool query = (list->sqrl() && !list->sqrl()->empty()) || (list->keywords() && !list->keywords()->empty());
        // A form that is already set is left alone, so further pages do not replace it or reset
        // the article list id.
        if (!m_searchParameters && query)
            setSearchParameters(F2NewsSearchHeadlineListParameters::parametersWithSearchParameters(
                F2NewsSearchParameters::createFromHeadlineList(*list)));
        if (tableController()) tableController()->setModel(F2NewsHeadlineListModel::create(list));
        // An answer without a date counts as fetched now.
        refreshCompleted(fetchedDate.value_or(platform::Date::now()));
        subscribeToArticleChangesInHeadlineList(list);
        // Called after the search form is in place: the tablet's override reads articleListId,
        // which is derived from it.
        didSucceedRefreshingList();
    } else {
        if (modalLoadingView()) modalLoadingView()->hideLoadingAndShowError(kNoResultsText);
        if (tableController()) tableController()->setModel(nullptr);
    }
    if (tableController()) tableController()->reloadData();
}

// --- Pad

void F2NewsCommandHeadlineListViewControllerPad::didTapRefine() {
    // The segues are looked up again at the tap, since they may have changed since loadView made
    // the button. Without segues, a search form or a resulting segue the tap does nothing.
    auto segues = F2NewsSegues::shared();
    if (!segues || !searchParameters()) return;
    if (auto segue = segues->segueForSearchHeadlineListParameters(searchParameters(), title(), true))
        F2ViewControllerSegue::performSegue(sharedAs<platform::ui::ViewController>(), segue, true);
}

void F2NewsCommandHeadlineListViewControllerPad::didSucceedRefreshingList() {
    F2NewsCommandHeadlineListViewController::didSucceedRefreshingList();
    updateWidgetData();
}

void F2NewsCommandHeadlineListViewControllerPad::updateWidgetData() {
    const auto& id = articleListId();
    // A list without a search form has no id, and the stack item is then left as it is.
    if (id.isNull()) return;
    if (auto data = F2NewsWidgetDataSlot::widgetDataWithArticleListId(id, title(), true)) stackItem()->setWidgetData(data);
}

// --- Phone

void F2NewsCommandHeadlineListViewControllerPhone::loadView() {
    std::weak_ptr<F2NewsCommandHeadlineListViewControllerPhone> weak = sharedAs<F2NewsCommandHeadlineListViewControllerPhone>();
    // Created before the base's loadView, which may call the virtual updateButtons and so reach
    // this behaviour.
    m_refineBehaviour = F2NewsRefineBehaviourSlot::behaviourWithPresenter(
        sharedAs<platform::ui::ViewController>(), newsProvider(), [weak](const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters) {
            if (auto self = weak.lock()) self->refineBehaviourDidUpdateParameters(parameters);
        });
    F2NewsCommandHeadlineListViewController::loadView();
    if (m_refineBehaviour) {
        if (auto button = m_refineBehaviour->filterButton()) stackItem()->setToolbarItems(F2AppStackItem::BarItems{button});
    }
    // Needed although the base may have done it already: the base returns early when refining is
    // unavailable, and the toolbar item was added only after its call.
    updateButtons();
}

void F2NewsCommandHeadlineListViewControllerPhone::updateButtons() {
    F2NewsCommandHeadlineListViewController::updateButtons();
    if (!m_refineBehaviour) return;
    auto button = m_refineBehaviour->filterButton();
    if (!button) return;
    // The filter button follows the same condition as "Refine": both need a search form.
    const bool enabled = searchParameters() != nullptr;
    button->setEnabled(enabled);
    // The toolbar shows the item's own control, which the item's flag does not reach.
    if (auto control = std::dynamic_pointer_cast<platform::ui::Control>(button->customView())) control->setEnabled(enabled);
}

void F2NewsCommandHeadlineListViewControllerPhone::updateParametersForRefineBehaviour() {
    // An applied filter takes precedence over the list's own form. Each full answer sets a new
    // form, and without this preference the behaviour would lose the user's filter at that moment.
    if (m_refineBehaviour) m_refineBehaviour->setParameters(m_filterParameters ? m_filterParameters : searchParameters());
}

void F2NewsCommandHeadlineListViewControllerPhone::refineBehaviourDidUpdateParameters(
    const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters) {
    // Stored before the request, which chooses between filter and command by this member. A null
    // value removes the filter, so the request goes back to the command.
    m_filterParameters = parameters;
    requestHeadlinesCached(true);
}

// Opens the modal search prefilled from the filter if one is applied, else from the list's form,
// else empty. A new controller replaces the former one at each tap.
void F2NewsCommandHeadlineListViewControllerPhone::didTapRefine() {
    const auto& source = m_filterParameters ? m_filterParameters : searchParameters();
    // The callbacks are held by a controller that this screen owns, so they refer back to it
    // weakly.
    std::weak_ptr<F2NewsCommandHeadlineListViewControllerPhone> weak = sharedAs<F2NewsCommandHeadlineListViewControllerPhone>();
    m_searchController = F2NewsModalSearchSlot::searchWithBaseViewController(
        sharedAs<platform::ui::ViewController>(), source ? source->searchParameters() : nullptr,
        {.willShowNewsSearch = {},
         .willHideNewsSearch = {},
         .didShowNewsSearch =
             [weak] {
                 if (auto self = weak.lock()) self->newsSearchModalControllerDidShowNewsSearch();
             },
         .didHideNewsSearch =
             [weak] {
                 if (auto self = weak.lock()) self->newsSearchModalControllerDidHideNewsSearch();
             }});
    if (!m_searchController) return;
    m_searchController->setAnimationStyle(1);
    // Comes after m_searchController is assigned, because the did-show callback reads the bar's
    // height from it.
    m_searchController->showNewSearch();
}

// Moves the top edge while the bottom edge stays put. From y 0 and height 600, a top of 44 gives
// height 600 + 0 - 44 = 556; going back to 0 gives 556 + 44 - 0 = 600. Without a table it returns
// at once and `completion` is not run.
void F2NewsCommandHeadlineListViewController::moveTableTopTo(double top, std::function<void()> completion) {
    auto table = tableView();
    if (!table) return;
    platform::ui::View::animate(
        platform::ui::NavigationController::kHideShowBarDuration, 0, platform::ui::ViewAnimationOptions::BeginFromCurrentState,
        [table, top] {
            platform::ui::Rect frame = table->frame();
            // Has to precede the change of origin.y, as it needs the old value to find the
            // difference.
            frame.size.height += frame.origin.y - top;
            frame.origin.y = top;
            table->setFrame(frame);
        },
        [completion = std::move(completion)](bool) {
            // The animation's finished flag is ignored, so `completion` also runs when the slide
            // was cut short.
            if (completion) completion();
        });
}

void F2NewsCommandHeadlineListViewControllerPhone::newsSearchModalControllerDidShowNewsSearch() {
    if (m_searchController) moveTableTopTo(m_searchController->searchBarHeight(), {});
}

void F2NewsCommandHeadlineListViewControllerPhone::newsSearchModalControllerDidHideNewsSearch() {
    // The search is told hidden while it still counts as active; once the table is back it no
    // longer is, so the refresh then asks for the command's own list.
    std::weak_ptr<F2NewsCommandHeadlineListViewControllerPhone> weak = sharedAs<F2NewsCommandHeadlineListViewControllerPhone>();
    moveTableTopTo(0, [weak] {
        // Resolves to the phone's own refresh below, which tests isActive at that moment and not
        // when the hiding began.
        if (auto self = weak.lock()) self->refresh(false);
    });
}

// While the modal search is active it covers the list's role, so the refresh goes to the search
// alone; otherwise the command list is refreshed as usual.
void F2NewsCommandHeadlineListViewControllerPhone::refresh(bool byUser) {
    if (m_searchController && m_searchController->isActive()) {
        m_searchController->refresh(byUser);
        return;
    }
    F2NewsCommandHeadlineListViewController::refresh(byUser);
}
