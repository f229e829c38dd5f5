#pragma once

#include <memory>

#include "src/shell/Interfaces/F2Interface.h"

class F2Segue;
class F2WidgetController;

// Offered by the home app once it is set up.
class F2HomeInterface : public virtual F2Interface {
public:
    static constexpr const char* kInterfaceName = "F2HomeInterface";
    // The segue that shows the home screen at the widget, flying it in when asked.
    virtual std::shared_ptr<F2Segue> viewWidgetController(const std::shared_ptr<F2WidgetController>& widgetController,
                                                          bool duzInAnimation) = 0;
};
