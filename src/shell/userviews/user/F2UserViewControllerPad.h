#pragma once

#include <memory>

#include "src/shell/userviews/user/F2UserViewController.h"

namespace platform::ui {
class GestureRecognizer;
}

class F2UserSwipeGestureRecognizer;

// The pad's user view: the launcher laid over the app with the toolbar below it, apps swapped
// with a three-dimensional fall and rise, split screens' master columns dragged in from the left
// edge, toasts in the status capsule of the toolbar. Starts in the app that ran last, else in
// Home (News after a crash in Home). Main thread only.
class F2UserViewControllerPad : public F2UserViewController {
public:
    static constexpr double kMenuDuration = 0.2;
    static constexpr double kItemsDuration = 0.25;
    static constexpr double kSwapItemsDuration = 0.7;
    static constexpr double kBarsDuration = 0.3;

    explicit F2UserViewControllerPad(const std::shared_ptr<F2UserContext>& userContext);

    bool animatingToApp() const { return m_animatingToApp; }
    const std::shared_ptr<F2UserSwipeGestureRecognizer>& swipeRecognizer() const { return m_swipeRecognizer; }

    void viewDidLoad() override;
    void setCurrentAppStack(const std::shared_ptr<F2AppStackController>& stack, bool animated) override;
    void showMenuAnimated(bool animated) override;
    void dismissMenuAnimated(bool animated) override;
    void toolbarPressedHomeButton(F2Toolbar& toolbar) override;
    bool respondsToLaunchViewWantsToDismiss() const override { return true; }
    void launchViewWantsToDismiss() override;
    // The action of the edge-drag recogniser.
    void gestureDidChange(platform::ui::GestureRecognizer& recognizer);

protected:
    void launchAppStack(const std::shared_ptr<F2AppStackController>& stack, bool fromMenuAnimated) override;
    void displayMasterAppStackItem(const std::shared_ptr<F2AppStackItem>& master,
                                   const std::shared_ptr<F2AppStackItem>& detail, bool animated) override;
    void setToolbarHidden(bool toolbarHidden, bool menuButtonHidden, bool statusBarHidden, bool toastAreaHidden,
                          bool animated) override;
    bool showsAddWidgetButton() const override { return true; }

private:
    void chooseFirstApp();
    void setAppContentsHiddenFromAccessibility(bool hidden);

    bool m_animatingToApp = false;
    std::shared_ptr<F2UserSwipeGestureRecognizer> m_swipeRecognizer;
};
