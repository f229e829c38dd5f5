/*
 * Answers a request to reveal a widget with the home segue, passing both arguments on unchanged.
 */
#include "src/home/ui/App/F2HomeInterfaceProvider.h"

#include "src/home/ui/App/F2HomeSegue.h"

std::shared_ptr<F2Segue> F2HomeInterfaceProvider::viewWidgetController(
    const std::shared_ptr<F2WidgetController>& widgetController, bool duzInAnimation) {
    return F2HomeSegue::viewWidgetController(widgetController, duzInAnimation);
}
