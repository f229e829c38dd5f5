/*
 * Builds the segues that open news screens. The factories return a segue at once and put the work
 * in its perform closure, which finds the News app, user context and stack through the performed
 * segue; if one it needs is missing, nothing opens. A hard landing on a node rebuilds the browse
 * path in the master and puts the list in the detail. A soft landing makes one screen and pushes
 * it or shows it as a sheet. List ids become screens in viewControllerForHeadlineListId and nodes
 * in viewControllerForNode, which adds a sidebar to some lists on the pad.
 */
#include "src/news/ui/App/Segue/F2NewsSegue.h"

#include "platform/app/Device.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/news/Model/ArticleList/F2NewsArticleListId.h"
#include "src/news/Model/Converters/F2NewsParametersArticleListIdConverter.h"
#include "src/news/Model/Headlines/F2NewsCommandParameters.h"
#include "src/news/Model/Store/F2NewsConfiguration.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListId.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListIdParser.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListIdParserBlockDelegate.h"
#include "src/news/Model/Headlines/F2NewsSearchHeadlineListParameters.h"
#include "src/news/Model/NewsNodes/F2NewsMyNewsModel.h"
#include "src/news/Model/NewsNodes/F2NewsNode.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearch.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearchManager.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/news/ui/App/F2NewsApp.h"
#include "src/news/ui/HeadlineList/Loaders/F2NewsNetworkImageLoader.h"
#include "src/news/ui/HeadlineList/Loaders/F2NewsStoryLoader.h"
#include "src/news/ui/HeadlineList/MyMobileNews/F2NewsMyMobileNewsHeadlineListViewController.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsBookmarkedHeadlineListViewController.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsCommandHeadlineListViewController.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsHeadlineSidebarViewController.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsMissedHeadlineListViewController.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsMostReadHeadlineListViewController.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsPageHeadlineListViewController.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsRecentlyReadHeadlineListViewController.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsSectionHeadlineListViewController.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsSidebarContainerViewController.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsVelotakeHeadlineListViewController.h"
#include "src/news/ui/Loaders/F2NewsHeadlineListModelLoaders.h"
#include "src/news/ui/NewsSearch/F2NewsSearchHeadlineListViewController.h"
#include "src/news/ui/Slots/F2NewsBrowseScreens.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/news/Model/Provider/F2NewsProvider.h"
#include "src/dataservices/Pramble/F2PrambleItem.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2AppStackItem/F2NavigationItemAdditions.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/theme/core/ListItem/F2ListItem.h"

namespace {

constexpr int kModalStyleFormSheet = 3;

// Each list gets its own loader; the thumbnails of video-only lead stories come through the app's URL requester.
std::shared_ptr<F2NewsStoryLoader> storyLoaderOf(const F2NewsApp& app) {
    return F2NewsStoryLoader::create(app.provider(), F2NewsNetworkImageLoader::create(app.urlRequester()));
}

// Without a title the screen keeps the one it has. It takes a reference, so a caller whose screen
// may be null must test it first.
void setTitleIfGiven(F2ViewController& screen, const std::optional<std::string>& title) {
    if (title) screen.setTitle(*title);
}

// A null node means the list was not opened from the browse tree, and null parameters mean no
// search was given, as for the bare News Search entry.
std::shared_ptr<F2NewsSearchHeadlineListViewController> searchScreen(const F2NewsApp& app,
                                                                     const std::shared_ptr<F2UserContext>& userContext,
                                                                     const std::shared_ptr<F2NewsNode>& node,
                                                                     std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters) {
    return F2NewsSearchHeadlineListViewController::controllerWithUserContext(userContext, app.provider(), app.tickerListModel(), node,
                                                                            std::move(parameters));
}

// A News segue that makes a screen from the News app and soft-lands it.
template <typename Make>
std::shared_ptr<F2NewsSegue> softLandingSegue(Make make) {
    auto segue = F2NewsSegue::segue();
    // The maker is copied into the closure and runs when the segue is performed, not when it is
    // built, so what it captures must stay valid until then; the makers here capture by value.
    segue->setPerform([make](F2Segue& performed) {
        const auto app = F2NewsSegue::newsAppOf(performed);
        if (!app) return;
        // The maker may return null, and then nothing is shown. Otherwise the pad gets a sheet and
        // the phone a push.
        if (auto screen = make(app, performed.userContext())) F2NewsSegue::presentViewController(performed, screen, F2NewsSegue::isPad());
    });
    return segue;
}

}  // namespace

