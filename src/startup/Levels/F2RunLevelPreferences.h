#pragma once

#include <memory>
#include <mutex>

#include "src/dataservices/TarvoPref/KXATarvoPrefObservers.h"
#include "src/startup/RunLevel/F2RunLevelSession.h"

class F2ModalLoadingView;
class KXATarvoPrefManager;
namespace platform {
class Timer;
}

// Makes the user's synced-preference manager and, when no preference download has finished on this
// device since the last log-off with wipe, waits for the backfill under "Downloading settings..."
// while a 2 s timer keeps the queues synchronising. A backfill that does not finish within 60 s is
// given up on: the level goes on with the stored preferences and the next start waits again.
class F2RunLevelPreferences : public F2RunLevelSession, public KXATarvoPrefManagerObserver {
public:
    static constexpr const char* kSentBackfillRequestKey = "kF2RunLevelPreferencesSentBackfillRequestKey";
    static constexpr double kSyncInterval = 2.0;
    static constexpr double kBackfillTimeout = 60.0;
    static constexpr const char* kLoadingText = "Downloading settings...";

    static std::shared_ptr<F2RunLevelPreferences> create(F2RunLevelServices services);
    ~F2RunLevelPreferences() override;

    void enterFromPush() override;
    void willPop() override;

    static void wipePreferenceSynchronizationState();
    static bool hasSynchronizedPreferences();
    static bool shouldWaitForSynchronizationToFinish();
    static void setWaitForSynchronizationToFinish(bool wait);

    void tarvoPrefBackfillRequestSent(KXATarvoPrefManager& manager, bool sent) override;
    void tarvoPrefManagerHasBackfilled(KXATarvoPrefManager& manager) override;

    std::shared_ptr<KXATarvoPrefManager> tarvoPrefManager() const { return tarvoPrefManager_; }
    std::shared_ptr<F2ModalLoadingView> loadingView() const;
    bool hasAlreadyPushed() const;

    std::string className() const override { return "F2RunLevelPreferences"; }

private:
    explicit F2RunLevelPreferences(F2RunLevelServices services) : F2RunLevelSession(std::move(services)) {}
    std::shared_ptr<F2RunLevelPreferences> self();
    void startSyncTimer();
    void stopSyncTimer();
    void showLoadingPrefsView();
    void proceedToNextState();
    void backfillTimedOut();

    mutable std::recursive_mutex stateMutex_;  // guards m_hasAlreadyPushed and loadingView_
    bool m_hasAlreadyPushed = false;
    bool waitingForBackfill_ = false;
    std::shared_ptr<KXATarvoPrefManager> tarvoPrefManager_;
    std::shared_ptr<platform::Object> prefTransportObserver_;
    std::shared_ptr<F2ModalLoadingView> loadingView_;
    std::shared_ptr<platform::Timer> syncTimer_;
};
