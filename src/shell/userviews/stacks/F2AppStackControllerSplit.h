#pragma once

#include <memory>

#include "platform/ui/NavigationControllerDelegate.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/navigation/F2NavigationControllerDelegate.h"
#include "src/shell/userviews/stacks/F2SplitViewControllerDelegate.h"

namespace platform::ui {
class BarButtonItem;
class NavigationController;
}  // namespace platform::ui

class F2AppStackModalContainer;
class F2NavigationController;
class F2SplitViewController;
class F2ViewController;

// The pad's app stack for apps that want a list beside their content: a master navigation (the
// platform's) and a detail navigation (the shell's) in a split view. The detail starts with a
// placeholder titled with the app's description, which the first screen pushed into it replaces.
// The stack decides for every shown screen whether the master place is hidden, keeps a "Master"
// button in the detail screen's navigation item while the master lies over the detail, saves per
// app the layouts the user chose, and shows app-stack modal screens over its whole view in modal
// containers that slide in step with the detail navigation. Main thread only.
class F2AppStackControllerSplit : public F2AppStackController,
                                  public platform::ui::NavigationControllerDelegate,
                                  public F2NavigationControllerDelegate,
                                  public F2SplitViewControllerDelegate {
public:
    static constexpr const char* kLayoutKey = "kF2SplitViewLayout";
    static constexpr const char* kLayoutPortraitKey = "kF2SplitViewLayoutPortrait";
    static constexpr const char* kLayoutLandscapeKey = "kF2SplitViewLayoutLandscape";
    static constexpr const char* kMasterButtonTitle = "Master";
    static constexpr const char* kDefaultMasterTitle = "Menu";
    static constexpr const char* kMissingTitleLog = "masterDetailBarButton title is not set, using default!";
    static constexpr double kMasterButtonWidth = 50;
    static constexpr double kFadeDuration = 0.15;
    // How long after replacing the detail screens the revealed master is concealed.
    static constexpr double kConcealDelay = 0.2;

    static std::shared_ptr<F2AppStackControllerSplit> create(const std::shared_ptr<F2App>& app,
                                                            const std::shared_ptr<F2UserContext>& userContext);
    F2AppStackControllerSplit(const std::shared_ptr<F2App>& app, const std::shared_ptr<F2UserContext>& userContext);
    ~F2AppStackControllerSplit() override;

    const std::shared_ptr<F2SplitViewController>& stackSplitViewController() const { return m_splitViewController; }
    const std::shared_ptr<platform::ui::NavigationController>& masterNavigationController() const {
        return m_masterNavController;
    }
    const std::shared_ptr<F2NavigationController>& detailNavigationController() const { return m_detailNavController; }
    const std::shared_ptr<F2ViewController>& rootDetailController() const { return m_rootDetailController; }
    const std::shared_ptr<platform::ui::BarButtonItem>& masterDetailBarButton() const { return m_masterDetailBarButton; }
    bool masterVisible() const { return m_masterVisible; }

    // Reads the saved layouts once the launch segue ran.
    void initializeAppStack() override;
    // None while the split view's master is hidden.
    std::shared_ptr<F2AppStackItem> masterStackItem() const override;
    void presentStackItems() override;
    void presentMasterStackItem(const std::shared_ptr<F2AppStackItem>& item, bool animated) override;
    void presentDetailStackItem(const std::shared_ptr<F2AppStackItem>& item, bool animated) override;
    void stackItemDidUpdate(F2AppStackItem& item) override;
    bool canPresentAppStackModalViewControllers() const override { return true; }
    bool shouldShowWidgetButton() const;
    // Whether the detail item is the item of a screen shown in a modal container.
    bool detailStackItemIsModal() const { return isModalItem(detailStackItem()); }

    // --- Screens: context 1 is the detail navigation, any other the master's.
    std::shared_ptr<platform::ui::ViewController> navigationControllerForContext(int context) const;
    using F2AppStackController::popToRootViewControllerAnimated;
    using F2AppStackController::popToViewController;
    using F2AppStackController::popViewControllerAnimated;
    using F2AppStackController::presentModalViewController;
    using F2AppStackController::pushViewController;
    using F2AppStackController::setViewController;
    using F2AppStackController::setViewControllers;
    void pushViewController(const std::shared_ptr<platform::ui::ViewController>& controller, int context,
                            bool animated) override;
    void setViewControllers(const ViewControllers& controllers, int context, bool animated) override;
    void setViewController(const std::shared_ptr<platform::ui::ViewController>& controller, int context,
                           bool animated) override;
    void setOrPushDetailViewController(const std::shared_ptr<platform::ui::ViewController>& controller,
                                       bool animated) override;
    // Empty while the placeholder is on top.
    ViewControllers viewControllersForContext(int context) const override;
    void popToRootViewControllerAnimated(bool animated, int context) override;
    void popViewControllerAnimated(bool animated, int context) override;
    void popToViewController(const std::shared_ptr<platform::ui::ViewController>& controller, int context,
                             bool animated) override;
    void refreshVisibleViewControllers() override;

    // --- The master place and its button.
    bool shouldHideMasterForStackItem(const std::shared_ptr<F2AppStackItem>& item) const;
    void updateMasterDetailButton();
    void setMasterDetailButtonVisible(bool visible, bool animated);
    void toggleMasterView(const std::shared_ptr<platform::Object>& sender);

    // --- Layouts kept in the app's key-value context.
    void saveSplitViewLayout();
    void retrieveLayoutForSplitView();

    // --- Segues and modal screens.
    void performSegue(const std::shared_ptr<F2Segue>& segue, bool animated) override;
    void presentModalViewController(const std::shared_ptr<platform::ui::ViewController>& controller, int style,
                                    bool navigationController, int animation) override;
    void presentModalViewController(const std::shared_ptr<platform::ui::ViewController>& controller, int style,
                                    bool navigationController, int animation, platform::ui::Size size) override;
    void presentModalViewController(const std::shared_ptr<platform::ui::ViewController>& controller, int style,
                                    bool navigationController, int animation, platform::ui::Size landscapeSize,
                                    platform::ui::Size portraitSize) override;
    void dismissModalViewControllerWithAnimation(int animation) override;

    // --- Delegate roles.
    void willShowViewController(platform::ui::NavigationController& navigation, platform::ui::ViewController& controller,
                                bool animated) override;
    void didShowViewController(platform::ui::NavigationController& navigation, platform::ui::ViewController& controller,
                               bool animated) override;
    void navigationControllerWillShow(F2NavigationController& navigation,
                                      const std::shared_ptr<platform::ui::ViewController>& controller,
                                      bool animated) override;
    void navigationControllerDidShow(F2NavigationController& navigation,
                                     const std::shared_ptr<platform::ui::ViewController>& controller,
                                     bool animated) override;
    std::optional<double> navigationControllerWidth(F2NavigationController& navigation,
                                                    const std::shared_ptr<platform::ui::ViewController>& controller) override;
    void navigationControllerShowing(F2NavigationController& navigation,
                                     const std::shared_ptr<platform::ui::ViewController>& controller,
                                     double progress) override;
    void splitViewControllerWillLayout(F2SplitViewController& controller, int layout, bool animated) override;

    // --- The platform's.
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    bool shouldAutorotate() const override;
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;

private:
    std::shared_ptr<F2AppStackControllerSplit> self();
    // The modal container a stack item holds, if any.
    static std::shared_ptr<F2AppStackModalContainer> modalContainerOf(const std::shared_ptr<F2AppStackItem>& item);
    // The item of the screen in the item's modal container, else the item.
    static std::shared_ptr<F2AppStackItem> shownItem(const std::shared_ptr<F2AppStackItem>& item);
    static bool isModalItem(const std::shared_ptr<F2AppStackItem>& item);
    void layoutToolbar(bool animated);
    bool masterButtonShouldShow() const;
    // Makes the container a child laid over the whole stack view, hidden in its starting place.
    void adoptContainer(const std::shared_ptr<F2AppStackModalContainer>& container);
    void discardContainer(const std::shared_ptr<F2AppStackModalContainer>& container);

    std::shared_ptr<F2SplitViewController> m_splitViewController;
    std::shared_ptr<platform::ui::NavigationController> m_masterNavController;
    std::shared_ptr<F2NavigationController> m_detailNavController;
    std::shared_ptr<F2ViewController> m_rootDetailController;
    std::shared_ptr<platform::ui::BarButtonItem> m_masterDetailBarButton;
    bool m_masterVisible = false;
};
