#pragma once

#include <cstdint>
#include <optional>

#include "platform/foundation/Date.h"
#include "platform/ui/GestureRecognizer.h"

// A one-way swipe with thresholds of its own: at least `minimumGestureLength` points along the
// direction within `maximumDuration` seconds of the touch's start, drifting at most
// `maximumGestureVariance` across it, at an average speed of at least `minimumVelocity`. It does
// not cancel the touches in its view. Main thread.
class KXASwipeGestureRecognizer : public platform::ui::GestureRecognizer {
public:
    enum Direction : std::uint32_t { Right = 1, Left = 2, Up = 4, Down = 8 };

    static std::shared_ptr<KXASwipeGestureRecognizer> create(Action action);
    KXASwipeGestureRecognizer();

    double minimumGestureLength = 100;
    double maximumGestureVariance = 50;
    double maximumDuration = 0.5;
    double minimumVelocity = 0;
    std::uint32_t direction = Right;
    double velocityAverage() const { return m_velocityAverage; }
    // When the last point was taken; none before the first move of a gesture.
    const std::optional<platform::Date>& lastPointTime() const { return m_lastPointTime; }

    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
    void touchesMoved(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
    void reset() override;
    void cancelGesture();
    void updatePosition(platform::ui::Point point);
    bool canPrevent(const platform::ui::GestureRecognizer&) const override { return true; }
    bool canBePreventedBy(const platform::ui::GestureRecognizer&) const override { return true; }

private:
    // Along the x axis (horizontal) or the y axis, with the sign of the direction.
    void handleMoved(platform::ui::Point point, bool horizontal, double sign);

    platform::ui::Point m_startPoint{0, 0};
    platform::ui::Point m_lastPoint{0, 0};
    std::optional<platform::Date> m_lastPointTime;
    std::uint32_t m_velocityCount = 0;
    double m_velocityAverage = 0;
};
