/*
 * Puts hints and the turned-off message on screen and turns taps into closes. Each show call first
 * moves the overlay into a window and sizes it, then adds the content, and unhides the overlay
 * last. Status bar notifications run the same sizing again. Closing is left to the action
 * delegate, which is held weakly, as is the root view.
 */
#include "src/home/hints/F2EducationPopoverContainerView.h"

#include <algorithm>

#include "platform/ui/ApplicationWindows.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "src/home/hints/F2EducationPopoverActionDelegate.h"
#include "src/home/hints/F2EducationPopoverView.h"
#include "src/home/hints/F2EducationTurnedOffMessageView.h"

std::shared_ptr<F2EducationPopoverContainerView> F2EducationPopoverContainerView::create(
    const std::shared_ptr<platform::ui::View>& rootView,
    const std::weak_ptr<F2EducationPopoverActionDelegate>& actionDelegate) {
    std::shared_ptr<F2EducationPopoverContainerView> view(new F2EducationPopoverContainerView());
    view->m_actionDelegate = actionDelegate;
    view->m_rootView = rootView;
    if (rootView) view->setFrame(rootView->bounds());
    view->setAccessibilityIdentifier("F2EducationPopoverContainerView");
    // Must follow the construction of the shared_ptr, because observeStatusBar() calls
    // shared_from_this().
    view->observeStatusBar();
    return view;
}

void F2EducationPopoverContainerView::observeStatusBar() {
    // The handlers hold the view weakly, so being registered with the notification center does not
    // keep it alive.
    std::weak_ptr<F2EducationPopoverContainerView> weakSelf =
        std::static_pointer_cast<F2EducationPopoverContainerView>(shared_from_this());
    auto handler = [weakSelf](const platform::Notification&) {
        if (auto self = weakSelf.lock()) self->statusBarFrameOrOrientationChanged();
    };
    auto& center = platform::NotificationCenter::defaultCenter();
    orientationObserver_ =
        center.addObserver(platform::ui::ApplicationWindows::kDidChangeStatusBarOrientationNotification, handler);
    frameObserver_ = center.addObserver(platform::ui::Screen::kDidChangeStatusBarFrameNotification, handler);
}

void F2EducationPopoverContainerView::showSinglePopover(const std::shared_ptr<F2EducationPopover>& popover,
                                                        const std::shared_ptr<platform::ui::View>& hotspot,
                                                        bool withDismissAllButton) {
    // Remembered for touchesBegan(), which reports this hint when the overlay is tapped.
    m_currentPopover = popover;
    auto popoverView = F2EducationPopoverView::create(popover, hotspot, m_actionDelegate, withDismissAllButton);
    // Done before the popover is added, so that show() runs with the overlay already in the
    // hotspot's window and at its final size.
    prepareToShowOnTop(hotspot ? hotspot->window() : nullptr);
    addSubview(popoverView);
    popoverView->show();
    showOnTop();
}

void F2EducationPopoverContainerView::showTurnedOffMessage() {
    // Asks for the window the overlay is in now, so the message appears where the last hint was.
    prepareToShowOnTop(window());
    auto root = m_rootView.lock();
    const auto bounds = root ? root->bounds() : this->bounds();
    platform::ui::Point centre{bounds.x() + bounds.width() / 2, bounds.y() + bounds.height() / 2};
    // The centre is in the root view's coordinates, while the overlay starts below the status bar.
    // For a 320 by 480 root filling the window and a bar 20 thick, (160, 240) becomes (160, 220).
    if (root) centre = convertPointFrom(centre, root.get());
    F2EducationTurnedOffMessageView::showWithContainer(
        std::static_pointer_cast<platform::ui::View>(shared_from_this()), centre);
    showOnTop();
}

void F2EducationPopoverContainerView::prepareToShowOnTop(std::shared_ptr<platform::ui::Window> window) {
    auto self = std::static_pointer_cast<platform::ui::View>(shared_from_this());
    if (!window) window = platform::ui::Window::keyWindow();
    if (!window) {
        auto root = m_rootView.lock();
        window = root ? root->window() : nullptr;
    }
    // Removing and adding again makes the overlay the last subview, above its siblings, even when
    // it was in this window already. With neither a window nor a root view it stays detached.
    removeFromSuperview();
    if (window) {
        setFrame(window->bounds());
        window->addSubview(self);
    } else if (auto root = m_rootView.lock()) {
        setFrame(root->bounds());
        root->addSubview(self);
    }
    rotateAccordingToStatusBarOrientationAndSupportedOrientations();
}

void F2EducationPopoverContainerView::statusBarFrameOrOrientationChanged() {
    rotateAccordingToStatusBarOrientationAndSupportedOrientations();
}

void F2EducationPopoverContainerView::rotateAccordingToStatusBarOrientationAndSupportedOrientations() {
    auto window = this->window();
    if (!window) return;
    // Always portrait, which takes the strip off the top whatever the interface orientation is.
    const auto frame = rectInWindowBounds(window->bounds(), static_cast<int>(platform::ui::InterfaceOrientation::Portrait),
                                          getStatusBarHeight());
    setIfNotEqualTransform(platform::ui::AffineTransform::identity(), frame);
}

void F2EducationPopoverContainerView::setIfNotEqualTransform(const platform::ui::AffineTransform& transform,
                                                             const platform::ui::Rect& frame) {
    // Equal values are not set again, so a notification that changes nothing causes no new layout.
    // The transform goes first, so the frame is compared with the new transform in place.
    if (!(this->transform() == transform)) setTransform(transform);
    if (!(this->frame() == frame)) setFrame(frame);
}

void F2EducationPopoverContainerView::touchesBegan(const platform::ui::TouchSet& touches,
                                                   const platform::ui::Event* event) {
    platform::ui::View::touchesBegan(touches, event);
    // Only a hint on show is closed: a tap while the turned-off message stands must not count the
    // hint shown before it once more.
    const bool showsHint = std::any_of(subviews().begin(), subviews().end(), [](const auto& sub) {
        return dynamic_cast<const F2EducationPopoverView*>(sub.get()) != nullptr;
    });
    if (!showsHint || !m_currentPopover) return;
    // Only reports the tap; without a delegate nothing happens and the hint stays.
    if (auto delegate = m_actionDelegate.lock()) delegate->popoverActionClose(m_currentPopover);
}

double F2EducationPopoverContainerView::getStatusBarHeight() {
    const auto frame = platform::ui::Screen::main().statusBarFrame();
    if (frame.isEmpty()) return 0;
    // The thickness is the shorter side: 320 by 20 and 20 by 480 both give 20.
    return std::min(frame.width(), frame.height());
}

// For bounds of 320 by 480 at the origin and a height of 20, orientation 1 gives (0, 20, 320,
// 460), 2 gives (0, 0, 320, 460), 3 gives (0, 0, 300, 480) and 4 gives (20, 0, 300, 480). Any
// other number returns the bounds unchanged.
platform::ui::Rect F2EducationPopoverContainerView::rectInWindowBounds(const platform::ui::Rect& bounds,
                                                                       int orientation, double height) {
    double x = bounds.x(), y = bounds.y(), w = bounds.width(), h = bounds.height();
    if (orientation == 4) x += height;
    if (orientation == 1) y += height;
    if (orientation == 3 || orientation == 4) w -= height;
    if (orientation == 1 || orientation == 2) h -= height;
    return {x, y, w, h};
}
