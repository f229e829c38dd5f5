/*
 * Hands the full-screen exit notification's name, and nothing else, to the default notification
 * center.
 */
#include "platform/ui/MoviePlayerController.h"

#include "platform/foundation/NotificationCenter.h"

namespace platform::ui {

void MoviePlayerController::postDidExitFullscreen() {
    NotificationCenter::defaultCenter().post(kDidExitFullscreenNotification);
}

}  // namespace platform::ui
