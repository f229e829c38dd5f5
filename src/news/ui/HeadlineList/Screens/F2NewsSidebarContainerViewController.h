#pragma once

#include <memory>

#include "src/news/ui/HeadlineList/F2NewsNodeViewControllerProtocol.h"
#include "src/shell/F2ViewController/F2ViewController.h"

class F2App;
class F2NewsHeadlineSidebarViewController;
class F2ViewControllerPropertiesMirror;

// On the tablet, a list screen with the 185-point sidebar at its right edge. To the app stack it is
// the list screen: it mirrors its title, settings app, stack item and navigation items, passes on
// refresh and the master view's appearance, and answers its node.
class F2NewsSidebarContainerViewController : public F2ViewController, public F2NewsNodeViewControllerProtocol {
public:
    static constexpr double kSidebarWidth = 185;

    // `main` must adopt F2NewsNodeViewControllerProtocol. Mirroring starts at once.
    static std::shared_ptr<F2NewsSidebarContainerViewController> create(
        const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsHeadlineSidebarViewController> sidebar,
        std::shared_ptr<F2ViewController> main);
    F2NewsSidebarContainerViewController(const std::shared_ptr<F2UserContext>& userContext,
                                         std::shared_ptr<F2NewsHeadlineSidebarViewController> sidebar,
                                         std::shared_ptr<F2ViewController> main);
    ~F2NewsSidebarContainerViewController() override;

    bool showSideBar() const { return m_showSideBar; }
    void setShowSideBar(bool show) { m_showSideBar = show; }
    const std::shared_ptr<F2NewsHeadlineSidebarViewController>& sidebarViewController() const { return m_sidebar; }
    const std::shared_ptr<F2ViewController>& mainViewController() const { return m_main; }
    const std::shared_ptr<F2ViewControllerPropertiesMirror>& viewControllerPropertiesMirror() const { return m_mirror; }
    // The user's News app, held weakly: the app owns the stack that holds this screen.
    std::shared_ptr<F2App> newsApp() const { return m_newsApp.lock(); }

    std::shared_ptr<F2NewsNode> node() const override;
    void loadView() override;
    void refresh(bool force) override;
    bool overridesRefresh() const override { return true; }
    void masterViewWillAppear(bool animated) override;

private:
    std::shared_ptr<F2NewsHeadlineSidebarViewController> m_sidebar;
    std::shared_ptr<F2ViewController> m_main;
    std::shared_ptr<F2ViewControllerPropertiesMirror> m_mirror;
    std::weak_ptr<F2App> m_newsApp;
    bool m_showSideBar = false;
};
