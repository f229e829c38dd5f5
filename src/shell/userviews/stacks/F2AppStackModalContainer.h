#pragma once

#include <functional>
#include <memory>

#include "platform/ui/Geometry.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {
class ImageView;
class View;
}  // namespace platform::ui

class F2NavigationController;
class F2PopoverGradientView;

// Panel sizes (the style) of an app-stack modal screen.
inline constexpr int F2AppStackModalStyleFullHeight = 0;  // 768 wide, as high as the view
inline constexpr int F2AppStackModalStyleFormSheet = 1;   // 540 × 610
inline constexpr int F2AppStackModalStylePageSheet = 3;   // 960 × 660 landscape, 704 × 896 portrait, centred
inline constexpr int F2AppStackModalStyleCustomSize = 4;  // the custom size of the orientation, centred

// Where the panel comes from and goes to.
inline constexpr int F2AppStackModalAnimationNone = 0;
inline constexpr int F2AppStackModalAnimationBottom = 1;
inline constexpr int F2AppStackModalAnimationTop = 2;
inline constexpr int F2AppStackModalAnimationLeft = 3;
inline constexpr int F2AppStackModalAnimationRight = 4;

// The container in which the pad's split app stack shows a screen modally over its whole view: a
// dimming cover, and over it a rounded, shadowed panel sized by its style, holding the screen
// (wrapped on request in the shell's navigation controller with a popover-coloured bar). The
// panel slides in from and out to an edge, can follow an interactive progress, and takes its size
// for each orientation. Main thread only.
class F2AppStackModalContainer : public platform::ui::ViewController {
public:
    static constexpr double kAnimationDuration = 0.35;
    static constexpr double kOffscreenGap = 10;
    static constexpr double kCoverAlpha = 0.4;
    static constexpr double kCornerRadius = 6;
    static constexpr double kShadowRadius = 12;
    static constexpr double kNavigationBarHeight = 44;
    static constexpr const char* kBorderImageName = "popoverborder.png";

    static std::shared_ptr<F2AppStackModalContainer> containModalViewController(
        const std::shared_ptr<platform::ui::ViewController>& controller, int style, bool navigationController);
    F2AppStackModalContainer(const std::shared_ptr<platform::ui::ViewController>& controller, int style,
                             bool navigationController);
    ~F2AppStackModalContainer() override;

    const std::shared_ptr<platform::ui::ViewController>& viewController() const { return m_viewController; }
    int style() const { return m_style; }
    // The panel and the cover (made with the view).
    const std::shared_ptr<platform::ui::View>& containerView() const { return m_containerView; }
    const std::shared_ptr<platform::ui::View>& coverView() const { return m_coverView; }
    // The wrapper navigation, null when the screen is not wrapped; the child shown in the panel.
    const std::shared_ptr<F2NavigationController>& navigationController() const { return m_navigationController; }
    const std::shared_ptr<platform::ui::ViewController>& containerViewController() const {
        return m_containerViewController;
    }
    platform::ui::Size customModalPortraitSize() const { return m_customModalPortraitSize; }
    void setCustomModalPortraitSize(platform::ui::Size size) { m_customModalPortraitSize = size; }
    platform::ui::Size customModalLandscapeSize() const { return m_customModalLandscapeSize; }
    void setCustomModalLandscapeSize(platform::ui::Size size) { m_customModalLandscapeSize = size; }
    bool isModalVisible() const;
    // Whether an animated hide waits for the view to come on screen.
    bool hasDeferredHide() const { return static_cast<bool>(m_onViewDidAppearAnimationBlock); }

    // Sizes the panel for the orientation by the container's own style (the argument is unused).
    void setContainerSizeForOrientation(platform::ui::InterfaceOrientation orientation, int style);
    void configureContainerViewShadow();
    // Cover alpha = progress; the panel between its off-screen place for the animation (progress
    // 0) and its centred place (1).
    void layoutViewsForAnimation(int animation, double progress);
    // Completion only when the animation finished.
    void showViewControllerWithAnimation(int animation, std::function<void()> completion = {});
    // Completion always. An animated hide before the view is on screen waits for viewDidAppear.
    void hideViewControllerWithAnimation(int animation, std::function<void()> completion = {});

    // --- The platform's.
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void willRotateToInterfaceOrientation(platform::ui::InterfaceOrientation orientation, double duration) override;
    void willAnimateRotationToInterfaceOrientation(platform::ui::InterfaceOrientation orientation,
                                                   double duration) override;
    void didRotateFromInterfaceOrientation(platform::ui::InterfaceOrientation fromOrientation) override;

private:
    platform::ui::Rect offscreenFrame(int animation, const platform::ui::Rect& centred) const;

    std::shared_ptr<platform::ui::ViewController> m_containerViewController;
    std::shared_ptr<F2NavigationController> m_navigationController;
    std::shared_ptr<F2PopoverGradientView> m_gradientView;
    std::shared_ptr<platform::ui::ImageView> m_borderView;
    std::function<void()> m_onViewDidAppearAnimationBlock;
    std::shared_ptr<platform::ui::ViewController> m_viewController;
    int m_style = 0;
    std::shared_ptr<platform::ui::View> m_containerView;
    std::shared_ptr<platform::ui::View> m_coverView;
    platform::ui::Size m_customModalPortraitSize;
    platform::ui::Size m_customModalLandscapeSize;
};
