#pragma once

#include <memory>
#include <string>
#include <vector>

class F2NewsAppAccess;
class F2NewsCommandParameters;
class F2NewsNode;
class F2UserContext;
class F2NewsHeadlineList;
class F2NewsSearchHeadlineListParameters;
class F2Segue;
struct F2NewsSectionParameters;
namespace platform::ui {
class ViewController;
}

// The news app's segues, which the headline lists perform through their screen: the story pager
// over a list, a news section, a search list, a command list. The news app fills the slot when it
// starts (process-wide, main thread); until then every segue is none, and a list's tap or
// see-more header opens nothing.
class F2NewsSegues {
public:
    virtual ~F2NewsSegues() = default;
    // The story pager on `suid`, paging through `headlineList`.
    virtual std::shared_ptr<F2Segue> storySegue(const std::string& suid, std::shared_ptr<F2NewsHeadlineList> headlineList,
                                                bool modal) = 0;
    virtual std::shared_ptr<F2Segue> segueForNewsSectionParameters(const F2NewsSectionParameters& parameters,
                                                                   const std::string& fallbackTitle, bool modal) = 0;
    virtual std::shared_ptr<F2Segue> modalSegueForSearchHeadlineListParameters(
        std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters, const std::string& title) = 0;
    virtual std::shared_ptr<F2Segue> segueForCommandParameters(std::shared_ptr<F2NewsCommandParameters> parameters,
                                                               const std::string& title) = 0;

    // The browse tree's: the screen a node opens (none: the tree pushes a deeper tree screen when
    // the node has children), and the stack of tree screens down to a list node (empty: the
    // tablet's master side shows the whole tree). Unfilled: none and empty.
    virtual std::shared_ptr<platform::ui::ViewController> detailViewControllerForNode(
        const std::shared_ptr<F2NewsNode>& node, const std::shared_ptr<F2NewsAppAccess>& newsApp,
        const std::shared_ptr<F2UserContext>& userContext) {
        (void)node, (void)newsApp, (void)userContext;
        return nullptr;
    }
    virtual std::vector<std::shared_ptr<platform::ui::ViewController>> nodeViewControllersToListNode(
        const std::shared_ptr<F2NewsNode>& node, const std::shared_ptr<F2NewsAppAccess>& newsApp,
        const std::shared_ptr<F2UserContext>& userContext) {
        (void)node, (void)newsApp, (void)userContext;
        return {};
    }

    // The news search list in interactive mode (with "Done"), modal: the tablet's Refine. An empty
    // title leaves the screen its default one ("News Search").
    virtual std::shared_ptr<F2Segue> segueForSearchHeadlineListParameters(std::shared_ptr<F2NewsSearchHeadlineListParameters> parameters,
                                                                          const std::string& title, bool interactiveMode) {
        (void)parameters, (void)title, (void)interactiveMode;
        return nullptr;
    }
    // Lands the news app on its De Ruzaru Ruzi list (the section selector's "View De Ruzaru Ruzi").
    virtual std::shared_ptr<F2Segue> myMobileNewsSegue() { return nullptr; }

    static void setShared(std::shared_ptr<F2NewsSegues> segues);
    // None while the slot is unfilled.
    static std::shared_ptr<F2NewsSegues> shared();
};
