#pragma once

#include <functional>
#include <memory>

#include "platform/ui/View.h"

class F2RotateMessageViewDelegate;

// A full-cover message (the layout "F2RotateMessageView" of the main bundle) that fades in over a
// view and leaves after a delay, at a touch or when its owner says. Every way out ends in
// removeFromSuperviewAnimated(animated, block). Main thread.
class F2RotateMessageView : public platform::ui::View {
public:
    static constexpr double kFadeDuration = 0.3;

    // The layout's first top-level view, which dismisses itself on a touch. Throws
    // platform::ui::LayoutError when the layout is missing or its root is another class.
    static std::shared_ptr<F2RotateMessageView> rotateMessageViewFromNib();
    static std::shared_ptr<F2RotateMessageView> create(const platform::ui::Rect& frame = {});

    // Covers `view`. Animated: fades in, runs `didFinish` only if the fade finished, then (finished
    // or not) a delay above 0 schedules an animated dismissal. Not animated: shows, runs
    // `didFinish`, and a delay above 0 schedules a dismissal without animation.
    void showInView(const std::shared_ptr<platform::ui::View>& view, bool animated, float dismissDelay,
                    std::function<void()> didFinish = {});
    // After `delay` seconds on the main queue; holds the view until then and cannot be cancelled.
    void scheduleDismissWithDelay(double delay, bool animated);
    // Animated: fades out and, only when the fade finished, leaves the superview, runs the block and
    // tells the delegate. Not animated: the same three steps at once.
    void removeFromSuperviewAnimated(bool animated, std::function<void()> didFinish = {});

    std::shared_ptr<F2RotateMessageViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::shared_ptr<F2RotateMessageViewDelegate>& delegate) { m_delegate = delegate; }
    bool dismissOnTouch() const { return m_dismissOnTouch; }
    void setDismissOnTouch(bool dismiss) { m_dismissOnTouch = dismiss; }

    // With dismissOnTouch: an animated dismissal, and the touch goes no further.
    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;

    explicit F2RotateMessageView(const platform::ui::Rect& frame = {});

private:
    void finishRemoval(const std::function<void()>& didFinish);

    std::weak_ptr<F2RotateMessageViewDelegate> m_delegate;
    bool m_dismissOnTouch = false;
};
