/*
 * Presents a view controller as a panel over a dimming cover and slides it in from, or out to, an
 * edge. containModalViewController builds the container and adopts the child, then viewDidLoad
 * builds the cover, panel, gradient and border around the child's view. Showing and hiding both go
 * through layoutViewsForAnimation, which turns a progress from 0 to 1 into a cover alpha and a
 * panel frame. Rotation clears the shadow, resizes the panel and then sets the shadow again. An
 * edge-animated hide requested before the panel is in a window is kept as a block that
 * viewDidAppear runs.
 */
#include "src/shell/userviews/stacks/F2AppStackModalContainer.h"

#include <cmath>

#include "platform/ui/Appearance.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Transition.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/Window.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"
#include "src/shell/navigation/F2NavigationBar.h"
#include "src/shell/navigation/F2NavigationController.h"
#include "src/shell/navigation/F2NavigationTransition.h"
#include "src/shell/navigation/F2NavigationTransitionView.h"
#include "src/shell/popover/F2PopoverGradientView.h"
#include "src/theme/Categories/UIImageF2Utils.h"
#include "src/theme/F2Bundle/F2Bundle.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/theme/F2Theme/KXTheme.h"

using platform::ui::AutoresizingMask;
using platform::ui::Rect;
using platform::ui::Size;
using platform::ui::View;
using platform::ui::ViewController;

namespace {

constexpr auto kModalFlexibleMargins = AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleRightMargin |
                                       AutoresizingMask::FlexibleTopMargin | AutoresizingMask::FlexibleBottomMargin;

// Full height lets the panel's height follow the view and its side margins give. The other styles
// keep their size and let all four margins give, so a centred panel stays centred when the root
// view is resized.
AutoresizingMask modalResizingForStyle(int style) {
    if (style == F2AppStackModalStyleFullHeight) {
        return AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleRightMargin |
               AutoresizingMask::FlexibleHeight;
    }
    return kModalFlexibleMargins;
}

// Bars wrapped in a modal container show the panel's gradient through (set again with every
// container: the rule is the same each time, and the screen's rules can be reset).
void modalInstallBarAppearance() {
    platform::ui::Appearance::whenContainedIn("NavigationBar", {"F2AppStackModalContainer"})
        .setBackgroundImage(platform::ui::Image::create(1, 1), platform::ui::BarMetrics::Default);
}

}  // namespace

std::shared_ptr<F2AppStackModalContainer> F2AppStackModalContainer::containModalViewController(
    const std::shared_ptr<ViewController>& controller, int style, bool navigationController) {
    auto container = std::make_shared<F2AppStackModalContainer>(controller, style, navigationController);
    // The child is adopted here rather than in the constructor: adopting needs the container's
    // shared pointer (the child refers back to its parent), which exists only once it is made.
    container->addChildViewController(container->m_containerViewController);
    // Completes the adoption once the child has its parent. For a wrapped screen this child is the
    // navigation controller, not the controller passed in.
    container->m_containerViewController->didMoveToParentViewController(container);
    return container;
}

F2AppStackModalContainer::F2AppStackModalContainer(const std::shared_ptr<ViewController>& controller, int style,
                                                   bool navigationController)
    : m_viewController(controller), m_style(style) {
    m_containerViewController = controller;
    if (navigationController) {
        m_navigationController = F2NavigationController::create(controller);
        m_navigationController->view()->setBackgroundColor(platform::ui::Color::clear());
        // Without a theme the bar keeps whatever background it already has.
        if (const auto theme = KXTheme::theme()) {
            m_navigationController->navigationBar()->navigationBar()->setBackgroundImage(
                UIImageF2Utils::stretchableImageWithColor(theme->popoverNavigationBarBackgroundColor()),
                platform::ui::BarMetrics::Default);
        }
        m_navigationController->setNavigationBarHeight(kNavigationBarHeight);
        // From here on the wrapper is the child that gets adopted, framed and measured, while
        // m_viewController still holds the screen itself.
        m_containerViewController = m_navigationController;
    }
}