F2NewsSegue::F2NewsSegue() : F2Segue(kF2AppNameNews) {}

bool F2NewsSegue::isPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

std::shared_ptr<F2NewsApp> F2NewsSegue::newsAppOf(const F2Segue& segue) {
    return F2NewsApp::newsAppOfUserContext(segue.userContext());
}

std::shared_ptr<F2NewsApp> F2NewsSegue::newsApp() const { return newsAppOf(*this); }

std::shared_ptr<F2NewsSegue> F2NewsSegue::segue() { return std::make_shared<F2NewsSegue>(); }

// A plain segue tied to the News app: no perform step and no requirements are set here, unlike
// launchSegue, which also picks a first screen.
std::shared_ptr<F2NewsSegue> F2NewsSegue::segueForNews() { return segue(); }

std::shared_ptr<F2NewsSegue> F2NewsSegue::launchSegue() {
    auto segue = F2NewsSegue::segue();
    segue->setRequiresDefaultApp(true);
    segue->setPerform([](F2Segue& performed) {
        const auto stack = performed.appStack();
        const auto app = newsAppOf(performed);
        // The first screen is chosen only while the stack is still uninitialized. Without this
        // test, launching the app again would replace the screens the user had left open.
        if (!stack || !app || stack->state() != F2AppStackStateUninitialized) return;
        const auto myNews = app->myNewsModel();
        // The pad starts on the WW node and the phone on the My News model's myMobileNewsNode. If
        // that node is missing, the stack is left as it is.
        const auto node = isPad() ? app->wwNode() : (myNews ? myNews->myMobileNewsNode() : nullptr);
        if (node) hardLandSegueToArticleListNode(performed, node);
    });
    return segue;
}

std::shared_ptr<F2NewsSegue> F2NewsSegue::myMobileNews() {
    auto segue = F2NewsSegue::segue();
    segue->setRequiresAppStack(true);
    segue->setPerform([](F2Segue& performed) {
        const auto app = newsAppOf(performed);
        const auto myNews = app ? app->myNewsModel() : nullptr;
        if (myNews && myNews->myMobileNewsNode()) hardLandSegueToArticleListNode(performed, myNews->myMobileNewsNode());
    });
    return segue;
}

// The title matters only if the id is not found in the browse tree. When a node matches,
// hardLandSegueToArticleListId opens the node's own screen and the title is dropped.
std::shared_ptr<F2NewsSegue> F2NewsSegue::articleListIdWithTitle(platform::Value articleListId, std::optional<std::string> title) {
    auto segue = F2NewsSegue::segue();
    segue->setRequiresDefaultApp(true);
    // Both values are moved into the closure, where they are const, so performing the segue again
    // would open the same list rather than use up its captures.
    segue->setPerform([articleListId = std::move(articleListId), title = std::move(title)](F2Segue& performed) {
        hardLandSegueToArticleListId(performed, articleListId, title);
    });
    return segue;
}

// Here the caller decides between sheet and push, whatever the device. The list is opened alone,
// without a search for its node in the browse tree, so no browse screens and no sidebar come with
// it.
std::shared_ptr<F2NewsSegue> F2NewsSegue::articleListIdWithTitleModal(platform::Value articleListId, std::optional<std::string> title,
                                                                     bool modal) {
    auto segue = F2NewsSegue::segue();
    segue->setPerform([articleListId = std::move(articleListId), title = std::move(title), modal](F2Segue& performed) {
        const auto app = newsAppOf(performed);
        if (!app) return;
        auto screen = viewControllerForHeadlineListId(F2NewsHeadlineListId::createWithArticleListId(articleListId), app,
                                                      performed.userContext(), nullptr);
        if (!screen) return;
        // Set before the screen is presented, so the stack can read it when it lays the screen
        // out. segueToArticleListId builds its screen the same way but leaves this setting alone.
        screen->stackItem()->setHidesMasterViewWhenNotRoot(true);
        setTitleIfGiven(*screen, title);
        presentViewController(performed, screen, modal);
    });
    return segue;
}

