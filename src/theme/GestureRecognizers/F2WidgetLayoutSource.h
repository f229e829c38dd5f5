#pragma once

#include <optional>

// Implemented by the content view of a home widget: it tells the layout its widget has, so that
// views inside it (the split view's swipe, for one) can ask without knowing the home screen.
class F2WidgetLayoutSource {
public:
    virtual ~F2WidgetLayoutSource() = default;
    // The `widgetLayout` of the widget shown, nothing while no widget uses the view.
    virtual std::optional<int> widgetLayoutOfWidget() const = 0;
};
