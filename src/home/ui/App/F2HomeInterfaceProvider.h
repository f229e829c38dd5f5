#pragma once

#include "src/shell/Interfaces/F2HomeInterface.h"

// The home app's answer to other apps that want to show a widget on the home screen.
class F2HomeInterfaceProvider : public F2HomeInterface {
public:
    std::shared_ptr<F2Segue> viewWidgetController(const std::shared_ptr<F2WidgetController>& widgetController,
                                                  bool duzInAnimation) override;
};
