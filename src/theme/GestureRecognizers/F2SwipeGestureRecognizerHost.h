#pragma once

// What the split view's swipe recogniser asks of the split view: whether its master is hidden.
// The shell installs its split view as the host; without one the recogniser swipes as usual.
class F2SwipeGestureRecognizerHost {
public:
    virtual ~F2SwipeGestureRecognizerHost() = default;
    virtual bool masterHidden() const = 0;
};