std::shared_ptr<F2NewsSegue> F2NewsSegue::articleListIdWithTitleHardLand(platform::Value articleListId,
                                                                        std::optional<std::string> title, bool hardLand) {
    // A hard landing goes by way of the browse tree. A soft one opens the list over what is on
    // show, as a sheet on the pad and a push on the phone, and does not require the default app.
    if (hardLand) return articleListIdWithTitle(std::move(articleListId), std::move(title));
    auto segue = F2NewsSegue::segue();
    segue->setPerform([articleListId = std::move(articleListId), title = std::move(title)](F2Segue& performed) {
        segueToArticleListId(performed, articleListId, title, isPad());
    });
    return segue;
}

std::shared_ptr<F2NewsSegue> F2NewsSegue::segueForHeadlineListId(std::shared_ptr<F2NewsHeadlineListId> headlineListId,
                                                                std::optional<std::string> title, bool hardLand) {
    auto segue = softLandingSegue([headlineListId, title](const std::shared_ptr<F2NewsApp>& app, const std::shared_ptr<F2UserContext>& userContext) {
        auto screen = viewControllerForHeadlineListId(headlineListId, app, userContext, nullptr);
        // An id the parser does not recognise gives a null screen, so it is tested before the
        // title is set; the null then makes softLandingSegue show nothing.
        if (screen) setTitleIfGiven(*screen, title);
        return screen;
    });
    // The hard landing flag changes only whether the News app must be the default app. The screen
    // is made and presented the same way in both cases.
    segue->setRequiresDefaultApp(hardLand);
    return segue;
}

std::shared_ptr<F2NewsSegue> F2NewsSegue::segueForCommandParameters(std::shared_ptr<F2NewsCommandParameters> parameters,
                                                                   std::optional<std::string> title) {
    return softLandingSegue([parameters, title](const std::shared_ptr<F2NewsApp>& app, const std::shared_ptr<F2UserContext>& userContext) {
        std::shared_ptr<F2ViewController> screen =
            F2NewsCommandHeadlineListViewController::controllerWithUserContext(userContext, app->provider(), nullptr, parameters);
        setTitleIfGiven(*screen, title);
        return screen;
    });
}

std::shared_ptr<F2NewsSegue> F2NewsSegue::segueForNewsSectionParameters(const F2NewsSectionParameters& given,
                                                                       const std::string& fallbackTitle, bool modal) {
    // Only the two values that identify the section are taken over. The name is set to the given
    // title, whatever name the caller's parameters carried, and the caller's object is not
    // changed.
    F2NewsSectionParameters parameters(given.ticl, given.contentType);
    parameters.name = fallbackTitle;
    auto segue = F2NewsSegue::segue();
    segue->setPerform([parameters, modal](F2Segue& performed) {
        const auto app = newsAppOf(performed);
        if (!app) return;
        std::shared_ptr<F2ViewController> screen = F2NewsSectionHeadlineListViewController::controllerWithUserContext(
            performed.userContext(), app->provider(), parameters, nullptr);
        presentViewController(performed, screen, modal);
    });
    return segue;
}

// Opens a news search limited to one ticker list: the title becomes the list item's name and the
// monitor code its value. The sort code is read from the app when the segue runs, so a sort
// changed after the segue was built is still respected, and it is "SRC" when none is stored.
std::shared_ptr<F2NewsSegue> F2NewsSegue::newsForMonitor(const std::string& monitorCode, const std::string& title) {
    return softLandingSegue([monitorCode, title](const std::shared_ptr<F2NewsApp>& app, const std::shared_ptr<F2UserContext>& userContext) {
        auto search = F2NewsSearchParameters::createWithDefaultParameters();
        search->setTickerList(F2PrambleItem::itemWithName(title, monitorCode));
        search->setSort(F2ListItem::itemWithName(std::string("Default"), app->defaultTiclSort()));
        std::shared_ptr<F2ViewController> screen =
            searchScreen(*app, userContext, nullptr, F2NewsSearchHeadlineListParameters::parametersWithSearchParameters(search));
        return screen;
    });
}

std::shared_ptr<F2NewsSegue> F2NewsSegue::segueForSearchHeadlineListParameters(
    std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters, std::optional<std::string> title, bool interactiveMode) {
    // Null parameters are tested first, so the interactive flag has no effect on them: the bare
    // "NSE" command passes null and true and lands on the News Search entry.
    if (!parameters) return segueForNewsSearchNode();
    if (interactiveMode) return segueForInteractiveSearchWithParameters(std::move(parameters), std::move(title));
    // This calls the two-argument overload below, not itself.
    return segueForSearchHeadlineListParameters(std::move(parameters), std::move(title));
}

