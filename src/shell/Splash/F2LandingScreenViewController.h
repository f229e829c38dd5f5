#pragma once

#include <memory>

#include "platform/ui/ViewController.h"

namespace platform::ui {
class Button;
class ImageView;
class View;
}  // namespace platform::ui
class F2LandingScreenViewControllerDelegate;

// The first-run screen: asks whether the user is a subscriber. The subscriber choice goes to the
// delegate (the root run level); the consumer choice opens the store page of the consumer
// application (an address of Deployment.plist, per device kind) and leaves the screen in place.
// Its views come from the framework bundle's layout "F2LandingScreenViewController". Main thread.
class F2LandingScreenViewController : public platform::ui::ViewController {
public:
    static constexpr const char* kLayoutName = "F2LandingScreenViewController";
    // Deployment.plist keys of the consumer application's store pages.
    static constexpr const char* kConsumerAppStoreURLPhoneKey = "ConsumerAppStoreURLPhone";
    static constexpr const char* kConsumerAppStoreURLPadKey = "ConsumerAppStoreURLPad";

    static std::shared_ptr<F2LandingScreenViewController> create(std::weak_ptr<F2LandingScreenViewControllerDelegate> delegate = {});
    F2LandingScreenViewController();
    ~F2LandingScreenViewController() override;

    std::shared_ptr<F2LandingScreenViewControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<F2LandingScreenViewControllerDelegate> delegate) { m_delegate = std::move(delegate); }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void willRotateToInterfaceOrientation(platform::ui::InterfaceOrientation orientation, double duration) override;
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;

    // Pad only: the container sits 152 points down in portrait, 20 in landscape.
    void adjustForRotationToOrientation(platform::ui::InterfaceOrientation orientation, bool animate, double duration);
    static void applyRoundedCorners(platform::ui::View& view);
    void setupAccessibilityLabels();
    void buttonSubscriberPressed();
    void buttonConsumerPressed();
    // The store address the consumer choice opens on this device kind (empty when not set).
    static std::string consumerAppStoreURL();

    std::shared_ptr<platform::ui::ImageView> icon1;
    std::shared_ptr<platform::ui::ImageView> icon2;
    std::shared_ptr<platform::ui::View> view1;
    std::shared_ptr<platform::ui::View> view2;
    std::shared_ptr<platform::ui::Button> button1;
    std::shared_ptr<platform::ui::Button> button2;
    std::shared_ptr<platform::ui::View> containerView;

private:
    std::weak_ptr<F2LandingScreenViewControllerDelegate> m_delegate;
};
