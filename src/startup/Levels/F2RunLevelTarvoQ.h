#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/startup/Levels/F2RetryBackoff.h"
#include "src/startup/RunLevel/F2RunLevelSession.h"
#include "src/transport/TarvoTransport/TarvoTransportObservers.h"

class KXAUserServiceRegistry;

// Makes the signed-in user's services of every module (among them the synced-queue owner), starts
// them and waits until the queue keys are ready; then pushes the preferences level once. Keys the
// server did not confirm are asked for again on a fresh connection: after a back-off (2 s doubling
// to 60 s) the transport is moved to its Disconnected state, which reconnects and logs in again,
// and the running state's start asks anew; after five refusals the session ends (log-off without
// wipe, "Could not connect to Kestrolan"). A request that never reached the server (the connection
// lost under it, or down) is no failure of the keys: it is not counted, and the next start of the
// running state, or a pause, asks again on the same session.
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
    void keysAnswered(KXATarvoManager::KeysAnswer answer, std::uint64_t request);
    // After a refusal of `refusedRequest`, unless asked again since: a new connection and login.
    void reconnectForKeys(std::uint64_t refusedRequest);

    mutable std::recursive_mutex stateMutex_;  // guards the flags and the failure count
    bool proceededToNextState_ = false;
    bool requestingKeys_ = false;
    bool keysConfirmed_ = false;
    int keyFailures_ = 0;
    bool connectionLostSinceRequest_ = false;  // the running state stopped after the last key request
    std::uint64_t keyRequest_ = 0;             // the last key request made, to know its answer from older ones
    F2RetryBackoff keyRetry_;
    std::shared_ptr<KXAUserServiceRegistry> userServices_;
    std::shared_ptr<KXATarvoManager> tarvoManager_;
};