// The title is accepted but not used: the search screen opens without one being set here.
std::shared_ptr<F2NewsSegue> F2NewsSegue::segueForSearchHeadlineListParameters(
    std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters, std::optional<std::string>) {
    auto segue = F2NewsSegue::segue();
    segue->setRequiresDefaultApp(true);
    segue->setPerform([parameters](F2Segue& performed) {
        const auto app = newsAppOf(performed);
        const auto stack = performed.appStack();
        if (!app || !stack) return;
        const auto userContext = performed.userContext();
        if (!isPad()) {
            // The phone first drops to its root without animation, then pushes the results. Going
            // back from them thus leads to the root and not to older screens, and the user sees
            // one movement.
            stack->popToRootViewControllerAnimated(false);
            stack->pushViewController(searchScreen(*app, userContext, nullptr, parameters), performed.animated());
            return;
        }
        std::shared_ptr<F2NewsNode> node;
        // The search is turned into an article list id and looked up in the browse tree, so a
        // search that has a node there can be shown with its path. No taxonomy, no parameters or
        // no match leaves the node null.
        if (const auto taxonomy = app->taxonomy(); taxonomy && parameters)
            node = taxonomy->articleListNodeWithId(
                F2NewsParametersArticleListIdConverter::articleListIdFromNewsSearchParameters(parameters->searchParameters().get()));
        const auto browse = node ? nodeViewControllersToListNode(node, app, userContext) : std::vector<std::shared_ptr<F2ViewController>>{};
        std::shared_ptr<F2ViewController> screen = searchScreen(*app, userContext, node, parameters);
        // With no browse path the master would have nothing that leads to this search, so the
        // results open as a sheet and the screens below stay untouched.
        if (browse.empty()) {
            presentAppStackModalViewController(screen, performed);
            return;
        }
        // The master gets the whole path to the node and the detail gets the results with the most
        // read sidebar, so both columns are replaced together.
        stack->setViewControllers({browse.begin(), browse.end()}, F2AppStackContextMaster, performed.animated());
        stack->setViewController(controllerWithUserContext(userContext, app->provider(), screen, kSidebarMostRead),
                                 F2AppStackContextDetail, performed.animated());
    });
    return segue;
}

std::shared_ptr<F2NewsSegue> F2NewsSegue::segueForInteractiveSearchWithParameters(
    std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters, std::optional<std::string> title) {
    // The device is tested when the segue is built, not when it runs. The phone goes to the search
    // entry with the parameters filled in, and the title is not passed on.
    if (!isPad()) return phoneSegueForNewsSearchNodeWithParameters(std::move(parameters));
    auto segue = F2NewsSegue::segue();
    segue->setPerform([parameters, title](F2Segue& performed) {
        const auto app = newsAppOf(performed);
        if (!app) return;
        auto screen = searchScreen(*app, performed.userContext(), nullptr, parameters);
        screen->setInteractiveSearchMode(true);
        screen->setTitle(title.value_or(kNewsSearchTitle));
        presentAppStackModalViewController(screen, performed);
    });
    return segue;
}

// Shows the results as a sheet on the phone as well as the pad, with interactive search off;
// otherwise the sheet is made like the pad's interactive one.
std::shared_ptr<F2NewsSegue> F2NewsSegue::modalSegueForSearchHeadlineListParameters(
    std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters, std::optional<std::string> title) {
    auto segue = F2NewsSegue::segue();
    segue->setPerform([parameters, title](F2Segue& performed) {
        const auto app = newsAppOf(performed);
        if (!app) return;
        auto screen = searchScreen(*app, performed.userContext(), nullptr, parameters);
        screen->setInteractiveSearchMode(false);
        screen->setTitle(title.value_or(kNewsSearchTitle));
        presentAppStackModalViewController(screen, performed);
    });
    return segue;
}

std::shared_ptr<F2NewsSegue> F2NewsSegue::segueForNewsSearchNode() {
    return isPad() ? padSegueForNewsSearchNode() : phoneSegueForNewsSearchNodeWithParameters(nullptr);
}

std::shared_ptr<F2NewsSegue> F2NewsSegue::padSegueForNewsSearchNode() {
    auto segue = F2NewsSegue::segue();
    segue->setRequiresDefaultApp(true);
    segue->setPerform([](F2Segue& performed) {
        const auto app = newsAppOf(performed);
        // The node leads to viewControllerForNode, which recognises it by identity and turns
        // interactive search on, so the mode need not be set here.
        if (app && app->nseNode()) hardLandSegueToArticleListNode(performed, app->nseNode());
    });
    return segue;
}

