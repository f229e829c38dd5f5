#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/foundation/Date.h"
#include "src/foundation/F2WeakList/F2WeakList.h"
#include "src/settings/Authentication/F2PasswordEntryDelegate.h"

class F2FunctionReclaimPresenter;
class F2PasswordEntryScreen;
class TarvoTransport;

namespace platform {
class Timer;
}

// Inactivity locks of functions (a web-app package declares its delay in whole minutes; the
// package name is the function name). Per function it keeps the delay and the time of the last
// accepted user activity, runs one inactivity timer for the function on screen, decides whether
// a function needs unlocking, and runs the unlock dialogue: the login password goes to the
// gateway as a terminal lock, and a successful unlock marks every function active and tells
// every registered screen to hide its function-locked overlay.
//
// One per logged-in session; the maps live in memory only. Main thread: the timer is scheduled
// on the run loop of the thread that reports activity, and the transport's answer is moved to
// the main queue before it touches state. The password is passed on and never kept.
class F2FunctionLockManager : public std::enable_shared_from_this<F2FunctionLockManager>,
                              public F2PasswordEntryDelegate {
public:
    static constexpr const char* kUnlockTitle = "Unlock Function";
    static constexpr const char* kUnlockPrompt = "This function has been locked due to inactivity.";
    // Activity reports closer than this to the last accepted one are ignored (unless immediate).
    static constexpr double kActivityGraceSeconds = 15;

    // Over the session's transport (held weakly); empty maps and list, no timer.
    static std::shared_ptr<F2FunctionLockManager> create(const std::shared_ptr<TarvoTransport>& transport);
    explicit F2FunctionLockManager(const std::shared_ptr<TarvoTransport>& transport);
    ~F2FunctionLockManager() override;
    F2FunctionLockManager(const F2FunctionLockManager&) = delete;
    F2FunctionLockManager& operator=(const F2FunctionLockManager&) = delete;

    // Stores (replaces) the function's delay in whole minutes.
    void registerLock(const std::string& function, int delayMinutes);
    // True with no activity recorded for the function, or when the last one is more than the
    // delay ago (either way: a clock set back counts by its distance). A function without a
    // registered delay has delay 0.
    bool needsLock(const std::string& function);
    // Records activity now and restarts the countdown for the function; without `immediately`,
    // a report within 15 s of the last accepted one is ignored.
    void reportUserActivity(const std::string& function, bool immediately);
    // Stops the timer only when it runs for that function.
    void cancelLockTimer(const std::string& function);
    // Opens the unlock dialogue (also the timer's action): a password screen titled "Unlock
    // Function", shown by the presenter. Nothing without a presenter or a screen maker.
    void showFunctionLockReclaim();
    // Every function with a registered delay counts as active now.
    void resetLastActivityForAllFunctions();

    // F2PasswordEntryDelegate: the unlock round trip, and cancel (the screen is dismissed;
    // nothing else changes).
    void passwordEntered(const std::string& password, CompletionHandler completionHandler) override;
    void passwordEntryCancelled() override;

    // Per-user service: nothing to start; stop and wipe stop the timer and forget the maps and
    // the screen. Nothing is kept on the device.
    void start() {}
    void stop();
    void wipe() { stop(); }

    std::shared_ptr<F2FunctionReclaimPresenter> reclaimPresenter() const { return reclaimPresenter_.lock(); }
    void setReclaimPresenter(const std::shared_ptr<F2FunctionReclaimPresenter>& presenter) { reclaimPresenter_ = presenter; }
    // Screens that show a function-locked overlay (`F2FunctionDeniedPresenter`), held weakly.
    F2WeakList& deniedPresenters() { return deniedPresenters_; }
    void setDeniedPresenters(const F2WeakList& presenters) { deniedPresenters_ = presenters; }

    // For tests and the screens: the function whose countdown runs, and whether one runs.
    const std::string& currentFunction() const { return m_currentFunction; }
    bool isLockTimerRunning() const;

private:
    void startInactivityCountdown(const std::string& function);
    void stopLockTimer();
    int delayOf(const std::string& function) const;
    void terminalLockAnswered(int connectionError, int resultCode);

    std::map<std::string, platform::Date> m_lastActivityMap;
    std::map<std::string, int> m_functionLockDelayMap;
    std::shared_ptr<platform::Timer> m_lockTimer;
    std::string m_currentFunction;
    std::weak_ptr<TarvoTransport> m_transport;
    std::shared_ptr<F2PasswordEntryScreen> m_reclaimViewController;
    std::weak_ptr<F2FunctionReclaimPresenter> reclaimPresenter_;
    F2WeakList deniedPresenters_;
};