F2AppStackModalContainer::~F2AppStackModalContainer() = default;

// Tests isViewLoaded first, so that asking about visibility does not load the view.
bool F2AppStackModalContainer::isModalVisible() const { return isViewLoaded() && viewIfLoaded()->window() != nullptr; }

void F2AppStackModalContainer::viewDidLoad() {
    ViewController::viewDidLoad();
    const auto root = view();
    Rect frame = root->frame();
    // A square starting size, the same for both orientations. When the root view is resized later,
    // the masks below carry the cover and the panel along.
    frame.size = {1024, 1024};
    root->setFrame(frame);

    m_coverView = View::create(root->bounds());
    m_coverView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_coverView->setBackgroundColor(platform::ui::Color::black().withAlpha(kCoverAlpha));
    root->addSubview(m_coverView);

    m_containerView = View::create({});
    // The panel starts with an empty frame and must be sized here, because the shadow path, the
    // child's frame and the gradient frame below are all taken from its bounds.
    setContainerSizeForOrientation(interfaceOrientation(), m_style);
    m_containerView->setAutoresizingMask(modalResizingForStyle(m_style));
    configureContainerViewShadow();

    const auto childView = m_containerViewController->view();
    childView->setFrame(m_containerView->bounds());
    // The rounding clips the child's own layer and not the panel's. Masking the panel would also
    // cut off its shadow and the gradient that reaches past its edges.
    childView->layer()->setCornerRadius(kCornerRadius);
    childView->layer()->setMasksToBounds(true);

    const Rect panel = m_containerView->bounds();
    // Reaches 5 points past the panel on the left, right and bottom, but not at the top: a 540 ×
    // 610 panel gets a frame of {-5, 0, 550, 615}.
    const Rect gradientFrame{-5, 0, panel.width() + 10, panel.height() + 5};
    m_gradientView = F2PopoverGradientView::create(gradientFrame);
    m_gradientView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_gradientView->layer()->setCornerRadius(7);
    m_gradientView->setClipsToBounds(true);

    modalInstallBarAppearance();

    const auto bundle = R2Ezo::bundle();
    auto border = bundle ? bundle->imageNamed(kBorderImageName) : nullptr;
    if (border) border = border->stretchable({13, 13, 13, 13});
    // With no bundle or no such image, the border view is still made, with a null image, so the
    // steps below need no special case.
    m_borderView = platform::ui::ImageView::create(border);
    m_borderView->setFrame(gradientFrame);
    // Shares the gradient's mask as well as its frame, so that the two stay aligned when the panel
    // changes size.
    m_borderView->setAutoresizingMask(m_gradientView->autoresizingMask());

    // Added from back to front: the gradient, the border over it, then the child over both.
    m_containerView->addSubview(m_gradientView);
    m_containerView->addSubview(m_borderView);
    m_containerView->addSubview(childView);
    root->addSubview(m_containerView);
}

void F2AppStackModalContainer::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // The view may have been resized or turned since viewDidLoad sized the panel, so the size is
    // worked out again on each appearance.
    setContainerSizeForOrientation(interfaceOrientation(), m_style);
}

void F2AppStackModalContainer::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    // Takes the hide deferred by hideViewControllerWithAnimation, if there is one. The member is
    // cleared before the call, because a moved-from std::function has no specified state and a
    // later appearance must not run the block again.
    if (auto block = std::move(m_onViewDidAppearAnimationBlock)) {
        m_onViewDidAppearAnimationBlock = nullptr;
        block();
    }
}

