/*
 * Turns reports of user activity into a per-function lock decision and a single countdown. An
 * accepted report restarts the timer and stamps the function; when the timer fires, the password
 * screen is shown through the presenter with this manager as its delegate. The typed password
 * comes back through `passwordEntered`, goes to the transport, and the answer hops to the main
 * queue, where a success renews the stamps and uncovers the registered screens. Delays must be
 * registered before activity is reported, since the countdown reads the delay when it starts.
 */
#include "src/settings/Authentication/F2FunctionLockManager.h"

#include <cmath>
#include <utility>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/Value.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/settings/Authentication/F2FunctionDeniedPresenter.h"
#include "src/settings/Authentication/F2FunctionReclaimPresenter.h"
#include "src/settings/Authentication/F2PasswordEntryScreen.h"
#include "src/settings/Authentication/F2PasswordEntryScreenFactory.h"
#include "src/settings/Authentication/F2TerminalLockResult.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"

namespace {

double functionLockSecondsSince(const platform::Date& then) {
    return std::fabs(platform::Date::now().secondsSince1970 - then.secondsSince1970);
}

}  // namespace

std::shared_ptr<F2FunctionLockManager> F2FunctionLockManager::create(const std::shared_ptr<TarvoTransport>& transport) {
    return std::make_shared<F2FunctionLockManager>(transport);
}

F2FunctionLockManager::F2FunctionLockManager(const std::shared_ptr<TarvoTransport>& transport)
    : m_transport(transport) {}

F2FunctionLockManager::~F2FunctionLockManager() { stopLockTimer(); }

void F2FunctionLockManager::registerLock(const std::string& function, int delayMinutes) {
    KXLOG_DEBUG(KXConsoleCategory::AUTH, "Registering lock %s with delay %d", function, delayMinutes);
    m_functionLockDelayMap[function] = delayMinutes;
}

int F2FunctionLockManager::delayOf(const std::string& function) const {
    const auto it = m_functionLockDelayMap.find(function);
    return it == m_functionLockDelayMap.end() ? 0 : it->second;
}

// Compares in seconds and strictly: with a delay of 5 minutes the limit is 300, so exactly 300
// seconds after the last activity the function is still open and at 301 it needs the lock. The
// stamp decides, not the timer, so the answer is the same whether or not a countdown is running.
bool F2FunctionLockManager::needsLock(const std::string& function) {
    bool needs = true;
    if (const auto it = m_lastActivityMap.find(function); it != m_lastActivityMap.end()) {
        needs = functionLockSecondsSince(it->second) > delayOf(function) * 60.0;
    }
    if (needs) {
        KXLOG_DEBUG(KXConsoleCategory::AUTH, "%s needs locking", function);
    } else {
        KXLOG_DEBUG(KXConsoleCategory::AUTH, "%s doesn't need locking", function);
    }
    return needs;
}

void F2FunctionLockManager::reportUserActivity(const std::string& function, bool immediately) {
    if (!immediately) {
        const auto it = m_lastActivityMap.find(function);
        // An ignored report moves neither the stamp nor the timer, so the two stay in step. With a
        // delay of 1 minute, a report accepted at 0 s and another at 14 s, the timer still fires
        // at 60 s, 46 s after the last touch.
        if (it != m_lastActivityMap.end() && functionLockSecondsSince(it->second) <= kActivityGraceSeconds) return;
    }
    startInactivityCountdown(function);
    const platform::Date now = platform::Date::now();
    const platform::Value shown(now);
    KXLOG_DEBUG(KXConsoleCategory::AUTH, "Reporting activity for function %s at %@", function, shown);
    m_lastActivityMap[function] = now;
}

void F2FunctionLockManager::startInactivityCountdown(const std::string& function) {
    KXLOG_DEBUG(KXConsoleCategory::AUTH, "Starting inactivity countdown for function %s", function);
    // There is one timer for all functions: starting a countdown for one ends that of another,
    // whose stamp stays and still counts in `needsLock`.
    stopLockTimer();
    m_currentFunction = function;
    std::weak_ptr<F2FunctionLockManager> weakSelf = weak_from_this();
    // A function without a registered delay gets an interval of 0 here, so the dialogue comes up
    // almost at once. The weak pointer keeps a pending timer from holding the manager alive.
    m_lockTimer = platform::RunLoop::current().scheduleTimer(delayOf(function) * 60.0, false, [weakSelf](platform::Timer&) {
        if (auto self = weakSelf.lock()) self->showFunctionLockReclaim();
    });
}

