#pragma once

#include <optional>

namespace platform::ui {
class View;
}

// What the split view's swipe recogniser asks of the screens around it: the shell's split view
// says whether its master is hidden, the home screen which layout the widget around a view has.
// The shell installs its split view as the host; without one the recogniser swipes as usual.
class F2SwipeGestureRecognizerHost {
public:
    virtual ~F2SwipeGestureRecognizerHost() = default;
    virtual bool masterHidden() const = 0;
    // The `widgetLayout` of the home widget holding the view, if it lies in one.
    virtual std::optional<int> widgetLayoutForView(const platform::ui::View& view) const {
        (void)view;
        return std::nullopt;
    }
};
