#pragma once

#include <memory>

#include "platform/ui/Geometry.h"
#include "platform/ui/ViewAnimation.h"

namespace platform {
struct Notification;
}
namespace platform::ui {
class ScrollView;
class View;
}

class KXKeyboardEventCallbacks;

// Keyboard helpers of the screens: subscribing to the keyboard's notifications, reading their
// geometry and animation, how a view meets the keyboard, and scroll-view insets that keep content
// clear of it. Main thread only.
class KXKeyboard {
public:
    KXKeyboard() = delete;

    // The subscriber hears the four keyboard notifications while it lives, or until desubscribed.
    static void subscribe(const std::shared_ptr<KXKeyboardEventCallbacks>& subscriber);
    static void desubscribe(const KXKeyboardEventCallbacks* subscriber);

    // The keyboard's end frame, in screen coordinates.
    static platform::ui::Rect keyboardBoundsFromNotification(const platform::Notification& notification);
    static double keyboardAnimationDurationFromNotification(const platform::Notification& notification);
    static unsigned keyboardAnimationCurveFromNotification(const platform::Notification& notification);
    // The curve as animation options; curves past 3 (the keyboard's own) give linear.
    static platform::ui::ViewAnimationOptions keyboardAnimationOptionsFromNotification(const platform::Notification& notification);
    // The top of the keyboard in the view's coordinates; 0 without a window.
    static double calculateKeyboardIntersectionHeightForView(const platform::ui::View& view, const platform::ui::Rect& keyboardBounds);
    // Where the keyboard covers the view, in its superview's coordinates.
    static platform::ui::Rect keyboardIntersectionWithView(const platform::ui::View& view, const platform::Notification& notification);

    // The default insets with the covered height added at the bottom, set with the keyboard's own
    // animation (content and indicator insets alike).
    static void adjustInsetsOfScrollView(platform::ui::ScrollView& scrollView, platform::ui::EdgeInsets defaultInsets,
                                         const platform::Notification& notification);
    static void adjustInsetsOfScrollView(platform::ui::ScrollView& scrollView, const platform::Notification& notification) {
        adjustInsetsOfScrollView(scrollView, {}, notification);
    }
};
