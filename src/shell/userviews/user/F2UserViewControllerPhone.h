#pragma once

#include <memory>

#include "src/shell/userviews/user/F2UserViewController.h"

class F2ToastArea;
class F2ToastPresenter;

// The phone's user view: one app full screen above the status strip and the toolbar, the
// launcher sliding up over it from the bottom edge, toasts in a transparent area over the app.
// Starts in the app that ran last, or after a first start or a crash in the news app with the
// user's news screen and the menu half a second later. Main thread only.
class F2UserViewControllerPhone : public F2UserViewController {
public:
    static constexpr double kMenuDuration = 0.25;
    static constexpr double kBarsDuration = 0.3;
    static constexpr double kFirstMenuDelay = 0.5;
    static constexpr double kToastAreaWidth = 320;
    // How far below the toolbar's top a hidden status strip goes.
    static constexpr double kHiddenStatusBarDrop = 5;

    explicit F2UserViewControllerPhone(const std::shared_ptr<F2UserContext>& userContext);

    const std::shared_ptr<F2ToastArea>& toastArea() const { return m_toastArea; }

    void viewDidLoad() override;
    void showMenuAnimated(bool animated) override;
    void dismissMenuAnimated(bool animated) override;
    bool shouldAutorotate() const override;

protected:
    void launchAppStack(const std::shared_ptr<F2AppStackController>& stack, bool fromMenuAnimated) override;
    void displayMasterAppStackItem(const std::shared_ptr<F2AppStackItem>& master,
                                   const std::shared_ptr<F2AppStackItem>& detail, bool animated) override;
    void setToolbarHidden(bool toolbarHidden, bool menuButtonHidden, bool statusBarHidden, bool toastAreaHidden,
                          bool animated) override;

private:
    void chooseFirstApp();
    // The first start's menu is still to come: a person who opens the menu or an app before it
    // comes has made the choice it offers, and it does not come over what they opened.
    bool m_firstMenuPending = false;
    void setAppViewHeight(double height);

    std::shared_ptr<F2ToastArea> m_toastArea;
    std::shared_ptr<F2ToastPresenter> m_toastPresenter;
};
