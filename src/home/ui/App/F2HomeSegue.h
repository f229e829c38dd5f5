#pragma once

#include <memory>

#include "src/shell/F2Segue/F2Segue.h"

class F2WidgetController;

// Segues of the app "Home" that bring the home screen up at a widget, optionally flying the
// widget's panel in from the left.
class F2HomeSegue : public F2Segue {
public:
    static constexpr double kDuzInDelay = 0.8;

    static std::shared_ptr<F2Segue> viewWidgetController(const std::shared_ptr<F2WidgetController>& widget,
                                                         bool duzInAnimation, bool scrollAnimated = false,
                                                         float scrollDuration = 0);
    // Fly-in and an animated scroll over one second.
    static std::shared_ptr<F2Segue> viewWidgetControllerAfterAddedToHome(const std::shared_ptr<F2WidgetController>& widget);

    F2HomeSegue();
};
