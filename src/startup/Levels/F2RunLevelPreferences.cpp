/*
 * Sets up the preference manager, decides whether the user has to wait for a first backfill, and
 * then pushes the message-service level. The push can be triggered by preferences that are already
 * synchronised, by the manager's answer about the backfill, or by the timeout. All of these end in
 * proceedToNextState(), where m_hasAlreadyPushed lets only the first one through. A flag in the
 * device's defaults carries the state of the backfill from one start to the next.
 */
#include "src/startup/Levels/F2RunLevelPreferences.h"

#include "platform/dispatch/Queue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/dataservices/TarvoPref/KXATarvoPrefManager.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/startup/Auth/F2RunLevelAuth.h"
#include "src/startup/Levels/F2RunLevelMessageService.h"
#include "src/startup/Root/F2RootViewController.h"
#include "src/startup/RunLevel/F2RunLevelManager.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportUserStore.h"

std::shared_ptr<F2RunLevelPreferences> F2RunLevelPreferences::create(F2RunLevelServices services) {
    return std::shared_ptr<F2RunLevelPreferences>(new F2RunLevelPreferences(std::move(services)));
}

F2RunLevelPreferences::~F2RunLevelPreferences() {
    platform::RunLoop::main().cancelPerforms(this);
    if (syncTimer_) syncTimer_->invalidate();
}

std::shared_ptr<F2RunLevelPreferences> F2RunLevelPreferences::self() {
    return std::static_pointer_cast<F2RunLevelPreferences>(shared_from_this());
}

// Removes the flag instead of storing false, because a stored false means that a backfill has
// finished. With the key absent, the next start waits again.
void F2RunLevelPreferences::wipePreferenceSynchronizationState() {
    auto& defaults = platform::UserDefaults::standard();
    defaults.remove(kSentBackfillRequestKey);
    defaults.synchronize();
}

// The key has three states: absent means that no backfill is known, true that one is still
// awaited, and false that one has completed. Only a stored false gives true here, which is why the
// object is read and tested for null first.
bool F2RunLevelPreferences::hasSynchronizedPreferences() {
    const auto value = platform::UserDefaults::standard().object(kSentBackfillRequestKey);
    return !value.isNull() && !value.boolValue();
}

bool F2RunLevelPreferences::shouldWaitForSynchronizationToFinish() {
    return platform::UserDefaults::standard().boolValue(kSentBackfillRequestKey);
}

void F2RunLevelPreferences::setWaitForSynchronizationToFinish(bool wait) {
    auto& defaults = platform::UserDefaults::standard();
    defaults.set(kSentBackfillRequestKey, wait);
    defaults.synchronize();
}

// Hands out a copy of the pointer taken under the lock, so callers can hide the view after the
// lock is released.
std::shared_ptr<F2ModalLoadingView> F2RunLevelPreferences::loadingView() const {
    std::lock_guard lock(stateMutex_);
    return loadingView_;
}

bool F2RunLevelPreferences::hasAlreadyPushed() const {
    std::lock_guard lock(stateMutex_);
    return m_hasAlreadyPushed;
}

void F2RunLevelPreferences::enterFromPush() {
    // Read before the manager is set up, since the manager's answers change the same flag.
    const bool synced = hasSynchronizedPreferences();
    auto transport = services_.transport.lock();
    auto tarvoManager = services_.tarvoManager.lock();
    tarvoPrefManager_ =
        KXATarvoPrefManager::create(tarvoManager, std::to_string(TarvoTransportUserStore::userUuid()));
    // services_ holds the manager weakly; tarvoPrefManager_ is the reference with which this level
    // keeps it alive.
    services_.tarvoPrefManager = tarvoPrefManager_;
    startSyncTimer();
    // Observers are registered before setupTarvoPref(), so an answer given during the setup is not
    // missed. A synchronised start needs no answer and does not register for the backfill.
    if (!synced) tarvoPrefManager_->addManagerObserver(self());
    prefTransportObserver_ = tarvoPrefManager_->makeTransportObserver();
    if (transport && prefTransportObserver_) transport->addStateObserver(prefTransportObserver_);
    tarvoPrefManager_->setupTarvoPref();
    if (synced) {
        proceedToNextState();
        return;
    }
    // A backfill that never completes must not keep the user waiting for ever.
    std::weak_ptr<F2RunLevelPreferences> weakSelf = self();
    // The level itself is the token by which cancelPerforms(this) finds this call, while the weak
    // pointer keeps a pending timeout from prolonging the level's life.
    platform::RunLoop::main().performAfter(
        kBackfillTimeout,
        [weakSelf] {
            if (auto level = weakSelf.lock()) level->backfillTimedOut();
        },
        this);
}

void F2RunLevelPreferences::willPop() {
    platform::RunLoop::main().cancelPerforms(this);
    stopSyncTimer();
    {
        std::lock_guard lock(stateMutex_);
        // Cleared so that the level can push again if it is entered once more.
        m_hasAlreadyPushed = false;
    }
    auto transport = services_.transport.lock();
    if (transport && prefTransportObserver_) transport->removeStateObserver(prefTransportObserver_);
    if (auto tarvoManager = services_.tarvoManager.lock()) tarvoManager->setPrefManager(nullptr);
    auto loading = loadingView();
    if (loading) loading->hideLoadingAnimated(false);
}

