#include "platform/remotedesktop/AppLauncher.h"

#include "platform/dispatch/Queue.h"

namespace platform::remotedesktop {

AppLauncher& AppLauncher::shared() {
    static AppLauncher launcher;
    return launcher;
}

bool AppLauncher::launchICASession(const std::string& icaFile, bool sessionSharingEnabled) {
    if (!hooks_.launch) return false;
    auto launch = hooks_.launch;
    if (sessionSharingEnabled && hooks_.sessionSharingHandler && hooks_.twiMode && hasSessionViewController() &&
        hooks_.twiMode(icaFile) == 1) {
        auto share = hooks_.sessionSharingHandler;
        dispatch::Queue::global()->async([share, launch, icaFile] {
            const int shared = share(icaFile);
            dispatch::Queue::main()->async([shared, launch, icaFile] {
                if (!shared) launch(icaFile, true);
            });
        });
        return true;
    }
    launch(icaFile, sessionSharingEnabled);
    return true;
}

}  // namespace platform::remotedesktop
