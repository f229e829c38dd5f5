/*
 * Wires crash and log reporting in two stages that share one F2DiagnosticsManager. The first runs
 * before any session exists and reports the last crash; the second adds a sender and, when a
 * database key can be read, the metrics. Both stages go through the F2AppCrashed singleton, so the
 * session attaches its metrics there and has to detach them again when it ends.
 */
#include "app/KxaDiagnostics.h"

#include <iostream>

#include "src/datacore/TarvoKey/Store.h"
#include "src/diagnostics/crash/F2AppCrashed.h"
#include "src/diagnostics/logs/DiagnosticsProvider.h"
#include "src/diagnostics/logs/F2DiagnosticsManager.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/diagnostics/sending/DiagnosticsSender.h"
#include "src/foundation/kxcpplib/SafeDisplayText.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportUserStore.h"

std::shared_ptr<F2DiagnosticsManager> kxaStartDiagnostics() {
    auto manager = F2DiagnosticsManager::create();
    auto& crashed = F2AppCrashed::sharedInstance();
    if (crashed.hadACrash()) {
        const auto& last = crashed.lastCrashInfo();
        // The crash's name stands in when its type string is empty.
        const std::string type = last.crashTypeString().empty() ? last.name() : last.crashTypeString();
        std::cout << "previous run crashed: " << SafeDisplayText::sanitize(type) << " "
                  << SafeDisplayText::sanitize(last.reason()) << "\n";
        // Cleared after printing, since `last` refers into the crash object.
        crashed.clearLastCrash();
    }
    return manager;
}

KxaDiagnosticsSession::KxaDiagnosticsSession(std::shared_ptr<F2DiagnosticsManager> manager,
                                             std::shared_ptr<TarvoTransport> transport)
    : manager_(std::move(manager)), transport_(std::move(transport)) {
    const auto& provider = manager_->diagnosticsProvider();
    sender_ = DiagnosticsSender::initWithDefaultDiagnosticsProvider(provider);
    transport_->addStateObserver(sender_);
    // The metrics database key comes from the signed-in user's key store.
    std::string key;
    // A failure here costs the metrics alone: the key stays empty, metrics_ stays null and the log
    // sender still works.
    try {
        auto store = Tarvo::Key::Store::create(TarvoTransportUserStore::userUuid());
        if (store->unlock()) key = store->key(F2Metrics::kDatabaseKeyName);
    } catch (const std::exception& e) {
        KXLOG_ERROR(KXConsoleCategory::METRICS, "kxa: no key for the metrics: %s", e.what());
    }
    if (!key.empty()) {
        metrics_ = F2Metrics::initWithUserTransport(transport_, provider, key);
        transport_->addStateObserver(metrics_);
    }
    F2AppCrashed::sharedInstance().setMetrics(metrics_);
}

void KxaDiagnosticsSession::didStartRunning() {
    if (metrics_) metrics_->runningStateDidStart();
    const auto& provider = manager_->diagnosticsProvider();
    if (provider && provider->hasCrashes()) sender_->sendLogs(provider, false);
}

// Can run twice, once by an explicit call and again from the destructor.
void KxaDiagnosticsSession::end() {
    if (manager_->diagnosticsProvider()) manager_->diagnosticsProvider()->flush();
    if (metrics_) {
        // The singleton outlives this session, so it lets go of the metrics before they are
        // halted.
        F2AppCrashed::sharedInstance().setMetrics(nullptr);
        metrics_->halt();
        metrics_->waitForQueue();
    }
}

KxaDiagnosticsSession::~KxaDiagnosticsSession() { end(); }
