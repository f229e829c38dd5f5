#pragma once

#include <memory>

#include "platform/ui/GestureRecognizer.h"

// A pan recogniser for vertical drags: it begins only when the first movement is faster
// vertically than horizontally, and reports no horizontal movement. Main thread only.
class KXVerticalPanGestureRecognizer : public platform::ui::GestureRecognizer {
public:
    static std::shared_ptr<KXVerticalPanGestureRecognizer> create(Action action = {});

    void reset() override;
    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
    void touchesMoved(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
    void touchesCancelled(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
    void updateVelocityWithTouch(const platform::ui::Touch& touch);

    // The usual location with x forced to 0.
    platform::ui::Point locationIn(const platform::ui::View* view) const override;
    // Points per second; the view is not used.
    platform::ui::Point velocityInView(const platform::ui::View* view) const;
    platform::ui::Point translationInView(const platform::ui::View* view) const;
    platform::ui::Point delta() const { return m_delta; }

private:
    bool m_verticalPanRecognized = false;
    platform::ui::Point m_velocity;
    double m_prevTouchTimestamp = 0;
    platform::ui::Point m_delta;
};
