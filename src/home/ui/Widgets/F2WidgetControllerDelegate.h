#pragma once

class F2WidgetController;

// Told when a widget wants another height for its content (the home widget list).
class F2WidgetControllerDelegate {
public:
    virtual ~F2WidgetControllerDelegate() = default;
    virtual void widgetControllerDidChangePreferredHeightFrom(F2WidgetController& widgetController, double oldHeight) = 0;
};
