#include "platform/remotedesktop/AppLauncher.h"

namespace platform::remotedesktop {

AppLauncher& AppLauncher::shared() {
    static AppLauncher launcher;
    return launcher;
}

bool AppLauncher::launchICASession(const std::string& icaFile, bool sessionSharingEnabled) {
    if (!hooks_.launch) return false;
    auto launch = hooks_.launch;
    launch(icaFile, sessionSharingEnabled);
    return true;
}

}  // namespace platform::remotedesktop
