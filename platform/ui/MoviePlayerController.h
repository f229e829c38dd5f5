#pragma once

namespace platform::ui {

// The system's full-screen movie player, as far as the application meets it: the notification
// it posts (no object, no user info) when a movie leaves full screen, after which a screen may
// need its layout repaired. Nothing plays movies on this device; `postDidExitFullscreen` posts the
// notification as the player would, for a device driver or a test. Main thread.
class MoviePlayerController {
public:
    static constexpr const char* kDidExitFullscreenNotification = "MoviePlayerDidExitFullscreen";

    MoviePlayerController() = delete;

    static void postDidExitFullscreen();
};

}  // namespace platform::ui
