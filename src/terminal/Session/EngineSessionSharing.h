#pragma once

#include <functional>
#include <optional>
#include <string>

// Whether a new application can go into the session that runs already: the kit's launcher asks
// `sessionSharingHandler` with the new session file. The kit's sharing operations come in
// `SessionSharingOperations` (a missing one answers 0, or does not wait). Blocking: the kit's
// launcher calls it off the main thread.
struct SessionSharingOperations {
    // 0: the running session can take the request; 2: not yet (a launch under way); any other
    // value: never.
    std::function<int()> considerSessionSharing;
    // Starts the program in the running session; 0 in the low 16 bits on success.
    std::function<int(const std::string& program, const std::string& text)> sharingRequestHandler;
    // Waits for the shared program's seamless window; its answer is the handler's.
    std::function<int()> waitForSeamlessSessionLaunch;
    // Waits this many seconds (the real sleep unless installed).
    std::function<void(double seconds)> wait;
};

void SharingInstallKitOperations(SessionSharingOperations operations);

// Asks the kit whether the session can be shared, waiting 1 s after each "not yet" and giving up
// after the eleventh; then starts the file's initial program in it and waits for its window.
// 0 when the session cannot be shared, the file has no initial program or the request failed.
int sessionSharingHandler(const std::optional<std::string>& icaFile);
