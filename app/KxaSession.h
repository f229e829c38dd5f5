#pragma once

#include <filesystem>
#include <memory>
#include <string>

class F2DiagnosticsManager;
class KxaDriver;
class TarvoNotifyManager;

struct KxaSessionOptions {
    std::string gateway;  // "host" or "host:port"
    std::string user;
    std::string password;
    std::string vfob;
    std::string caFile;  // empty: the system's trust store
    std::shared_ptr<F2DiagnosticsManager> diagnostics;  // the log files, made at start
    std::string uploadConfig;  // upload channel settings file; empty: the bundle's
    std::filesystem::path screensFolder;  // where pictures of the screen go
    bool pngEachScreen = false;           // a picture of each new screen
};

// Signs in at the gateway and runs the session on the main run loop: prints the session, its state
// changes and pushes as they come, runs the device driver's commands read from standard input and
// logs off when the input ends or on "quit" (a few seconds at most, whatever the gateway does). Returns the program's exit code (0 after a clean log-off, 1 when the login
// failed).
int runKxaSession(const KxaSessionOptions& options, TarvoNotifyManager& notifyManager);

// The password: $KXA_PASSWORD, else asked on the terminal without echo. Empty when neither is there.
std::string kxaReadPassword(const std::string& user);

// Runs the driver's commands read from standard input, one after the other, until the input ends
// or "quit"; says each screen change as it comes.
void runKxaCommands(KxaDriver& driver);
