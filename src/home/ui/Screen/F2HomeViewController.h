#pragma once

#include <memory>
#include <string>

#include "platform/ui/Screen.h"
#include "src/home/ui/Configuration/F2WidgetConfigurationObserver.h"
#include "src/shell/F2ViewController/F2ViewController.h"

namespace platform::ui {
class BarButtonItem;
class ImageView;
}  // namespace platform::ui
class F2BannerRelocator;
class F2BannerViewController;
class F2Segue;
class F2WidgetData;
class F2WidgetListViewController;

// The root screen of the pad's home app: the column of widgets and, when switched on, the banner
// across the top (portrait, 140 points) or down the right side (landscape, 256 points), with a
// "Customize" button that opens the customisation popover. Follows the user's widget
// configuration. Main thread only.
class F2HomeViewController : public F2ViewController, public F2WidgetConfigurationObserver {
public:
    static constexpr double kBannerHeight = 140;
    static constexpr double kBannerWidth = 256;
    static constexpr double kListWidthBesideBanner = 768;
    // The hints' context of the screen once in view: a new user's, or anyone else's.
    static constexpr const char* kNewUserHintContext = "Home/New";
    static constexpr const char* kExistingUserHintContext = "Home/Existing";

    // Pushes a home screen on an empty stack, pops to it on the current stack.
    static std::shared_ptr<F2Segue> launchSegue();
    static std::shared_ptr<F2HomeViewController> initWithUserContext(const std::shared_ptr<F2UserContext>& userContext);
    explicit F2HomeViewController(const std::shared_ptr<F2UserContext>& userContext);
    ~F2HomeViewController() override;

    // The widget data of the default banner: the user's inbox as a message list.
    static std::shared_ptr<F2WidgetData> defaultBannerWidgetData();

    const std::shared_ptr<F2WidgetListViewController>& widgetListViewController() const { return m_widgetListViewController; }
    const std::shared_ptr<F2BannerViewController>& bannerViewController() const { return m_bannerViewController; }
    const std::shared_ptr<platform::ui::BarButtonItem>& customizeButton() const { return m_customizeButton; }
    const std::string& customizeButtonPopoverContext() const { return _customizeButtonPopoverContext; }
    const std::shared_ptr<F2BannerRelocator>& bannerRelocator() const { return _bannerRelocator; }
    bool bannerEnabled() const;
    void setBannerEnabled(bool enabled);

    void layoutForInterfaceOrientation(platform::ui::InterfaceOrientation orientation, bool animated);
    void prepareLayoutForAnimationToInterfaceOrientation(platform::ui::InterfaceOrientation orientation);
    void layoutViewsWithoutAffectingAnimations();
    void customizePressed();

    void didChangeBannerWidget(F2WidgetConfiguration& configuration, const Widget& banner) override;
    void refresh(bool force) override;
    bool overridesRefresh() const override { return true; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidUnload() override;
    void willAnimateRotationToInterfaceOrientation(platform::ui::InterfaceOrientation orientation, double duration) override;

private:
    void setUp();

    std::shared_ptr<platform::ui::ImageView> m_bannerViewTmp;
    std::shared_ptr<F2BannerViewController> m_bannerViewController;
    std::shared_ptr<F2WidgetConfiguration> m_widgetConfiguration;
    std::shared_ptr<F2WidgetListViewController> m_widgetListViewController;
    std::shared_ptr<platform::ui::BarButtonItem> m_customizeButton;
    std::string _customizeButtonPopoverContext;
    std::shared_ptr<F2BannerRelocator> _bannerRelocator;
};