std::shared_ptr<F2NewsSegue> F2NewsSegue::phoneSegueForNewsSearchNodeWithParameters(
    std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters) {
    auto segue = F2NewsSegue::segue();
    segue->setRequiresDefaultApp(true);
    segue->setPerform([parameters](F2Segue& performed) {
        const auto app = newsAppOf(performed);
        const auto stack = performed.appStack();
        if (!app || !stack) return;
        const auto userContext = performed.userContext();
        // The browse screens come from hooks that may be unset, so this code tests a hook before
        // calling it and has a way to go on without it.
        const auto& makers = F2NewsBrowseScreens::makers();
        std::shared_ptr<F2ViewController> screen;
        if (makers.phoneNodeScreen)
            screen = makers.phoneNodeScreen(userContext, app->taxonomy(), parameters ? parameters->searchParameters() : nullptr);
        // The fallback also covers a hook that is set but returns no screen.
        if (!screen) {
            // Without the browse tree the News Search entry is the interactive search list itself.
            auto search = searchScreen(*app, userContext, app->nseNode(), parameters);
            search->setInteractiveSearchMode(true);
            search->setTitle(kNewsSearchTitle);
            screen = search;
        }
        // The entry is set on the stack instead of being pushed on top of the screens already
        // there.
        stack->setViewController(screen, true);
    });
    return segue;
}

void F2NewsSegue::presentViewController(F2Segue& segue, const std::shared_ptr<F2ViewController>& screen, bool modal) {
    // Null is accepted, so callers can pass on the result of a screen maker without a test of
    // their own.
    if (!screen) return;
    if (modal) {
        presentAppStackModalViewController(screen, segue);
        return;
    }
    if (const auto stack = segue.appStack()) stack->pushViewController(screen, F2AppStackContextDetail, segue.animated());
}

void F2NewsSegue::presentAppStackModalViewController(const std::shared_ptr<F2ViewController>& screen, F2Segue& segue) {
    const auto stack = segue.appStack();
    if (!screen || !stack) return;
    // The stack presents the screen, the screen's navigation item holds the button, and the button
    // holds this closure. A strong reference to the stack could close that ring and keep them all
    // alive, so the closure holds it weakly, and Done does nothing once the stack is gone.
    std::weak_ptr<F2AppStackController> weakStack = stack;
    auto done = F2BarButtonItem::blueButtonWithTitleBlock("Done", [weakStack](platform::ui::BarButtonItem&) {
        if (auto presenting = weakStack.lock()) presenting->dismissModalViewController();
    });
    // The button is added before the screen is presented, so the sheet appears with a way to close
    // it. A screen without a navigation item is still presented, but without the button.
    if (auto item = screen->navigationItem()) F2NavigationItemAdditions::f2AddRightBarButtonItem(*item, done, 0);
    stack->presentModalViewController(screen, kModalStyleFormSheet);
}

// Lands on a node in one of three ways. With browse screens, the master is replaced by the path
// and the list goes to the detail. Without them, the pad takes the master back to its root and
// shows the list in the detail, while the phone shows the list as its one screen.
void F2NewsSegue::hardLandSegueToArticleListNode(F2Segue& segue, const std::shared_ptr<F2NewsNode>& node) {
    const auto app = newsAppOf(segue);
    const auto stack = segue.appStack();
    if (!app || !stack || !node) return;
    const auto userContext = segue.userContext();
    // Both the path and the list are made before the stack is touched, so the changes to it follow
    // one another directly.
    const auto browse = nodeViewControllersToListNode(node, app, userContext);
    auto detail = detailViewControllerForNode(node, app, userContext);
    if (browse.empty() && !isPad()) {
        // Without browse screens the phone's one stack holds the list alone (the path's root
        // screen would otherwise replace whatever the stack showed).
        if (detail) stack->setViewControllers({detail}, F2AppStackContextDetail, segue.animated());
        return;
    }
    // The master changes without animation; only the detail step after it follows the segue's
    // animated setting. If the node has no list screen, the master still moves to its place and
    // the detail stays as it was.
    if (!browse.empty())
        stack->setViewControllers({browse.begin(), browse.end()}, F2AppStackContextMaster, false);
    else
        stack->popToRootViewControllerAnimated(false, F2AppStackContextMaster);
    if (detail) stack->setOrPushDetailViewController(detail, segue.animated());
}

