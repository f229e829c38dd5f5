#pragma once

#include <memory>

class F2WidgetController;
class F2WidgetData;

// How a widget picker asks the screen that opened it to check, add or remove a widget: the screen
// decides what taking a widget means (the column, or the banner).
class F2HomeCustomizeProtocol {
public:
    virtual ~F2HomeCustomizeProtocol() = default;
    virtual bool isWidgetOnScreen(const std::shared_ptr<F2WidgetData>& data) = 0;
    // Whether the widget was taken.
    virtual bool addWidget(const std::shared_ptr<F2WidgetController>& widget) = 0;
    // Whether the widget was removed.
    virtual bool removeWidget(const std::shared_ptr<F2WidgetController>& widget) = 0;
};