void F2RunLevelPreferences::startSyncTimer() {
    std::weak_ptr<KXATarvoManager> tarvoManager = services_.tarvoManager;
    // The timer captures the queue manager weakly and not the level, so a tick after the manager
    // has gone does nothing.
    syncTimer_ = platform::Timer::create(kSyncInterval, true, [tarvoManager](platform::Timer&) {
        if (auto m = tarvoManager.lock()) m->syncQueues();
    });
    platform::RunLoop::current().add(syncTimer_);
}

void F2RunLevelPreferences::stopSyncTimer() {
    if (syncTimer_) syncTimer_->invalidate();
    syncTimer_.reset();
}

void F2RunLevelPreferences::tarvoPrefBackfillRequestSent(KXATarvoPrefManager& manager, bool sent) {
    (void)manager;
    // The mutex must be recursive: on the main thread showLoadingPrefsView() runs its work at once
    // and takes this lock a second time.
    std::lock_guard lock(stateMutex_);
    if (m_hasAlreadyPushed) return;
    // A request from an earlier start counts too. If that start timed out, the flag is still true,
    // and the level waits even when sent is false now.
    if (sent || shouldWaitForSynchronizationToFinish()) {
        setWaitForSynchronizationToFinish(true);
        waitingForBackfill_ = true;
        showLoadingPrefsView();
        return;
    }
    // No backfill is coming, so the level goes on without one. The flag is left untouched, and the
    // push is checked again on the main queue because another path may have pushed meanwhile.
    std::weak_ptr<F2RunLevelPreferences> weakSelf = self();
    platform::dispatch::Queue::main()->async([weakSelf] {
        if (auto level = weakSelf.lock(); level && !level->hasAlreadyPushed()) level->proceedToNextState();
    });
}

void F2RunLevelPreferences::tarvoPrefManagerHasBackfilled(KXATarvoPrefManager& manager) {
    (void)manager;
    std::lock_guard lock(stateMutex_);
    if (m_hasAlreadyPushed) return;
    // Stored before the hop to the main queue, so the finished backfill is remembered even if the
    // level is gone by the time the block runs.
    setWaitForSynchronizationToFinish(false);
    std::weak_ptr<F2RunLevelPreferences> weakSelf = self();
    platform::dispatch::Queue::main()->async([weakSelf] {
        auto level = weakSelf.lock();
        if (!level || level->hasAlreadyPushed()) return;
        if (auto loading = level->loadingView()) loading->hideLoadingAnimated(true);
        {
            std::lock_guard lock(level->stateMutex_);
            level->loadingView_.reset();
        }
        level->proceedToNextState();
    });
}

void F2RunLevelPreferences::backfillTimedOut() {
    if (hasAlreadyPushed() || !manager()) return;
    // The wait flag stays as it is, so the next start waits for the backfill again.
    KXLOG_WARN(KXConsoleCategory::RUNLEVEL, "No preference backfill after %d s: going on with the stored preferences",
               static_cast<int>(kBackfillTimeout));
    if (auto loading = loadingView()) loading->hideLoadingAnimated(true);
    {
        std::lock_guard lock(stateMutex_);
        loadingView_.reset();
    }
    proceedToNextState();
}

void F2RunLevelPreferences::showLoadingPrefsView() {
    std::weak_ptr<F2RunLevelPreferences> weakSelf = self();
    auto show = [weakSelf] {
        auto level = weakSelf.lock();
        if (!level) return;
        std::lock_guard lock(level->stateMutex_);
        if (level->m_hasAlreadyPushed) return;
        level->loadingView_.reset();
        auto root = level->services_.rootViewController.lock();
        if (!root) return;
        auto current = root->currentViewController();
        // Looks through a navigation controller to the screen on top, as that is what the login
        // screen's controller is compared with below.
        if (auto navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(current))
            current = navigation->topViewController();
        auto auth = level->manager() ? level->manager()->find<F2RunLevelAuth>() : nullptr;
        auto loginScreen = auth ? auth->shownLoginScreen : nullptr;
        // When the login screen is still in front with its own loading view, that view is taken
        // over and only its text changes, so no second one is laid on top of it.
        if (loginScreen && current && loginScreen->viewController() == current && loginScreen->loadingView()) {
            level->loadingView_ = loginScreen->loadingView();
            level->loadingView_->setText(kLoadingText);
            return;
        }
        level->loadingView_ = F2ModalLoadingView::modalLoadingViewFromNib();
        if (level->loadingView_ && current)
            level->loadingView_->showLoadingInView(current->view(), kLoadingText, 1.0, true, [] {});
    };
    if (platform::RunLoop::main().isCurrent()) {
        show();
    } else {
        platform::dispatch::Queue::main()->async(show);
    }
}

void F2RunLevelPreferences::proceedToNextState() {
    platform::RunLoop::main().cancelPerforms(this);
    stopSyncTimer();
    std::lock_guard lock(stateMutex_);
    if (m_hasAlreadyPushed) return;
    // Set before the push, under the lock, so a late backfill answer or timeout finds it true and
    // returns.
    m_hasAlreadyPushed = true;
    // The queue manager learns of the preference manager before the next level is entered;
    // willPop() takes it back.
    if (auto tarvoManager = services_.tarvoManager.lock()) tarvoManager->setPrefManager(tarvoPrefManager_);
    pushLevel(F2RunLevelMessageService::create(services_));
}
