#include "src/terminal/ui/Session/ICAEngineBridge.h"

#include "src/terminal/ui/Session/EngineCallbacks.h"
#include "src/terminal/ui/Session/ICASessionInputView.h"
#include "src/terminal/ui/Session/SessionViewController.h"

std::string ICAEngineBridge::global_error_string() {
    const auto controller = Mac_GetSessionWindowObject();
    return controller ? controller->engineErrorText() : std::string();
}

std::shared_ptr<platform::ui::Image> ICAEngineBridge::getSessionBitmap() {
    const auto controller = Mac_GetSessionWindowObject();
    if (!controller || !controller->desktopView()) return nullptr;
    return controller->desktopView()->image();
}
