/*
 * Turns a session file into a launch: it reads the program the file names, records that name and
 * the file, then either offers the application to the running session or calls the installed
 * launch hook. An offer blocks on a global queue and comes back to the main queue for its result.
 * Without a launch hook nothing is recorded.
 */
#include "platform/remotedesktop/AppLauncher.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "platform/dispatch/Queue.h"
#include "platform/remotedesktop/StoreManager.h"

namespace platform::remotedesktop {

namespace {

// The program a session file starts ("InitialProgram=#name", the key in any case), without its "#".
std::string initialProgram(std::string_view file) {
    constexpr std::string_view key = "initialprogram=";
    std::size_t start = 0;
    // Cuts at CR or LF, so a CRLF only adds an empty line that matches nothing. The first matching
    // line wins: "InitialProgram=#Calc" gives "Calc".
    while (start < file.size()) {
        std::size_t end = file.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = file.size();
        const auto line = file.substr(start, end - start);
        if (line.size() >= key.size() &&
            std::equal(key.begin(), key.end(), line.begin(), [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); })) {
            auto program = line.substr(key.size());
            if (!program.empty() && program.front() == '#') program.remove_prefix(1);
            return std::string(program);
        }
        start = end + 1;
    }
    return {};
}

}  // namespace

AppLauncher& AppLauncher::shared() {
    static AppLauncher launcher;
    return launcher;
}

bool AppLauncher::launchICASession(const std::string& icaFile, bool sessionSharingEnabled, const std::string& storeName) {
    if (!hooks_.launch) return false;
    const auto program = initialProgram(icaFile);
    launchedAppName_ = program.empty() ? std::string() : storeName + ":" + program;
    launchedFile_ = icaFile;
    if (!launchedAppName_.empty()) StoreManager::sharedStoreManager().addRecentApp(launchedAppName_);
    auto launch = hooks_.launch;
    if (sessionSharingEnabled && hooks_.sessionSharingHandler && hooks_.twiMode && hasSessionViewController() &&
        hooks_.twiMode(icaFile) == 1) {
        auto share = hooks_.sessionSharingHandler;
        // The hooks and the file are captured by value because the closures run after this call
        // has returned. The true below therefore means handed on, not yet launched.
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
