#pragma once

#include <functional>
#include <string>

namespace platform::remotedesktop {

// The kit's launcher of sessions from a session file. What launching does (make the session and
// present its screen) and whether a session's screen is up already are the application's: it
// installs them. Main thread.
class AppLauncher {
public:
    struct Hooks {
        std::function<void(const std::string& icaFile, bool sessionSharingEnabled)> launch;
        std::function<bool()> hasSessionViewController;
    };

    static AppLauncher& shared();
    void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }
    // Whether a session's screen is up.
    bool hasSessionViewController() const { return hooks_.hasSessionViewController && hooks_.hasSessionViewController(); }
    // False when the application installed no launch.
    bool launchICASession(const std::string& icaFile, bool sessionSharingEnabled);

private:
    Hooks hooks_;
};

}  // namespace platform::remotedesktop
