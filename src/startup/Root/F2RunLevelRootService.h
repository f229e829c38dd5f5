#pragma once

#include <memory>

#include "platform/foundation/NotificationCenter.h"
#include "src/startup/RunLevel/F2RunLevelSession.h"

namespace KestrolanLP::security::cryptwrapper::X509 {
class GlobalResourceManager;
}
class F2MemoryWarningListener;

// Prepares what every later level needs before any user is known: the theme, the application's
// folders, the settings defaults, the crypto library's global resources, and two reactions for the
// whole run (settings re-read on return to the foreground, reply caches dropped on a memory
// warning). Then pushes the authentication level. It stays for the whole run.
class F2RunLevelRootService : public F2RunLevelSession {
public:
    static std::shared_ptr<F2RunLevelRootService> create(F2RunLevelServices services);
    ~F2RunLevelRootService() override;

    void enterFromPush() override;
    void willPop() override;

    static void setupTheme();
    // Stores the settings screens' defaults for keys without a value and registers the rest.
    static void ensureUserDefaultsAreLoaded();

    std::string className() const override { return "F2RunLevelRootService"; }

    // Where a developer keeps a memory-warning indicator for the run; nothing fills it.
    std::shared_ptr<F2MemoryWarningListener> memoryWarningListener;

private:
    explicit F2RunLevelRootService(F2RunLevelServices services) : F2RunLevelSession(std::move(services)) {}
    void notificationsSubscribe();
    void notificationsUnsubscribe();

    std::shared_ptr<KestrolanLP::security::cryptwrapper::X509::GlobalResourceManager> mOpenSSLGlobalResourceManager;
    platform::ObserverToken foregroundObserver_;
    platform::ObserverToken memoryWarningObserver_;
};
