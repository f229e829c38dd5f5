#pragma once

#include <functional>
#include <memory>

#include "platform/ui/Geometry.h"

namespace platform::ui {
class View;
class ViewController;
}  // namespace platform::ui

class F2NavigationController;
class F2NavigationControllerLayout;

// Length of a full push or pop slide, in seconds.
inline constexpr double F2NavigationControllerPushPopDuration = 0.3;

// `from` at t ≤ 0, `to` at t ≥ 1, otherwise each value interpolated and rounded to whole device
// pixels.
platform::ui::Rect F2TweenRectToRect(const platform::ui::Rect& from, const platform::ui::Rect& to, double t);

// One slide of a navigation controller between the screen shown and `toViewController`: run by
// itself (animated) or following a finger (interactive), then completed or cancelled from where
// it stands. Made for one change and used once; it ends in exactly one of didComplete or
// didCancel, which run the controller's matching block, restore the controller's layers and tell
// it the transition is finished. Main thread only.
class F2NavigationTransition : public std::enable_shared_from_this<F2NavigationTransition> {
public:
    enum class State { NotStarted = 0, Interactive = 1, Animated = 2 };

    F2NavigationTransition(std::shared_ptr<platform::ui::ViewController> toViewController,
                           const std::shared_ptr<F2NavigationController>& navigationController);
    virtual ~F2NavigationTransition();

    const std::shared_ptr<platform::ui::ViewController>& toViewController() const { return toViewController_; }
    const std::shared_ptr<platform::ui::ViewController>& fromViewController() const { return fromViewController_; }
    std::shared_ptr<F2NavigationController> navigationController() const { return navigationController_.lock(); }
    std::function<void()>& onComplete() { return onComplete_; }
    void setOnComplete(std::function<void()> block) { onComplete_ = std::move(block); }
    std::function<void()>& onCancel() { return onCancel_; }
    void setOnCancel(std::function<void()> block) { onCancel_ = std::move(block); }
    double progress() const { return progress_; }
    State state() const { return state_; }
    bool isInteractiveTransition() const { return state_ == State::Interactive; }
    bool isAnimatedTransition() const { return state_ == State::Animated; }
    bool isFinished() const { return finished_; }
    const std::shared_ptr<F2NavigationControllerLayout>& fromLayout() const { return fromLayout_; }
    const std::shared_ptr<F2NavigationControllerLayout>& toLayout() const { return toLayout_; }
    // 1 for a push, 2 for a pop.
    virtual int kind() const = 0;

    void beginInteractive();
    virtual void begin();
    void layoutForProgress(double progress);
    void completeAnimated(bool animated);
    void cancelAnimated(bool animated);
    virtual void didComplete();
    virtual void didCancel();

    // The slide's duration for the rest of the way (completing) or the way back (cancelling).
    static double completionDuration(double progress);
    static double cancellationDuration(double progress);

protected:
    // The steps both kinds share once their own parts are set up.
    void prepareLayouts(bool push);
    void removeHairline();
    void finish();

    std::shared_ptr<platform::ui::ViewController> toViewController_;
    std::shared_ptr<platform::ui::ViewController> fromViewController_;
    std::shared_ptr<F2NavigationControllerLayout> originalLayout_;
    std::shared_ptr<F2NavigationControllerLayout> fromLayout_;
    std::shared_ptr<F2NavigationControllerLayout> toLayout_;
    std::function<void()> onComplete_;
    std::function<void()> onCancel_;
    double progress_ = 0;
    State state_ = State::NotStarted;
    std::shared_ptr<platform::ui::View> hairline_;
    std::weak_ptr<F2NavigationController> navigationController_;
    bool barSnapshot_ = false;
    bool finished_ = false;
};
