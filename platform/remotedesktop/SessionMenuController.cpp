#include "platform/remotedesktop/SessionMenuController.h"

#include <algorithm>

namespace platform::remotedesktop {

void SessionMenuController::setDisplayNumber(int number) { displayNumber_ = std::max(number, 0); }

void SessionMenuController::setAppSwitcherEnabled(bool enabled) { appSwitcherEnabled_ = enabled; }

void SessionMenuController::toggleMenu(bool open) { open_ = open; }

}  // namespace platform::remotedesktop
