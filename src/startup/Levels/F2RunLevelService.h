#pragma once

#include <memory>

#include "src/shell/User/F2UserContextObserver.h"
#include "src/startup/RunLevel/F2RunLevelSession.h"

class F2AutoLogging;
class F2BackgroundFetchObserver;
class F2UserContext;
class KXConsoleConfigObserver;

// Makes the per-user context out of everything handed down, starts its services, follows the
// console-logging and background-fetch preferences, installs the server-defined auto-logging rules
// and is the context's log-off delegate. Popping it stops the services and drops the context; the
// rules stay until the level itself goes. It pushes the migration level, then the application level.
class F2RunLevelService : public F2RunLevelSession, public F2UserContextLogoffDelegate {
public:
    static std::shared_ptr<F2RunLevelService> create(F2RunLevelServices services);
    ~F2RunLevelService() override;

    void enterFromPush() override;
    void willPop() override;
    void logoffAndWipe(bool wipe) override { F2RunLevelSession::logoffAndWipe(wipe); }

    std::shared_ptr<F2UserContext> userContext() const { return userContext_; }
    std::shared_ptr<F2AutoLogging> autoLogging() const { return autoLogging_; }
    std::string className() const override { return "F2RunLevelService"; }

private:
    explicit F2RunLevelService(F2RunLevelServices services) : F2RunLevelSession(std::move(services)) {}

    std::shared_ptr<F2UserContext> userContext_;
    std::shared_ptr<KXConsoleConfigObserver> kxConsoleConfigObserver_;
    std::shared_ptr<F2BackgroundFetchObserver> backgroundFetchObserver_;
    std::shared_ptr<F2AutoLogging> autoLogging_;
};
