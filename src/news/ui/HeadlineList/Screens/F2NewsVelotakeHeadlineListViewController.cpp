/*
 * Builds the tablet or phone form of one fixed list and adds to the base list screen an Add item,
 * a Refine action and, on the tablet, widget data. The Add item is made in `loadView` and switched
 * on in `viewDidLoad`, so the view must load in that order. A tap on it runs `addToMyMobileNews`,
 * which hands the list's id and title to the behaviour object. Refine differs by form: the tablet
 * performs a segue, while the phone keeps one modal search that also takes over refreshes while it
 * is active.
 */
#include "src/news/ui/HeadlineList/Screens/F2NewsVelotakeHeadlineListViewController.h"

#include "platform/app/Device.h"
#include "platform/ui/BarButtonItem.h"
#include "src/news/Model/ArticleList/F2NewsArticleListId.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListId.h"
#include "src/news/Model/Headlines/F2NewsRefinableHeadlineList.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/news/ui/Slots/F2NewsAddToMyMobileNewsBehaviour.h"
#include "src/news/ui/Slots/F2NewsModalSearchSlot.h"
#include "src/news/ui/Slots/F2NewsSegues.h"
#include "src/news/ui/Slots/F2NewsWidgetDataSlot.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/F2ActionItem/F2ActionItemF2Toolbar.h"

std::shared_ptr<F2NewsVelotakeHeadlineListViewController> F2NewsVelotakeHeadlineListViewController::controllerWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsProvider> provider,
    std::shared_ptr<F2NewsNode> node, std::shared_ptr<F2NewsCommandParameters> parameters) {
    std::shared_ptr<F2NewsVelotakeHeadlineListViewController> screen;
    // Any idiom other than Pad gets the phone form.
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad)
        screen = std::make_shared<F2NewsVelotakeHeadlineListViewControllerPad>(userContext, std::move(provider), std::move(node),
                                                                              std::move(parameters));
    else
        screen = std::make_shared<F2NewsVelotakeHeadlineListViewControllerPhone>(userContext, std::move(provider), std::move(node),
                                                                                std::move(parameters));
    keepMasterViewBeside(*screen);
    return screen;
}

// The base is initialised before `m_provider`, so it gets a copy of `provider` and only the member
// moves from it. Moving in the base call would leave `m_provider` null, and the add behaviour is
// made from that member.
F2NewsVelotakeHeadlineListViewController::F2NewsVelotakeHeadlineListViewController(
    const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsProvider> provider,
    std::shared_ptr<F2NewsNode> node, std::shared_ptr<F2NewsCommandParameters> parameters)
    : F2NewsCommandHeadlineListViewController(userContext, provider, std::move(node), std::move(parameters)),
      m_provider(std::move(provider)) {
    setTitle("Velotake");
}

F2NewsVelotakeHeadlineListViewControllerPad::F2NewsVelotakeHeadlineListViewControllerPad(
    const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsProvider> provider,
    std::shared_ptr<F2NewsNode> node, std::shared_ptr<F2NewsCommandParameters> parameters)
    : F2NewsVelotakeHeadlineListViewController(userContext, std::move(provider), std::move(node), std::move(parameters)) {
    setSettingsAppName(kF2AppNameNews);
}

void F2NewsVelotakeHeadlineListViewController::loadView() {
    F2NewsCommandHeadlineListViewController::loadView();
    // The screen owns the button and the button keeps this handler, so a strong pointer here would
    // form a cycle and neither would be freed.
    std::weak_ptr<F2NewsVelotakeHeadlineListViewController> weak = sharedAs<F2NewsVelotakeHeadlineListViewController>();
    m_addButton = F2ActionItemF2Toolbar::addToNewsItemTarget(weak, [weak](platform::ui::Control& sender, const auto*) {
        if (auto self = weak.lock()) self->addToMyMobileNews(sender.sharedAs<platform::ui::View>());
    });
    m_addButton->setItemAppearsInCompositeToolbar(true);
    // The behaviour that serves a tap is made only in `viewDidLoad`, so the item starts disabled.
    m_addButton->setEnabled(false);
    stackItem()->setToolbarItems(F2AppStackItem::BarItems{platform::ui::BarButtonItem::createWithCustomView(m_addButton)});
}

