/*
 * Answers from the registered session screen, preferring the engine's own error report to the
 * connection's error, and gives an empty text or null when no screen is registered.
 */
#include "src/terminal/ui/Session/ICAEngineBridge.h"

#include "src/terminal/ui/Session/EngineBinding.h"
#include "src/terminal/ui/Session/EngineCallbacks.h"
#include "src/terminal/ui/Session/ICASessionInputView.h"
#include "src/terminal/ui/Session/SessionViewController.h"

std::string ICAEngineBridge::global_error_string() {
    const auto controller = Mac_GetSessionWindowObject();
    if (!controller) return std::string();
    // The engine's own report (its text and number) before the connection's last error.
    if (auto reported = engineErrorText()) return *reported;
    return controller->engineErrorText();
}

std::shared_ptr<platform::ui::Image> ICAEngineBridge::getSessionBitmap() {
    const auto controller = Mac_GetSessionWindowObject();
    // The screen can be registered while it has no desktop view, hence the second test.
    if (!controller || !controller->desktopView()) return nullptr;
    return controller->desktopView()->image();
}
