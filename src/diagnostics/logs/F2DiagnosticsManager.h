#pragma once

#include <memory>

#include "platform/foundation/NotificationCenter.h"

class DiagnosticsProvider;

// Makes the provider at start-up, installs it in the logging front end and flushes it as the
// application changes state: becoming active re-reads the logging switch and flushes, resigning
// flushes, a memory warning logs "Memory Warning Received" and flushes. Main thread.
class F2DiagnosticsManager : public std::enable_shared_from_this<F2DiagnosticsManager> {
public:
    static std::shared_ptr<F2DiagnosticsManager> create();
    // With a provider made elsewhere (tests).
    static std::shared_ptr<F2DiagnosticsManager> createWithProvider(std::shared_ptr<DiagnosticsProvider> provider);
    ~F2DiagnosticsManager();

    const std::shared_ptr<DiagnosticsProvider>& diagnosticsProvider() const { return provider_; }

    void applicationDidBecomeActive();
    void applicationWillResignActive();
    void applicationDidReceiveMemoryWarning();

    struct Passkey;
    F2DiagnosticsManager(const Passkey&, std::shared_ptr<DiagnosticsProvider> provider);

private:
    void notificationsSubscribe();
    void notificationsUnsubscribe();

    std::shared_ptr<DiagnosticsProvider> provider_;
    platform::ObserverToken becomeActive_;
    platform::ObserverToken resignActive_;
    platform::ObserverToken memoryWarning_;
};