void F2NewsSegue::hardLandSegueToArticleListId(F2Segue& segue, const platform::Value& articleListId,
                                               const std::optional<std::string>& title) {
    const auto app = newsAppOf(segue);
    if (!app) return;
    // The WW category is matched first and goes straight to the app's own WW node, without a
    // search of the tree. If the app has no such node, the id is looked up like the others.
    if (articleListId == F2NewsArticleListId::F2ArticleListIdForTopCategory("WW") && app->wwNode()) {
        hardLandSegueToArticleListNode(segue, app->wwNode());
        return;
    }
    if (const auto taxonomy = app->taxonomy()) {
        if (auto node = taxonomy->articleListNodeWithId(articleListId)) {
            hardLandSegueToArticleListNode(segue, node);
            return;
        }
    }
    // An id with no node in the tree still opens, but as a soft landing with the caller's title: a
    // sheet on the pad and a push on the phone.
    segueToArticleListId(segue, articleListId, title, isPad());
}

void F2NewsSegue::segueToArticleListId(F2Segue& segue, const platform::Value& articleListId, const std::optional<std::string>& title,
                                       bool modal) {
    const auto app = newsAppOf(segue);
    if (!app) return;
    auto screen = viewControllerForHeadlineListId(F2NewsHeadlineListId::createWithArticleListId(articleListId), app, segue.userContext(),
                                                  nullptr);
    if (!screen) return;
    setTitleIfGiven(*screen, title);
    presentViewController(segue, screen, modal);
}

// Makes the browse screens that lead to a node, in order from the root, and marks the way in them.
// Take a path of root R, group G, list P with children and its child list C. R gets a screen; G is
// skipped; P is selected and expanded in R's screen; C is then selected there. The result is the
// one screen of R, and the caller makes C's own list.
std::vector<std::shared_ptr<F2ViewController>> F2NewsSegue::nodeViewControllersToListNode(const std::shared_ptr<F2NewsNode>& node,
                                                                                           const std::shared_ptr<F2NewsApp>& app,
                                                                                           const std::shared_ptr<F2UserContext>& userContext) {
    std::vector<std::shared_ptr<F2ViewController>> screens;
    const auto taxonomy = app ? app->taxonomy() : nullptr;
    const auto& makers = F2NewsBrowseScreens::makers();
    if (!taxonomy || !node || !makers.nodeScreen) return screens;
    const auto path = taxonomy->pathToNode(node);
    // A node outside the tree has no path. The empty result tells callers to show the list without
    // browse screens.
    if (!path) return screens;
    std::shared_ptr<F2ViewController> last;
    for (std::size_t i = 0; i < path->size(); ++i) {
        const auto& step = (*path)[i];
        // Groups get no screen and are not selected, so the step after a group is selected in the
        // last screen made before it.
        if (std::dynamic_pointer_cast<F2NewsNodeGroup>(step)) continue;
        // The selection is made in the previous screen before this step gets its own, because a
        // new screen then becomes the one that later steps are selected in.
        if (last && makers.selectNode) makers.selectNode(*last, step);
        // typeid compares the exact type. A class derived from F2NewsNodeArticleList does not
        // match and is treated as a browse level with a screen of its own, which a dynamic cast
        // would not allow.
        const bool exactlyArticleList = typeid(*step) == typeid(F2NewsNodeArticleList);
        // The last step is left out because it is the target: its screen belongs in the detail,
        // made by detailViewControllerForNode.
        if (i + 1 < path->size() && !exactlyArticleList) {
            if (auto screen = makers.nodeScreen(userContext, step)) {
                screens.push_back(screen);
                last = screen;
            }
        } else if (exactlyArticleList && !step->childNodes().empty() && last && makers.expandNode) {
            // A list with children opens in place, inside the screen that shows it, so that the
            // child selected in the next step is visible. It needs an earlier screen to expand in.
            makers.expandNode(*last, step);
        }
    }
    return screens;
}

