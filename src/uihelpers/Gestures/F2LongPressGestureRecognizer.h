#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ui/GestureRecognizer.h"

namespace platform {
class Timer;
}

// A long press of up to `maxTouches` fingers, each of which joins only after resting for
// `minimumPressDuration` without moving more than `allowableMovement` points in all. It begins
// with the first finger that joins, changes as fingers join, move or lift, and ends when the last
// one lifts; a finger that lifts or wanders before joining while none has joined fails it. Main
// thread; the delay runs on the main run loop.
class F2LongPressGestureRecognizer : public platform::ui::GestureRecognizer {
public:
    static std::shared_ptr<F2LongPressGestureRecognizer> create(Action action = {});
    explicit F2LongPressGestureRecognizer(Action action = {});
    ~F2LongPressGestureRecognizer() override;

    double minimumPressDuration() const { return m_minimumPressDuration; }
    void setMinimumPressDuration(double seconds) { m_minimumPressDuration = seconds; }
    float allowableMovement() const { return m_allowableMovement; }
    void setAllowableMovement(float points) { m_allowableMovement = points; }
    std::uint32_t maxTouches() const { return m_maxTouches; }
    void setMaxTouches(std::uint32_t touches) { m_maxTouches = touches; }
    // The fingers in the gesture, in the order they joined.
    const platform::ui::TouchSet& touches() const { return m_touches; }

    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
    void touchesMoved(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
    void touchesCancelled(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;
    void reset() override;

    void addTouch(const std::shared_ptr<platform::ui::Touch>& touch);
    void removeTouch(const std::shared_ptr<platform::ui::Touch>& touch);
    void setEndState(platform::ui::GestureState state);
    static double distanceFromPoint(platform::ui::Point from, platform::ui::Point to);

private:
    void waitFor(const std::shared_ptr<platform::ui::Touch>& touch);
    std::vector<std::pair<std::shared_ptr<platform::ui::Touch>, float>>::iterator findPossible(
        const platform::ui::Touch* touch);

    double m_minimumPressDuration = 0.5;
    float m_allowableMovement = 10;
    std::uint32_t m_maxTouches = 2;
    platform::ui::TouchSet m_touches;
    // Fingers waiting for the delay, each with the path length it moved, in arrival order.
    std::vector<std::pair<std::shared_ptr<platform::ui::Touch>, float>> m_possibleTouches;
    std::vector<std::shared_ptr<platform::Timer>> m_pendingAdds;
};
