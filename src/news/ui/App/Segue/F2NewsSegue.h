#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "src/shell/F2Segue/F2Segue.h"

class F2NewsApp;
class F2NewsCommandParameters;
class F2NewsHeadlineListId;
class F2NewsHeadlineSidebarViewController;
class F2NewsNode;
class F2NewsProvider;
class F2NewsSearchHeadlineListParameters;
class F2UserContext;
class F2ViewController;
struct F2NewsSectionParameters;

// The segues of the News app: the one way the news parser, news URLs, widgets, search screens and
// other features open a news screen. Each returns a configured segue whose perform block builds
// the screen when it runs (finding the News app, user context and stack through the performing
// segue) and puts it on the stack; further class operations build the screens themselves. A soft
// landing presents the screen as a modal panel with "Done" on the pad and pushes it on the phone;
// a hard landing puts the browse path to the list on the News app's own stack. Main thread.
class F2NewsSegue : public F2Segue {
public:
    // Sidebar kinds of the tablet's container.
    static constexpr std::uint32_t kSidebarMostRead = 0;
    static constexpr std::uint32_t kSidebarMissed = 1;
    static constexpr std::uint32_t kSidebarNone = 2;
    static constexpr const char* kNewsSearchTitle = "News Search";

    F2NewsSegue();

    // The News app of the performing segue's user context, or none.
    std::shared_ptr<F2NewsApp> newsApp() const;
    static std::shared_ptr<F2NewsApp> newsAppOf(const F2Segue& segue);

    // --- Segues.
    static std::shared_ptr<F2NewsSegue> segue();
    static std::shared_ptr<F2NewsSegue> segueForNews();
    static std::shared_ptr<F2NewsSegue> launchSegue();
    static std::shared_ptr<F2NewsSegue> myMobileNews();
    static std::shared_ptr<F2NewsSegue> articleListIdWithTitle(platform::Value articleListId, std::optional<std::string> title);
    static std::shared_ptr<F2NewsSegue> articleListIdWithTitleModal(platform::Value articleListId, std::optional<std::string> title,
                                                                   bool modal);
    static std::shared_ptr<F2NewsSegue> articleListIdWithTitleHardLand(platform::Value articleListId,
                                                                      std::optional<std::string> title, bool hardLand);
    static std::shared_ptr<F2NewsSegue> segueForHeadlineListId(std::shared_ptr<F2NewsHeadlineListId> headlineListId,
                                                              std::optional<std::string> title, bool hardLand);
    static std::shared_ptr<F2NewsSegue> segueForCommandParameters(std::shared_ptr<F2NewsCommandParameters> parameters,
                                                                 std::optional<std::string> title);
    static std::shared_ptr<F2NewsSegue> segueForNewsSectionParameters(const F2NewsSectionParameters& parameters,
                                                                     const std::string& fallbackTitle, bool modal);
    static std::shared_ptr<F2NewsSegue> newsForMonitor(const std::string& monitorCode, const std::string& title);
    static std::shared_ptr<F2NewsSegue> segueForSearchHeadlineListParameters(
        std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters, std::optional<std::string> title, bool interactiveMode);
    static std::shared_ptr<F2NewsSegue> segueForSearchHeadlineListParameters(
        std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters, std::optional<std::string> title);
    static std::shared_ptr<F2NewsSegue> segueForInteractiveSearchWithParameters(
        std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters, std::optional<std::string> title);
    static std::shared_ptr<F2NewsSegue> modalSegueForSearchHeadlineListParameters(
        std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters, std::optional<std::string> title);
    static std::shared_ptr<F2NewsSegue> segueForNewsSearchNode();
    static std::shared_ptr<F2NewsSegue> padSegueForNewsSearchNode();
    static std::shared_ptr<F2NewsSegue> phoneSegueForNewsSearchNodeWithParameters(
        std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters);

    // --- Presenting.
    // Modal: `presentAppStackModalViewController`; else pushed on the detail side, animated as the
    // segue is.
    static void presentViewController(F2Segue& segue, const std::shared_ptr<F2ViewController>& screen, bool modal);
    // A "Done" button at the right of the screen's bar closes the panel.
    static void presentAppStackModalViewController(const std::shared_ptr<F2ViewController>& screen, F2Segue& segue);
    static void hardLandSegueToArticleListNode(F2Segue& segue, const std::shared_ptr<F2NewsNode>& node);
    static void hardLandSegueToArticleListId(F2Segue& segue, const platform::Value& articleListId,
                                             const std::optional<std::string>& title);
    static void segueToArticleListId(F2Segue& segue, const platform::Value& articleListId, const std::optional<std::string>& title,
                                     bool modal);

    // --- Screens.
    static std::vector<std::shared_ptr<F2ViewController>> nodeViewControllersToListNode(
        const std::shared_ptr<F2NewsNode>& node, const std::shared_ptr<F2NewsApp>& app, const std::shared_ptr<F2UserContext>& userContext);
    static std::shared_ptr<F2ViewController> detailViewControllerForNode(const std::shared_ptr<F2NewsNode>& node,
                                                                         const std::shared_ptr<F2NewsApp>& app,
                                                                         const std::shared_ptr<F2UserContext>& userContext);
    static std::shared_ptr<F2ViewController> viewControllerForNode(const std::shared_ptr<F2NewsNode>& node,
                                                                   const std::shared_ptr<F2NewsApp>& app,
                                                                   const std::shared_ptr<F2UserContext>& userContext);
    // None (with a warning) for an id the headline-list-id parser does not recognise.
    static std::shared_ptr<F2ViewController> viewControllerForHeadlineListId(const std::shared_ptr<F2NewsHeadlineListId>& headlineListId,
                                                                             const std::shared_ptr<F2NewsApp>& app,
                                                                             const std::shared_ptr<F2UserContext>& userContext,
                                                                             const std::shared_ptr<F2NewsNode>& listNode);
    // On the pad, kinds 0 and 1 put the screen beside the most-read or missed sidebar.
    static std::shared_ptr<F2ViewController> controllerWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                       const std::shared_ptr<F2NewsProvider>& provider,
                                                                       const std::shared_ptr<F2ViewController>& mainViewController,
                                                                       std::uint32_t sidebarType);
    static std::shared_ptr<F2NewsHeadlineSidebarViewController> mostReadHeadlinesSidebarViewControllerWithNewsProvider(
        const std::shared_ptr<F2NewsProvider>& provider, const std::shared_ptr<F2UserContext>& userContext);
    static std::shared_ptr<F2NewsHeadlineSidebarViewController> missedHeadlinesSidebarViewControllerWithNewsProvider(
        const std::shared_ptr<F2NewsProvider>& provider, const std::shared_ptr<F2UserContext>& userContext);

    static bool isPad();
};