std::shared_ptr<F2ViewController> F2NewsSegue::detailViewControllerForNode(const std::shared_ptr<F2NewsNode>& node,
                                                                           const std::shared_ptr<F2NewsApp>& app,
                                                                           const std::shared_ptr<F2UserContext>& userContext) {
    auto screen = viewControllerForNode(node, app, userContext);
    if (!screen || !node) return screen;
    auto parent = node->parentNode();
    // A group has no browse screen, so its title would name a place the user cannot go back to;
    // the group's own parent is used instead. One group level is skipped. A node without a parent
    // leaves the master title unset.
    if (parent && std::dynamic_pointer_cast<F2NewsNodeGroup>(parent)) parent = parent->parentNode();
    if (parent) screen->stackItem()->setMasterViewTitle(parent->title());
    return screen;
}

std::shared_ptr<F2ViewController> F2NewsSegue::viewControllerForNode(const std::shared_ptr<F2NewsNode>& node,
                                                                     const std::shared_ptr<F2NewsApp>& app,
                                                                     const std::shared_ptr<F2UserContext>& userContext) {
    if (!node || !app) return nullptr;
    // The search and myMobileNewsNode nodes are recognised by pointer, before the test for article
    // lists, because they need settings of their own. A copy of such a node would not match. The
    // node is known not to be null here, so an app that lacks one of these nodes cannot match by
    // accident.
    if (node == app->nseNode()) {
        auto screen = searchScreen(*app, userContext, node, nullptr);
        screen->setInteractiveSearchMode(true);
        return screen;
    }
    const auto myNews = app->myNewsModel();
    if (myNews && node == myNews->myMobileNewsNode()) {
        std::shared_ptr<F2ViewController> screen = F2NewsMyMobileNewsHeadlineListViewController::controllerWithUserContext(
            userContext, app->provider(), node, storyLoaderOf(*app), app->myMobileNewsNotifier());
        // The list is wrapped before it is returned, so the caller puts the container in the stack
        // on the pad and the bare list on the phone.
        return controllerWithUserContext(userContext, app->provider(), screen, kSidebarMostRead);
    }
    if (const auto list = std::dynamic_pointer_cast<F2NewsNodeArticleList>(node)) {
        auto screen = viewControllerForHeadlineListId(F2NewsHeadlineListId::createWithArticleListId(list->articleListId()), app,
                                                      userContext, node);
        const bool mostRead = F2NewsArticleListId::F2NewsArticleListIdIsMostRead(list->articleListId());
        // The most read list gets the missed headlines beside it, since the usual most read
        // sidebar would repeat what the main list shows.
        return controllerWithUserContext(userContext, app->provider(), screen, mostRead ? kSidebarMissed : kSidebarMostRead);
    }
    // A node that only leads to other nodes has no list, and null tells the landing code to leave
    // the detail alone.
    return nullptr;
}

