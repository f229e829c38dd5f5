#pragma once

#include <memory>
#include <string>

class F2DiagnosticsManager;
class TarvoNotifyManager;

struct KxaSessionOptions {
    std::string gateway;  // "host" or "host:port"
    std::string user;
    std::string password;
    std::string vfob;
    std::string caFile;  // empty: the system's trust store
    std::shared_ptr<F2DiagnosticsManager> diagnostics;  // the log files, made at start
    std::string uploadConfig;  // upload channel settings file; empty: the bundle's
};

// Signs in at the gateway and runs the session on the main run loop: prints the session, its state
// changes and pushes as they come, runs the commands read from standard input and logs off when
// the input ends. Returns the program's exit code (0 after a clean log-off, 1 when the login
// failed).
int runKxaSession(const KxaSessionOptions& options, TarvoNotifyManager& notifyManager);

// The password: $KXA_PASSWORD, else asked on the terminal without echo. Empty when neither is there.
std::string kxaReadPassword(const std::string& user);
