#pragma once

#include <memory>
#include <mutex>

#include "src/startup/Levels/F2RetryBackoff.h"
#include "src/startup/RunLevel/F2RunLevelSession.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"

class KXATarvoManager;
class KXAUserServiceRegistry;

// Makes the signed-in user's services of every module (among them the synced-queue owner), starts
// them and waits until the queue keys are ready; then pushes the preferences level once. A failed
// key request is retried on reconnection and on a back-off (2 s doubling to 60 s); after five
// failures the session ends (log-off without wipe, "Could not connect to Kestrolan"). A request
// that failed because the connection was lost under it (or was down) is no failure of the keys:
// it is not counted, and the next start of the running state asks again.
class F2RunLevelTarvoQ : public F2RunLevelSession, public TarvoTransportStateRunningObserver {
public:
    static std::shared_ptr<F2RunLevelTarvoQ> create(F2RunLevelServices services,
                                                    F2RetryBackoff keyRetry = F2RetryBackoff{});
    ~F2RunLevelTarvoQ() override;

    void enterFromPush() override;
    void willPop() override;
    void runningStateDidStart() override;
    void runningStateDidStop() override;

    bool setupTarvoQManager();
    void proceedToNextStateIfNeeded();

    std::shared_ptr<KXATarvoManager> tarvoManager() const { return tarvoManager_; }
    std::shared_ptr<KXAUserServiceRegistry> userServices() const { return userServices_; }
    int keyFailures() const;

    std::string className() const override { return "F2RunLevelTarvoQ"; }

private:
    F2RunLevelTarvoQ(F2RunLevelServices services, F2RetryBackoff keyRetry)
        : F2RunLevelSession(std::move(services)), keyRetry_(keyRetry) {}
    std::shared_ptr<F2RunLevelTarvoQ> self();
    void keysAnswered(bool success);

    mutable std::recursive_mutex stateMutex_;  // guards the flags and the failure count
    bool proceededToNextState_ = false;
    bool requestingKeys_ = false;
    bool keysConfirmed_ = false;
    int keyFailures_ = 0;
    bool connectionLostSinceRequest_ = false;  // the running state stopped after the last key request
    F2RetryBackoff keyRetry_;
    std::shared_ptr<KXAUserServiceRegistry> userServices_;
    std::shared_ptr<KXATarvoManager> tarvoManager_;
};