// Turns a list id into its screen. The parser picks the block that fits the id, and that block
// fills the local screen variable. The list node goes to the screens as their place in the browse
// tree and may be null when the id was opened on its own.
std::shared_ptr<F2ViewController> F2NewsSegue::viewControllerForHeadlineListId(const std::shared_ptr<F2NewsHeadlineListId>& headlineListId,
                                                                               const std::shared_ptr<F2NewsApp>& app,
                                                                               const std::shared_ptr<F2UserContext>& userContext,
                                                                               const std::shared_ptr<F2NewsNode>& listNode) {
    if (!headlineListId || !app) return nullptr;
    const auto provider = app->provider();
    std::shared_ptr<F2ViewController> screen;
    // The blocks capture locals by reference, so they must run before this method returns. The
    // parser is called at the end, after the blocks are set, and a block added later must be set
    // before that call too.
    F2NewsHeadlineListIdParserBlockDelegate delegate;
    delegate.onNewsPageBlock = [&](const std::string& ticl, bool isCustomPage) {
        screen = F2NewsPageHeadlineListViewController::controllerWithUserContext(userContext, provider, ticl, isCustomPage, listNode,
                                                                                storyLoaderOf(*app), app->configuration());
    };
    delegate.onNewsSectionBlock = [&](const std::string& ticl, const std::string& contentType) {
        screen = F2NewsSectionHeadlineListViewController::controllerWithUserContext(userContext, provider,
                                                                                   F2NewsSectionParameters(ticl, contentType), listNode);
    };
    delegate.onCommandParametersBlock = [&](const std::shared_ptr<F2NewsCommandParameters>& parameters) {
        // Null parameters skip the Velotake test and go to the ordinary command list.
        if (parameters && parameters->isVelotake())
            screen = F2NewsVelotakeHeadlineListViewController::controllerWithUserContext(userContext, provider, listNode, parameters);
        else
            screen = F2NewsCommandHeadlineListViewController::controllerWithUserContext(userContext, provider, listNode, parameters);
    };
    delegate.onSearchHeadlineListParametersBlock = [&](const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters) {
        // A search the user saved opens with the saved search's parameters.
        const auto& saved = app->savedSearchManager();
        // A saved search replaces the search parameters inside the list parameters, and the rest
        // of that object stays. If there is no manager, no search parameters or no match, the
        // search opens just as it was parsed.
        if (saved && parameters && parameters->searchParameters())
            if (auto found = saved->savedSearchForParameters(*parameters->searchParameters()))
                parameters->setSearchParameters(found->searchParameters());
        screen = searchScreen(*app, userContext, listNode, parameters);
    };
    delegate.onMyMobileNewsBlock = [&] {
        screen = F2NewsMyMobileNewsHeadlineListViewController::controllerWithUserContext(userContext, provider, listNode,
                                                                                        storyLoaderOf(*app), app->myMobileNewsNotifier());
    };
    delegate.onMissedBlock = [&] { screen = F2NewsMissedHeadlineListViewController::controllerWithUserContext(userContext, provider, listNode); };
    delegate.onBookmarksBlock = [&] {
        screen = F2NewsBookmarkedHeadlineListViewController::controllerWithUserContext(userContext, provider, listNode);
    };
    delegate.onRecentlyReadBlock = [&] {
        screen = F2NewsRecentlyReadHeadlineListViewController::controllerWithUserContext(userContext, provider, listNode);
    };
    delegate.onMostReadBlock = [&](std::uint64_t timeRange) {
        screen = F2NewsMostReadHeadlineListViewController::controllerWithUserContext(userContext, provider, listNode,
                                                                                    static_cast<MostReadNewsTimeRange>(timeRange));
    };
    delegate.onErrorBlock = [&] {
        // The screen stays null here, so an unknown id opens nothing and leaves this line in the
        // log. The description is used while its temporary string is still alive, within the same
        // statement.
        KXLOG_WARN(KXConsoleCategory::NEWS, "Unrecognised headlineListId passed to segue : %s", headlineListId->description().c_str());
    };
    F2NewsHeadlineListIdParser().parse(*headlineListId, delegate);
    return screen;
}

std::shared_ptr<F2ViewController> F2NewsSegue::controllerWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                         const std::shared_ptr<F2NewsProvider>& provider,
                                                                         const std::shared_ptr<F2ViewController>& mainViewController,
                                                                         std::uint32_t sidebarType) {
    // A null screen passes straight through, so viewControllerForNode can wrap its result without
    // a test. The phone, and a sidebar type above kSidebarMissed, get the main screen back
    // unwrapped.
    if (!isPad() || !mainViewController || sidebarType > kSidebarMissed) return mainViewController;
    auto sidebar = sidebarType == kSidebarMostRead ? mostReadHeadlinesSidebarViewControllerWithNewsProvider(provider, userContext)
                                                   : missedHeadlinesSidebarViewControllerWithNewsProvider(provider, userContext);
    auto container = F2NewsSidebarContainerViewController::create(userContext, sidebar, mainViewController);
    // The container is created first and then told to show its sidebar, so callers receive it
    // ready to present.
    container->setShowSideBar(true);
    return container;
}

std::shared_ptr<F2NewsHeadlineSidebarViewController> F2NewsSegue::mostReadHeadlinesSidebarViewControllerWithNewsProvider(
    const std::shared_ptr<F2NewsProvider>& provider, const std::shared_ptr<F2UserContext>& userContext) {
    // The sidebar has a loader of its own over the shared provider, so its loading is separate
    // from that of the main list beside it.
    return std::make_shared<F2NewsHeadlineSidebarViewController>(std::make_shared<F2NewsMostReadHeadlineListLoader>(provider, 1),
                                                                 "MOST READ", userContext);
}

std::shared_ptr<F2NewsHeadlineSidebarViewController> F2NewsSegue::missedHeadlinesSidebarViewControllerWithNewsProvider(
    const std::shared_ptr<F2NewsProvider>& provider, const std::shared_ptr<F2UserContext>& userContext) {
    // Built like the most read sidebar but with the missed headlines loader, which takes no time
    // range. The two differ only in loader and heading, so the container can treat them alike.
    return std::make_shared<F2NewsHeadlineSidebarViewController>(std::make_shared<F2NewsMissedHeadlineListLoader>(provider), "MISSED",
                                                                 userContext);
}
