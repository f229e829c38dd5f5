#pragma once

#include <memory>

class DiagnosticsSender;
class F2DiagnosticsManager;
class F2Metrics;
class TarvoTransport;

// What kxa makes of the diagnostics subsystem until the start-up run levels exist: the log files
// at start, the log sender once signed in, the metrics and the crash hand-over at login.

// Makes the diagnostics manager (log files under <home>/Library/Caches/logs/), prints
// "previous run crashed: <type> <reason>" when the last run ended abnormally and forgets it.
std::shared_ptr<F2DiagnosticsManager> kxaStartDiagnostics();

// The signed-in part: the sender answers the log service's pushes, the metrics record and send,
// the crash bookkeeping hands over the last native report and crash logs are uploaded.
class KxaDiagnosticsSession {
public:
    KxaDiagnosticsSession(std::shared_ptr<F2DiagnosticsManager> manager, std::shared_ptr<TarvoTransport> transport);
    ~KxaDiagnosticsSession();
    KxaDiagnosticsSession(const KxaDiagnosticsSession&) = delete;
    KxaDiagnosticsSession& operator=(const KxaDiagnosticsSession&) = delete;

    // Once the transport runs: starts the metrics' kick timer and uploads crash logs.
    void didStartRunning();
    // Before log-off: writes out buffered lines and stops the metrics.
    void end();

private:
    std::shared_ptr<F2DiagnosticsManager> manager_;
    std::shared_ptr<TarvoTransport> transport_;
    std::shared_ptr<DiagnosticsSender> sender_;
    std::shared_ptr<F2Metrics> metrics_;
};
