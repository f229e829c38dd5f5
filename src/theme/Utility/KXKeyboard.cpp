/*
 * Turns the platform's keyboard notifications into callbacks for subscribers and into geometry and
 * animation values for layout, keeping no state of its own. The small readers each take one value
 * from userInfo, and adjustInsetsOfScrollView combines them: it measures how much of the scroll
 * view the keyboard covers, then animates the bottom inset in step with the keyboard.
 */
#include "src/theme/Utility/KXKeyboard.h"

#include <algorithm>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "src/theme/Utility/KXKeyboardEventCallbacks.h"

using platform::ui::Keyboard;

void KXKeyboard::subscribe(const std::shared_ptr<KXKeyboardEventCallbacks>& subscriber) {
    if (!subscriber) return;
    auto& centre = platform::NotificationCenter::defaultCenter();
    // The observers capture a weak pointer, so a subscription does not keep the screen alive; a
    // notification that arrives after its end does nothing.
    std::weak_ptr<KXKeyboardEventCallbacks> weak = subscriber;
    auto forward = [weak](void (KXKeyboardEventCallbacks::*callback)(const platform::Notification&)) {
        return [weak, callback](const platform::Notification& notification) {
            if (auto target = weak.lock()) ((*target).*callback)(notification);
        };
    };
    centre.addObserver(subscriber, Keyboard::kWillShowNotification, forward(&KXKeyboardEventCallbacks::keyboardWillShow));
    centre.addObserver(subscriber, Keyboard::kWillHideNotification, forward(&KXKeyboardEventCallbacks::keyboardWillHide));
    centre.addObserver(subscriber, Keyboard::kWillChangeFrameNotification, forward(&KXKeyboardEventCallbacks::keyboardWillChangeFrame));
    centre.addObserver(subscriber, Keyboard::kDidChangeFrameNotification, forward(&KXKeyboardEventCallbacks::keyboardDidChangeFrame));
}

void KXKeyboard::desubscribe(const KXKeyboardEventCallbacks* subscriber) {
    if (!subscriber) return;
    auto& centre = platform::NotificationCenter::defaultCenter();
    // This list must match the names used in subscribe, or a subscriber would go on hearing the
    // one left out.
    for (const char* name : {Keyboard::kWillShowNotification, Keyboard::kWillHideNotification, Keyboard::kWillChangeFrameNotification,
                             Keyboard::kDidChangeFrameNotification}) {
        centre.removeObserver(subscriber, name);
    }
}

platform::ui::Rect KXKeyboard::keyboardBoundsFromNotification(const platform::Notification& notification) {
    return Keyboard::rectFromValue(notification.userInfo[Keyboard::kFrameEndUserInfoKey]);
}

double KXKeyboard::keyboardAnimationDurationFromNotification(const platform::Notification& notification) {
    return notification.userInfo[Keyboard::kAnimationDurationUserInfoKey].doubleValue();
}

unsigned KXKeyboard::keyboardAnimationCurveFromNotification(const platform::Notification& notification) {
    return static_cast<unsigned>(notification.userInfo[Keyboard::kAnimationCurveUserInfoKey].intValue());
}

platform::ui::ViewAnimationOptions KXKeyboard::keyboardAnimationOptionsFromNotification(const platform::Notification& notification) {
    // A curve of 7 becomes 3, giving 3 << 16 = 0x30000. A negative value turns into a large
    // unsigned one and is clamped to 3 as well.
    unsigned curve = std::min(keyboardAnimationCurveFromNotification(notification), 3u);
    return static_cast<platform::ui::ViewAnimationOptions>(curve << 16);
}

double KXKeyboard::calculateKeyboardIntersectionHeightForView(const platform::ui::View& view, const platform::ui::Rect& keyboardBounds) {
    if (!view.window()) return 0;
    // The result is a position, not clamped to the view: with the view's top at 100 in the window
    // and the keyboard's at 500, it is 400.
    return view.convertRectFrom(keyboardBounds, nullptr).y();
}

platform::ui::Rect KXKeyboard::keyboardIntersectionWithView(const platform::ui::View& view, const platform::Notification& notification) {
    auto superview = view.superview();
    if (!view.window() || !superview) return {};
    platform::ui::Rect keyboard = keyboardBoundsFromNotification(notification);
    // The frame is in the superview's coordinates and must be converted before it can be
    // intersected with the keyboard. With the superview at y 50, a frame from 100 to 600 becomes
    // 150 to 650; a keyboard from 450 to 700 covers 200, returned as y 400, height 200.
    platform::ui::Rect inWindow = superview->convertRect(view.frame(), nullptr);
    platform::ui::Rect overlap = keyboard.intersection(inWindow);
    if (overlap.isEmpty()) return {};
    return superview->convertRectFrom(overlap, nullptr);
}

void KXKeyboard::adjustInsetsOfScrollView(platform::ui::ScrollView& scrollView, platform::ui::EdgeInsets defaultInsets,
                                          const platform::Notification& notification) {
    double overlap = std::max(0.0, keyboardIntersectionWithView(scrollView, notification).height());
    platform::ui::EdgeInsets insets = defaultInsets;
    // Starting from the defaults rather than the current insets keeps repeated notifications from
    // adding up: a default of 10 with 200 covered gives 210, and 10 again once nothing is covered.
    insets.bottom += overlap;
    // The animation block shares ownership of the scroll view, which must therefore already be
    // owned by a shared_ptr.
    auto target = std::static_pointer_cast<platform::ui::ScrollView>(scrollView.shared_from_this());
    platform::ui::View::animate(keyboardAnimationDurationFromNotification(notification), 0,
                                keyboardAnimationOptionsFromNotification(notification) | platform::ui::ViewAnimationOptions::BeginFromCurrentState,
                                [target, insets] {
                                    target->setContentInset(insets);
                                    target->setScrollIndicatorInsets(insets);
                                });
}
