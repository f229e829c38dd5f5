#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "platform/ui/ViewController.h"

namespace platform::ui {
class BarButtonItem;
}
class F2CustomerSupportView;
class F2LoginCustSupportViewController;

// Told each time the login's support screen has left the display.
class F2LoginCustSupportViewControllerDelegate {
public:
    virtual ~F2LoginCustSupportViewControllerDelegate() = default;
    virtual void customerSupportControllerDidDismiss(F2LoginCustSupportViewController& controller) { (void)controller; }
};

// "Assistance" before anyone has signed in: the support grid without a user context, with the
// column count it is given (0: automatic), and a "Close" button when it is presented.
class F2LoginCustSupportViewController : public platform::ui::ViewController {
public:
    static constexpr const char* kContactsPList = "SupportContacts-iPad";

    static std::shared_ptr<F2LoginCustSupportViewController> init();
    static std::shared_ptr<F2LoginCustSupportViewController> initWithSetColumns(std::size_t columns);
    F2LoginCustSupportViewController();
    ~F2LoginCustSupportViewController() override;

    std::size_t columns() const { return columns_; }
    void setColumns(std::size_t columns) { columns_ = columns; }
    bool showDismissButton() const { return showDismissButton_; }
    void setShowDismissButton(bool show);
    std::shared_ptr<F2LoginCustSupportViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<F2LoginCustSupportViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }
    // A delegate that exists only for this screen (a presenter's adapter) is kept by it.
    void setOwnedDelegate(std::shared_ptr<F2LoginCustSupportViewControllerDelegate> delegate) {
        ownedDelegate_ = delegate;
        delegate_ = delegate;
    }
    // Presents the screen in a navigation controller with "Close" over whatever the application
    // shows; `onDismiss` runs once, when it has gone. False (and nothing runs) without a window.
    static bool presentOverApplication(std::function<void()> onDismiss);
    const std::shared_ptr<platform::ui::BarButtonItem>& dismissButton() const { return dismissButton_; }
    const std::shared_ptr<F2CustomerSupportView>& supportView() const { return supportView_; }

    void viewDidLoad() override;
    void viewDidUnload() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    void willRotateToInterfaceOrientation(platform::ui::InterfaceOrientation orientation, double duration) override;
    void didRotateFromInterfaceOrientation(platform::ui::InterfaceOrientation fromOrientation) override;

private:
    void setUp();

    std::shared_ptr<F2CustomerSupportView> supportView_;
    std::size_t columns_ = 0;
    bool showDismissButton_ = false;
    std::weak_ptr<F2LoginCustSupportViewControllerDelegate> delegate_;
    std::shared_ptr<F2LoginCustSupportViewControllerDelegate> ownedDelegate_;
    std::shared_ptr<platform::ui::BarButtonItem> dismissButton_;
};
