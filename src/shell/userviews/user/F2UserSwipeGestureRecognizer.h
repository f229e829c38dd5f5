#pragma once

#include <memory>

#include "platform/ui/GestureRecognizer.h"

// The pad's drag from the left edge that pulls a split screen's master column in: a touch that
// starts within 10 points of the left edge begins once it has moved 5 points sideways, is
// cancelled by a vertical move of more than 10 points or by a second's wait without moving, and
// wins over every other recogniser sharing the touch (a split view's swipe included). Main thread only.
class F2UserSwipeGestureRecognizer : public platform::ui::GestureRecognizer {
public:
    static constexpr double kEdgeWidth = 10;
    static constexpr double kBeginDistance = 5;
    static constexpr double kVerticalLimit = 10;
    static constexpr double kHoldTimeout = 1.0;

    static std::shared_ptr<F2UserSwipeGestureRecognizer> create(Action action);

    // Cancels the gesture while it is still possible.
    void cancelIfPossible();
    platform::ui::Point origin() const { return m_origin; }

    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
    void touchesMoved(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
    void touchesCancelled(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
    bool canPrevent(const platform::ui::GestureRecognizer& other) const override;
    bool canBePreventedBy(const platform::ui::GestureRecognizer& other) const override;

private:
    platform::ui::Point m_origin;
};