void F2AppStackModalContainer::setContainerSizeForOrientation(platform::ui::InterfaceOrientation orientation, int) {
    // Before viewDidLoad there is no panel to size. Nothing is lost, as viewDidLoad calls this
    // itself.
    if (!m_containerView) return;
    const bool portrait = platform::ui::isPortrait(orientation);
    const Rect bounds = view()->bounds();
    Rect frame = m_containerView->frame();
    switch (m_style) {
        case F2AppStackModalStyleCustomSize: {
            frame.size = portrait ? m_customModalPortraitSize : m_customModalLandscapeSize;
            // Applied before the child is measured, so that a child which resizes with the panel
            // is read at its new size.
            m_containerView->setFrame(frame);
            // Centred on the child's present size, as the panel is laid out around it.
            const Size child = m_containerViewController->isViewLoaded() ? m_containerViewController->view()->frame().size
                                                                         : frame.size;
            // Rounded down to whole points: a 500 × 401 child in a 1024 × 1024 view gives (262,
            // 311), from 262 and 311.5.
            frame.origin = {std::floor((bounds.width() - child.width) * 0.5),
                            std::floor((bounds.height() - child.height) * 0.5)};
            m_containerView->setFrame(frame);
            return;
        }
        case F2AppStackModalStylePageSheet:
            frame.size = portrait ? Size{704, 896} : Size{960, 660};
            m_containerView->setFrame(frame);
            // In a 1024 × 1024 view the portrait sheet is centred on (512, 512), which puts its
            // origin at (160, 64).
            m_containerView->setCenter({bounds.midX(), bounds.midY()});
            return;
        case F2AppStackModalStyleFormSheet:
            // A change of size alone; the origin stays as it was until layoutViewsForAnimation
            // centres the panel.
            frame.size = {540, 610};
            m_containerView->setFrame(frame);
            return;
        default:
            // Full height and any unlisted style end here. The height comes from the view's
            // present bounds, so it has to be set again when they change.
            frame.size = {768, bounds.height()};
            m_containerView->setFrame(frame);
            return;
    }
}

void F2AppStackModalContainer::configureContainerViewShadow() {
    if (!m_containerView) return;
    const auto& layer = m_containerView->layer();
    layer->setShadowColor(platform::ui::Color::black());
    layer->setShadowRadius(kShadowRadius);
    layer->setShadowOpacity(1);
    // The path is made from the bounds of this moment, so this has to run after the panel is
    // sized. didRotateFromInterfaceOrientation calls it for that reason, and to bring back the
    // colour cleared before the turn.
    F2Utils::f2UpdateShadowPathToCurrentBounds(m_containerView.get());
}

void F2AppStackModalContainer::willRotateToInterfaceOrientation(platform::ui::InterfaceOrientation orientation,
                                                                double duration) {
    ViewController::willRotateToInterfaceOrientation(orientation, duration);
    // No shadow while the panel turns (a layer shadow colour of none).
    if (m_containerView) m_containerView->layer()->setShadowColor(platform::ui::Color::clear());
}

void F2AppStackModalContainer::willAnimateRotationToInterfaceOrientation(platform::ui::InterfaceOrientation orientation,
                                                                         double duration) {
    ViewController::willAnimateRotationToInterfaceOrientation(orientation, duration);
    // Fades the wrapped content over the length of the turn; an unwrapped screen has no such
    // content container and is just resized.
    if (m_navigationController && m_navigationController->contentContainer()) {
        auto fade = platform::ui::Transition::create(platform::ui::Transition::kFade);
        fade->setDuration(duration);
        m_navigationController->contentContainer()->layer()->addAnimation(fade, "fade");
    }
    // Takes the orientation being turned to from the argument, rather than asking for the current
    // one.
    setContainerSizeForOrientation(orientation, m_style);
}

void F2AppStackModalContainer::didRotateFromInterfaceOrientation(platform::ui::InterfaceOrientation fromOrientation) {
    ViewController::didRotateFromInterfaceOrientation(fromOrientation);
    configureContainerViewShadow();
}

