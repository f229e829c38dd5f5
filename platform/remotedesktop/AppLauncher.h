#pragma once

#include <functional>
#include <string>

namespace platform::remotedesktop {

// The kit's launcher of sessions from a session file. What launching does (make the session and
// present its screen), whether a session's screen is up already and whether a file's application
// can go into the running session are the application's: it installs them. Main thread.
class AppLauncher {
public:
    struct Hooks {
        std::function<void(const std::string& icaFile, bool sessionSharingEnabled)> launch;
        std::function<bool()> hasSessionViewController;
        // The file's seamless flag ("TWIMode"): 1 for a seamless application.
        std::function<int(const std::string& icaFile)> twiMode;
        // Puts the file's application into the running session (blocking; off the main thread):
        // non-zero when it went in.
        std::function<int(const std::string& icaFile)> sessionSharingHandler;
    };

    static AppLauncher& shared();
    void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }
    // Whether a session's screen is up.
    bool hasSessionViewController() const { return hooks_.hasSessionViewController && hooks_.hasSessionViewController(); }
    // False when the application installed no launch. With sharing on, while a session's screen is
    // up, a seamless application is first offered to the running session (on a global queue);
    // only when it does not go in is it launched (back on the main queue). The file's initial
    // program becomes the launched application, named "store:program", and the store's most
    // recent application.
    bool launchICASession(const std::string& icaFile, bool sessionSharingEnabled, const std::string& storeName = {});
    // The kit's name of the application launched last ("store:program"); empty when the file named none.
    const std::string& launchedAppName() const { return launchedAppName_; }
    // That name for a session made from this file; empty for a file the launcher did not launch.
    std::string launchedAppNameFor(const std::string& icaFile) const { return icaFile == launchedFile_ ? launchedAppName_ : std::string(); }

private:
    Hooks hooks_;
    std::string launchedAppName_;
    std::string launchedFile_;
};

}  // namespace platform::remotedesktop
