#pragma once

#include <memory>

#include "platform/ui/GestureRecognizer.h"

// A horizontal drag that starts within 10 points of the left edge (direction 0, back) or the
// right edge (direction 1, forward) of its view. It begins after 5 points across, is cancelled by
// 10 points of vertical movement first or by a second of stillness, and fails on a touch
// elsewhere, a second finger or a lift before it began (so a tap near an edge reaches the views).
// It prevents every other recogniser and none prevents it.
//
// Failing reaches no target, so a swipe that had begun and then fails (a second finger) is told
// to the failure action instead: without it, whoever follows the swipe would never hear its end.
class F2NavigationSwipeGestureRecognizer : public platform::ui::GestureRecognizer {
public:
    static constexpr double kEdgeWidth = 10;
    static constexpr double kBeginDistance = 5;
    static constexpr double kVerticalLimit = 10;
    static constexpr double kGiveUpDelay = 1.0;

    static std::shared_ptr<F2NavigationSwipeGestureRecognizer> create();

    // 0 back (left edge), 1 forward (right edge).
    unsigned direction() const { return direction_; }

    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
    void touchesMoved(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
    void touchesCancelled(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
    void reset() override;
    bool canBePreventedBy(const platform::ui::GestureRecognizer& other) const override;
    bool canPrevent(const platform::ui::GestureRecognizer& other) const override;
    void cancelIfPossible();

    // Runs when a swipe that had begun fails; the state is Failed during the call.
    void setFailureAction(Action action) { failureAction_ = std::move(action); }

private:
    platform::ui::Point origin_;
    unsigned direction_ = 0;
    bool tracking_ = false;
    Action failureAction_;
};
