#include "platform/remotedesktop/ICASessionMenuController.h"

#include <algorithm>

namespace platform::remotedesktop {

void ICASessionMenuController::setDisplayNumber(int number) { displayNumber_ = std::max(number, 0); }

void ICASessionMenuController::setAppSwitcherEnabled(bool enabled) { appSwitcherEnabled_ = enabled; }

void ICASessionMenuController::appSwitcherPressed() {
    if (!appSwitcherEnabled_ || !appSwitcherAction_) return;
    auto action = appSwitcherAction_;
    action();
}

void ICASessionMenuController::toggleMenu(bool open) { open_ = open; }

void ICASessionMenuController::toggleTouchView() { touchViewVisible_ = !touchViewVisible_; }

}  // namespace platform::remotedesktop
