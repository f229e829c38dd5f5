#pragma once

#include <cstddef>
#include <limits>
#include <memory>

#include "platform/ui/GestureRecognizer.h"

namespace platform::ui {

// A drag: Began once the fingers' centroid has moved kMinimumDistance points from where it
// started, Changed on every further move, Ended when the fingers lift (Failed when they lift
// before it began). The translation counts from where the drag started (in window points,
// turned into a view's coordinates by `translationIn`); the velocity is that of the last move, in
// points per second of the touches' timestamps.
class PanGestureRecognizer : public GestureRecognizer {
public:
    static constexpr double kMinimumDistance = 10;

    static std::shared_ptr<PanGestureRecognizer> create(Action action = {});

    std::size_t minimumNumberOfTouches() const { return minimumTouches_; }
    void setMinimumNumberOfTouches(std::size_t n) { minimumTouches_ = n == 0 ? 1 : n; }
    std::size_t maximumNumberOfTouches() const { return maximumTouches_; }
    void setMaximumNumberOfTouches(std::size_t n) { maximumTouches_ = n; }

    // In `view`'s coordinates (its transforms to the window undone); null: the window's.
    Point translationIn(const View* view) const;
    void setTranslation(Point translation, const View* view);
    Point velocityIn(const View* view) const;

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;
    void reset() override;

protected:
    // Whether a drag may begin from where its first finger landed (window coordinates); the
    // edge pan narrows this.
    virtual bool acceptsStart(Point locationInWindow) const {
        (void)locationInWindow;
        return true;
    }
    // The centroid of the followed touches that have not ended, in window coordinates.
    Point centroidInWindow() const;

private:
    std::size_t minimumTouches_ = 1;
    std::size_t maximumTouches_ = std::numeric_limits<std::size_t>::max();
    Point start_;            // window coordinates
    Point translationBase_;  // added to (centroid − start)
    Point lastCentroid_;
    double lastTimestamp_ = 0;
    Point velocity_;         // window points per second
    bool started_ = false;
};

}  // namespace platform::ui
