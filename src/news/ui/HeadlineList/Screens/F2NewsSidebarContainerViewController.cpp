/*
 * Puts a list screen and a sidebar side by side in one view and stands in for the list towards the
 * code around it. `create` builds the container and then its mirror, `loadView` places the two
 * children, and `refresh`, `masterViewWillAppear` and `node` go on to the main screen. The main
 * screen may be null; these calls then do nothing for it or answer null. The sidebar gets a place
 * only if the show flag is already on when `loadView` runs.
 */
#include "src/news/ui/HeadlineList/Screens/F2NewsSidebarContainerViewController.h"

#include "src/news/ui/HeadlineList/Screens/F2NewsHeadlineSidebarViewController.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/User/F2UserContext.h"
#include "src/uihelpers/PropertyMirror/F2ViewControllerPropertiesMirror.h"

using namespace platform::ui;

std::shared_ptr<F2NewsSidebarContainerViewController> F2NewsSidebarContainerViewController::create(
    const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsHeadlineSidebarViewController> sidebar,
    std::shared_ptr<F2ViewController> main) {
    auto container = std::make_shared<F2NewsSidebarContainerViewController>(userContext, std::move(sidebar), std::move(main));
    if (container->m_main) {
        // The mirror takes a shared pointer to the container, which exists only after
        // construction, so it is made here and not in the constructor. Its flags are set before
        // `start`.
        container->m_mirror = F2ViewControllerPropertiesMirror::mirrorPropertiesOfViewController(container->m_main, container);
        container->m_mirror->mirrorTitle = true;
        container->m_mirror->mirrorSettingsAppName = true;
        container->m_mirror->mirrorStackItem = true;
        container->m_mirror->mirrorNavigationItems = true;
        container->m_mirror->start();
    }
    return container;
}

F2NewsSidebarContainerViewController::F2NewsSidebarContainerViewController(
    const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsHeadlineSidebarViewController> sidebar,
    std::shared_ptr<F2ViewController> main)
    : F2ViewController(userContext), m_sidebar(std::move(sidebar)), m_main(std::move(main)) {
    // A null context leaves the weak pointer empty, and `newsApp()` then answers null.
    if (userContext) m_newsApp = userContext->appWithName(kF2AppNameNews);
}

F2NewsSidebarContainerViewController::~F2NewsSidebarContainerViewController() {
    if (m_mirror) m_mirror->stop();
}

std::shared_ptr<F2NewsNode> F2NewsSidebarContainerViewController::node() const {
    // The cast gives null both for a null main screen and for one that does not adopt the
    // protocol, so `node()` is null in either case.
    auto node = dynamic_cast<const F2NewsNodeViewControllerProtocol*>(m_main.get());
    return node ? node->node() : nullptr;
}

void F2NewsSidebarContainerViewController::loadView() {
    F2ViewController::loadView();
    auto root = view();
    const Size size = root->bounds().size;
    // Stays 0 without a sidebar, which gives the list the full width. In a view 1024 points wide
    // the sidebar starts at 839 and the list is 839 wide.
    double sidebarWidth = 0;
    if (m_showSideBar && m_sidebar) {
        addChildViewController(m_sidebar);
        auto sidebarView = m_sidebar->view();
        sidebarView->setFrame({size.width - kSidebarWidth, 0, kSidebarWidth, size.height});
        sidebarView->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleHeight);
        root->addSubview(sidebarView);
        m_sidebar->didMoveToParentViewController(sharedAs<ViewController>());
        sidebarWidth = sidebarView->frame().size.width;
    }
    if (m_main) {
        addChildViewController(m_main);
        auto mainView = m_main->view();
        mainView->setFrame({0, 0, size.width - sidebarWidth, size.height});
        mainView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
        root->addSubview(mainView);
        m_main->didMoveToParentViewController(sharedAs<ViewController>());
    }
}

void F2NewsSidebarContainerViewController::refresh(bool force) {
    if (m_main) m_main->refresh(force);
}

void F2NewsSidebarContainerViewController::masterViewWillAppear(bool animated) {
    if (m_main) m_main->masterViewWillAppear(animated);
}