void F2NewsVelotakeHeadlineListViewController::viewDidLoad() {
    m_addBehaviour = F2NewsAddToMyMobileNewsBehaviour::behaviourWithSourceViewController(
        sharedAs<platform::ui::ViewController>(), m_provider);
    // Add needs the flow of the news search; without it the item stays disabled.
    if (m_addButton) m_addButton->setEnabled(m_addBehaviour != nullptr);
    F2NewsCommandHeadlineListViewController::viewDidLoad();
}

void F2NewsVelotakeHeadlineListViewController::addToMyMobileNews(const std::shared_ptr<platform::ui::View>& sender) {
    // The method is public and can be called without the button, so it checks for the behaviour
    // itself and does nothing without one.
    if (!m_addBehaviour) return;
    // The id is the fixed one of the Velotake list, not the id of the list now on screen, so what
    // is added does not depend on what has loaded.
    m_addBehaviour->addToMyMobileNewsFromSender(
        sender, F2NewsHeadlineListId::createWithArticleListId(F2NewsArticleListId::F2NewsVelotakeArticleListId()), std::nullopt,
        title());
}

// --- Pad

void F2NewsVelotakeHeadlineListViewControllerPad::didTapRefine() {
    auto segues = F2NewsSegues::shared();
    // Without the segue provider or the list's search parameters a tap does nothing. The same
    // holds when no segue comes back for them.
    if (!segues || !searchParameters()) return;
    if (auto segue = segues->segueForSearchHeadlineListParameters(searchParameters(), title(), true))
        F2ViewControllerSegue::performSegue(sharedAs<platform::ui::ViewController>(), segue, true);
}

void F2NewsVelotakeHeadlineListViewControllerPad::didSucceedRefreshingList() {
    // The base handles the new list first, and the check on `articleListId()` in
    // `updateWidgetData` follows it.
    F2NewsVelotakeHeadlineListViewController::didSucceedRefreshingList();
    updateWidgetData();
}

void F2NewsVelotakeHeadlineListViewControllerPad::updateWidgetData() {
    // The widget names the Velotake list itself, not the search derived from one of its answers.
    if (articleListId().isNull()) return;
    // If the slot returns no data, the stack item keeps whatever widget data it had.
    if (auto data = F2NewsWidgetDataSlot::widgetDataWithArticleListId(F2NewsArticleListId::F2NewsVelotakeArticleListId(), title()))
        stackItem()->setWidgetData(data);
}

// --- Phone

void F2NewsVelotakeHeadlineListViewControllerPhone::didTapRefine() {
    // The search is built once and kept, so its parameters come from the list shown at that first
    // tap, or are null if no list is there yet. When the slot returns nothing the member stays
    // null, and the next tap tries again.
    if (!m_searchController) {
        std::weak_ptr<F2NewsVelotakeHeadlineListViewControllerPhone> weak = sharedAs<F2NewsVelotakeHeadlineListViewControllerPhone>();
        const auto& shown = headlineList();
        m_searchController = F2NewsModalSearchSlot::searchWithBaseViewController(
            sharedAs<platform::ui::ViewController>(), shown ? F2NewsSearchParameters::createFromHeadlineList(*shown) : nullptr,
            {.willShowNewsSearch = {},
             .willHideNewsSearch = {},
             .didShowNewsSearch =
                 [weak] {
                     // The screen owns the search, which holds these callbacks, so they capture it
                     // weakly and do nothing once it is gone. The table's top moves down by the
                     // bar's height to leave room for the search bar.
                     auto self = weak.lock();
                     if (self && self->m_searchController) self->moveTableTopTo(self->m_searchController->searchBarHeight(), {});
                 },
             .didHideNewsSearch =
                 [weak] {
                     // The search still counts as active while it is told hidden; once the
                     // table is back it no longer is, so the refresh asks for the list itself.
                     auto self = weak.lock();
                     if (!self) return;
                     self->moveTableTopTo(0, [weak] {
                         if (auto back = weak.lock()) back->refresh(false);
                     });
                 }});
        if (!m_searchController) return;
        m_searchController->setAnimationStyle(1);
    }
    m_searchController->showNewSearch();
}

void F2NewsVelotakeHeadlineListViewControllerPhone::refresh(bool byUser) {
    // An active search takes the refresh alone and the list beneath is left as it is. When there
    // is no search, or it is inactive, the list refreshes as usual.
    if (m_searchController && m_searchController->isActive()) {
        m_searchController->refresh(byUser);
        return;
    }
    F2NewsVelotakeHeadlineListViewController::refresh(byUser);
}