void F2FunctionLockManager::stopLockTimer() {
    if (m_lockTimer) m_lockTimer->invalidate();
    m_lockTimer.reset();
}

bool F2FunctionLockManager::isLockTimerRunning() const { return m_lockTimer && m_lockTimer->isValid(); }

void F2FunctionLockManager::cancelLockTimer(const std::string& function) {
    // `m_currentFunction` keeps its name after the timer has fired or been stopped, so the name
    // alone doesn't show that a countdown is running.
    if (!isLockTimerRunning() || function != m_currentFunction) return;
    KXLOG_DEBUG(KXConsoleCategory::AUTH, "Cancelling function lock timer for %s", function);
    stopLockTimer();
}

void F2FunctionLockManager::showFunctionLockReclaim() {
    KXLOG_DEBUG(KXConsoleCategory::AUTH, "showFunctionLockReclaim");
    auto presenter = reclaimPresenter_.lock();
    if (!presenter) return;
    auto screen = F2PasswordEntryScreenFactory::create(std::string(kUnlockTitle), std::string(kUnlockPrompt));
    if (!screen) return;
    // Kept so that `passwordEntryCancelled` has a screen to dismiss; a later dialogue replaces it.
    m_reclaimViewController = screen;
    screen->setDelegate(weak_from_this());
    presenter->showFunctionReclaimViewController(screen);
}

void F2FunctionLockManager::resetLastActivityForAllFunctions() {
    const platform::Date now = platform::Date::now();
    // Walks the registered delays, not the stamps, so a function that was never opened also gets a
    // stamp. The timer isn't restarted; that takes the next accepted report.
    for (const auto& [function, delay] : m_functionLockDelayMap) {
        (void)delay;
        m_lastActivityMap[function] = now;
    }
}

void F2FunctionLockManager::passwordEntered(const std::string& password, CompletionHandler completionHandler) {
    std::weak_ptr<F2FunctionLockManager> weakSelf = weak_from_this();
    auto answer = [weakSelf, handler = std::move(completionHandler)](int connectionError, int resultCode) {
        // Both the transport's answer and the one made up below pass through the queue, so the
        // handler never runs inside `passwordEntered`. The manager is updated before the screen
        // hears the verdict, and the handler is called even when the manager is gone.
        platform::dispatch::Queue::main()->async([weakSelf, handler, connectionError, resultCode] {
            const F2TerminalLockResult result(connectionError, resultCode);
            if (auto self = weakSelf.lock()) self->terminalLockAnswered(connectionError, resultCode);
            if (handler) handler(result.succeeded(), result.message());
        });
    };
    auto transport = m_transport.lock();
    if (!transport) {
        answer(1, 3);  // no session to ask
        return;
    }
    transport->enqueueTerminalLock(password, std::move(answer));
}

void F2FunctionLockManager::terminalLockAnswered(int connectionError, int resultCode) {
    if (!F2TerminalLockResult(connectionError, resultCode).succeeded()) return;
    // Stamps come first, so a presenter that asks `needsLock` while it hides its overlay already
    // sees the new activity time. A failed answer returns above and leaves stamps and overlays as
    // they were.
    resetLastActivityForAllFunctions();
    for (const auto& presenter : deniedPresenters_.arrayOf<F2FunctionDeniedPresenter>()) {
        presenter->hideDeniedFunctionView(true);
    }
}

void F2FunctionLockManager::passwordEntryCancelled() {
    if (m_reclaimViewController) m_reclaimViewController->dismiss(true);
}

void F2FunctionLockManager::stop() {
    stopLockTimer();
    m_currentFunction.clear();
    m_lastActivityMap.clear();
    m_functionLockDelayMap.clear();
    m_reclaimViewController.reset();
}