// Moves the centred frame along one axis until it lies kOffscreenGap beyond the chosen edge. For a
// 610-high panel in a 1024-high view, Bottom gives y = 1034 and Top gives y = -620. None returns
// the centred frame, so that just the cover's alpha changes. The view must be loaded already.
Rect F2AppStackModalContainer::offscreenFrame(int animation, const Rect& centred) const {
    const Rect bounds = viewIfLoaded()->bounds();
    Rect frame = centred;
    switch (animation) {
        case F2AppStackModalAnimationBottom: frame.origin.y = bounds.height() + kOffscreenGap; break;
        case F2AppStackModalAnimationTop: frame.origin.y = -kOffscreenGap - centred.height(); break;
        case F2AppStackModalAnimationLeft: frame.origin.x = -kOffscreenGap - centred.width(); break;
        case F2AppStackModalAnimationRight: frame.origin.x = bounds.width() + kOffscreenGap; break;
        default: break;
    }
    return frame;
}

void F2AppStackModalContainer::layoutViewsForAnimation(int animation, double progress) {
    // Loads the view if needed, which also creates the panel and cover used below.
    const auto root = view();
    const Rect bounds = root->bounds();
    // The origin is worked out from the child's size, while the frame keeps the panel's own size.
    const Size child = m_containerViewController->view()->frame().size;
    Rect centred = m_containerView->frame();
    centred.origin = {std::floor((bounds.width() - child.width) * 0.5), std::floor((bounds.height() - child.height) * 0.5)};
    const Rect offscreen = offscreenFrame(animation, centred);
    m_coverView->setAlpha(progress);
    m_containerView->setFrame(F2TweenRectToRect(offscreen, centred, progress));
}

void F2AppStackModalContainer::showViewControllerWithAnimation(int animation, std::function<void()> completion) {
    // Puts the panel at its starting place outside the animation, so that the block below has a
    // place to move it from.
    layoutViewsForAnimation(animation, 0);
    std::weak_ptr<F2AppStackModalContainer> weak =
        std::static_pointer_cast<F2AppStackModalContainer>(shared_from_this());
    View::animate(
        animation != F2AppStackModalAnimationNone ? kAnimationDuration : 0, 0,
        platform::ui::ViewAnimationOptions::CurveEaseOut,
        [weak, animation] {
            if (auto container = weak.lock()) container->layoutViewsForAnimation(animation, 1);
        },
        [completion = std::move(completion)](bool finished) {
            // This block holds the completion and not the container, so it can still report after
            // the container is gone.
            if (finished && completion) completion();
        });
}

void F2AppStackModalContainer::hideViewControllerWithAnimation(int animation, std::function<void()> completion) {
    // Loads the view, so that the starting place exists.
    layoutViewsForAnimation(animation, 1);
    std::weak_ptr<F2AppStackModalContainer> weak =
        std::static_pointer_cast<F2AppStackModalContainer>(shared_from_this());
    // Mutable because it moves the completion out, which makes it good for a single run. It holds
    // the container weakly: the container may store this block, and a strong pointer would then
    // keep the container alive through its own member.
    auto hide = [weak, animation, completion = std::move(completion)]() mutable {
        View::animate(
            animation != F2AppStackModalAnimationNone ? kAnimationDuration : 0, 0,
            platform::ui::ViewAnimationOptions::CurveEaseOut,
            [weak, animation] {
                if (auto container = weak.lock()) container->layoutViewsForAnimation(animation, 0);
            },
            [completion = std::move(completion)](bool) {
                if (completion) completion();
            });
    };
    // layoutViewsForAnimation has loaded the view by now, so m_containerView exists, but it may
    // not be in a window yet.
    if (isViewLoaded() && m_containerView->window()) {
        hide();
    } else if (animation == F2AppStackModalAnimationNone) {
        hide();
    } else {
        // A slide needs the panel on screen, so it waits for viewDidAppear; until then
        // hasDeferredHide is true.
        m_onViewDidAppearAnimationBlock = std::move(hide);
    }
}
