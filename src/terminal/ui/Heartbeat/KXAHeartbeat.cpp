/*
 * Watches a session's connection with two repeating timers, one sending beats and one checking
 * what came back. An incoming round trip feeds the data manager's history, the quality
 * notification and a short list of recent values; the check reads that list and the time of the
 * last beat to choose between a lost-connection alert and a slow-connection warning. The two
 * displayed flags let one message show at a time, and the time a message went away starts the
 * delay before the next of its kind. Timers, observers and animations hold the monitor weakly, and
 * cleanup() undoes what start() set up.
 */
#include "src/terminal/ui/Heartbeat/KXAHeartbeat.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Application.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/AlertView.h"
#include "src/terminal/Channel/KXAVirtualChannel.h"
#include "src/terminal/Heartbeat/KXAHeartbeatDataManager.h"
#include "src/terminal/ui/Session/SessionViewController.h"

namespace ui = platform::ui;

// start() calls shared_from_this(), which works only once a shared pointer owns the object, so it
// cannot be part of the constructor.
std::shared_ptr<KXAHeartbeat> KXAHeartbeat::create(const KXAHeartbeatInfo& info, const std::shared_ptr<SessionViewController>& session,
                                                   std::shared_ptr<KXAVirtualChannel> channel, std::function<double()> mediaTime) {
    auto heartbeat = std::make_shared<KXAHeartbeat>(info, session, std::move(channel), std::move(mediaTime));
    heartbeat->start();
    return heartbeat;
}

KXAHeartbeat::KXAHeartbeat(const KXAHeartbeatInfo& info, const std::shared_ptr<SessionViewController>& session,
                           std::shared_ptr<KXAVirtualChannel> channel, std::function<double()> mediaTime)
    : m_session(session), m_channel(std::move(channel)), m_mediaTime(std::move(mediaTime)), m_info(info),
      m_dataMgr(std::make_shared<KXAHeartbeatDataManager>()) {}

// cleanup() may already have run by now. It tests or resets what it releases, so a second run does
// no harm, and it makes no use of shared_from_this(), which would throw here.
KXAHeartbeat::~KXAHeartbeat() { cleanup(); }

double KXAHeartbeat::now() const { return platform::Date::now().secondsSince1970; }

std::uint32_t KXAHeartbeat::millisecondsBetween(double earlier, double later) {
    const double ms = (later - earlier) * 1000;
    // Written as a negation so that NaN gives 0 too, as does a clock that was set back.
    if (!(ms > 0)) return 0;
    // Converting a double beyond the 32-bit range is undefined, hence the cap. It is reached in
    // practice: a message never shown has the time 0, and the milliseconds since 1970 far exceed
    // 4294967295, so its delay counts as over.
    return ms >= 4294967295.0 ? 4294967295u : static_cast<std::uint32_t>(ms);
}

// An interval of 2500 ms gives 2 s, one of 400 ms gives 1 s. The timer takes the period once, in
// start(), so a later setInfo() does not change its pace.
double KXAHeartbeat::sendPeriod() const { return std::max(1.0, std::floor(m_info.interval / 1000.0)); }

void KXAHeartbeat::start() {
    // Silence is counted from the start; with the initial 0 the first check would see a timeout at
    // once.
    m_lastHeartbeat = now();
    std::weak_ptr<KXAHeartbeat> weak = shared_from_this();
    m_heartbeatTimer = platform::RunLoop::main().scheduleTimer(sendPeriod(), true, [weak](platform::Timer&) {
        if (auto self = weak.lock()) self->sendBeat();
    });
    m_watchTimer = platform::RunLoop::main().scheduleTimer(kWatchInterval, true, [weak](platform::Timer&) {
        if (auto self = weak.lock()) self->watch();
    });
    auto& centre = platform::NotificationCenter::defaultCenter();
    m_activeObserver = centre.addObserver(platform::Application::kDidBecomeActiveNotification, [weak](const platform::Notification&) {
        if (auto self = weak.lock()) self->appBecameActive();
    });
    m_backgroundObserver = centre.addObserver(platform::Application::kDidEnterBackgroundNotification, [weak](const platform::Notification&) {
        if (auto self = weak.lock()) self->appToBackground();
    });
}

void KXAHeartbeat::sendBeat() {
    // Each beat also carries the latest round trip to the other side, 0 before the first echo.
    if (m_channel) m_channel->sendHeartbeat(m_mediaTime(), m_lastRoundtrip);
}

void KXAHeartbeat::addHeartbeat(std::uint32_t roundTrip) { m_dataMgr->addHeartbeat(roundTrip); }

void KXAHeartbeat::incomingHeartbeat(std::uint32_t roundTrip) {
    addHeartbeat(roundTrip);
    updateIndicator(roundTrip);
    m_lastHeartbeat = now();
    m_lastRoundtrip = roundTrip;
    // A beat proves that the connection is back, so the lost-connection alert is taken down
    // without waiting for the user.
    if (m_timeoutAlert) closeTimeoutAlert();
    m_lastHeartbeats.push_front(roundTrip);
    if (m_lastHeartbeats.size() > kRecentRoundTrips) m_lastHeartbeats.pop_back();
}

void KXAHeartbeat::updateIndicator(std::uint32_t roundTrip) {
    const std::uint32_t value = m_info.qualityValue(roundTrip);
    // Posted on a change only. The stored value starts at 0, so a first quality of 0 posts
    // nothing, and it is updated after the post: an observer that asks lastQualityValue()
    // meanwhile gets the previous one.
    if (value != m_lastQualityValue)
        platform::NotificationCenter::defaultCenter().post(kNetworkStatusNotification, shared_from_this(),
                                                           platform::Value::dictionary({{kQualityValueKey, platform::Value(std::int64_t{value})}}));
    m_lastQualityValue = value;
}

void KXAHeartbeat::watch() {
    if (!m_isAppActive) return;
    const double current = now();
    const std::uint32_t elapsed = millisecondsBetween(m_lastHeartbeat, current);
    // The 200 ms are leeway for a late echo: with an interval of 5000, 5200 ms pass and 5201 count
    // as missed. With an empty history nothing is recorded. The time of the last beat stays as it
    // is, so each further check during the silence adds another missed beat, though none enters
    // the recent round trips.
    if (elapsed > m_info.interval + 200 && !m_dataMgr->heartbeatData().empty()) {
        addHeartbeat(KXAHeartbeatInfo::kMissedBeat);
        updateIndicator(KXAHeartbeatInfo::kMissedBeat);
    }
    // Missed beats are recorded even while a message is up; only the choice of a new message stops
    // here.
    if (m_latencyMessageDisplayed || m_downMessageDisplayed) return;
    // Both limits must be passed: the silence itself, and the pause since the last alert was
    // closed. This test comes before the latency one, so a lost connection is not reported as a
    // slow one.
    if (elapsed > m_info.timeout && millisecondsBetween(m_lastDisplayedDownMessage, current) > m_info.messageDownDelay) {
        const auto session = m_session.lock();
        const auto view = session ? session->viewIfLoaded() : nullptr;
        // An alert makes sense only over a view that is on screen; otherwise the session is left
        // without asking.
        if (view && view->window()) showTimeoutAlert();
        else leaveSessionSoon();
        return;
    }
    if (m_ignoreLatencyWarnings) return;
    if (m_lastHeartbeats.size() < m_info.timeoutCount) return;
    const std::size_t considered = std::min<std::size_t>(m_lastHeartbeats.size(), kRecentRoundTrips);
    // One round trip below the limit is enough to prevent the warning. With a limit of 500, the
    // values 600, 500, 700 count as slow, while 600, 499, 700 do not.
    for (std::size_t i = 0; i < considered; ++i)
        if (m_lastHeartbeats[i] < m_info.latencyErrorLimit) return;
    if (millisecondsBetween(m_lastDisplayedLatencyMessage, current) > m_info.messageLatencyDelay) showLatencyAlert();
}

void KXAHeartbeat::showTimeoutAlert() {
    // The order of the buttons matters: clickedButtonAtIndex() leaves the session on index 0, and
    // closeTimeoutAlert() dismisses with index 1, the one that stays.
    m_timeoutAlert = ui::AlertView::create("", "Your connection has been lost", std::static_pointer_cast<ui::AlertViewDelegate>(shared_from_this()),
                                           "", {"Go to App Home", "Stay in Terminal"});
    m_downMessageDisplayed = true;
    m_timeoutAlert->show();
}

void KXAHeartbeat::clickedButtonAtIndex(ui::AlertView& alert, long buttonIndex) {
    // A click from an alert that is no longer the current one must not change the state.
    if (m_timeoutAlert.get() != &alert) return;
    m_timeoutAlert.reset();
    if (buttonIndex == 0) leaveSessionSoon();
    if (m_latencyMessageDisplayed) {
        m_lastDisplayedLatencyMessage = now();
        m_latencyMessageDisplayed = false;
    } else if (m_downMessageDisplayed) {
        // The pause before the next alert runs from the answer, not from the moment the alert
        // appeared.
        m_lastDisplayedDownMessage = now();
        m_downMessageDisplayed = false;
    }
}

void KXAHeartbeat::closeTimeoutAlert() {
    if (auto alert = std::move(m_timeoutAlert)) {
        m_timeoutAlert.reset();
        // The delegate is detached before the dismissal, so closing the alert from code does not
        // come back as a click.
        alert->setDelegate({});
        alert->dismissWithClickedButtonIndex(1, true);
    }
    if (m_downMessageDisplayed) {
        m_lastDisplayedDownMessage = now();
        m_downMessageDisplayed = false;
    }
}

void KXAHeartbeat::leaveSessionSoon() {
    // The block captures the weak session and not this object, so it still works if the monitor is
    // gone after the 0.3 s.
    platform::dispatch::Queue::main()->after(0.3, [weak = m_session] {
        if (auto session = weak.lock()) session->transitionBackToPreviousView();
    });
}

void KXAHeartbeat::showLatencyAlert() {
    const auto session = m_session.lock();
    const auto view = session ? session->viewIfLoaded() : nullptr;
    if (!view) return;
    // Set only once there is a view to show the warning in; set earlier, it would block all later
    // messages.
    m_latencyMessageDisplayed = true;
    const double keyboard = session->currentKeyboardHeight();
    const auto size = view->frame().size;
    // y is the bubble's lower edge. In a view 768 high it is 728 without a keyboard, so the top is
    // at 578; with a keyboard of 300 it is 384 and the top 234.
    const double y = keyboard > 0 ? size.height - keyboard - 84 : size.height - 40;
    m_connectionWarning = KXAConnectionWarning::create({size.width - 315, y - 150, 315, 150});
    m_connectionWarning->setDelegate(std::static_pointer_cast<KXAConnectionWarningDelegate>(shared_from_this()));
    m_connectionWarning->setAlpha(0);
    view->addSubview(m_connectionWarning);
    auto warning = m_connectionWarning;
    ui::View::animate(1.5, [warning] { warning->setAlpha(1); });
}

void KXAHeartbeat::connectionWarningClose(double fadeSeconds) {
    const auto warning = m_connectionWarning;
    if (!warning) return;
    // The warning is gone, and its delay starts, only once it has faded out: until then it still
    // counts as shown, so no check runs.
    ui::View::animate(
        fadeSeconds, [warning] { warning->setAlpha(0); },
        [weak = weak_from_this(), warning](bool) {
            const auto self = weak.lock();
            warning->removeFromSuperview();
            // Two closes can overlap, for instance a tick in the box during the timer's fade. The
            // completion that comes second finds the member empty or holding another warning and
            // leaves the state alone.
            if (!self || self->m_connectionWarning != warning) return;
            self->m_lastDisplayedLatencyMessage = self->now();
            self->m_latencyMessageDisplayed = false;
            self->m_connectionWarning.reset();
        });
}

void KXAHeartbeat::keyboardWillChange() {
    if (!m_connectionWarning) return;
    // A full new period starts, so the warning does not run out while it is hidden.
    m_connectionWarning->resetTimer();
    // Hidden while the keyboard moves; it comes back above the keyboard once it has.
    m_connectionWarning->setAlpha(0);
}

void KXAHeartbeat::keyboardDidChange(double keyboardHeight) {
    if (!m_connectionWarning) return;
    const auto session = m_session.lock();
    const auto view = session ? session->viewIfLoaded() : nullptr;
    if (!view) return;
    const double height = view->frame().size.height;
    auto frame = m_connectionWarning->frame();
    // The same placement as in showLatencyAlert(), with the height of 150 taken off at once; the
    // two must be changed together.
    frame.origin.y = keyboardHeight != 0 ? height - keyboardHeight - 150 - 84 : height - 40 - 150;
    m_connectionWarning->setFrame(frame);
    auto warning = m_connectionWarning;
    ui::View::animate(1.0, [warning] { warning->setAlpha(1); });
}

void KXAHeartbeat::didRotate() {
    // The warning is not moved to fit the new size but closed without a fade.
    if (m_connectionWarning) connectionWarningClose(0);
}

void KXAHeartbeat::appToBackground() {
    m_isAppActive = false;
    m_dataMgr->appToBackground();
    if (auto session = m_session.lock()) session->transitionBackToPreviousView();
}

void KXAHeartbeat::appBecameActive() {
    // The time spent away must not count as silence, nor old round trips as a slow connection. The
    // data manager's history is kept.
    m_lastHeartbeat = now();
    m_lastHeartbeats.clear();
}

void KXAHeartbeat::showNetworkStats() {
    const auto session = m_session.lock();
    if (!session) return;
    // networkStatsClosed() drops the controller, so the next call after that builds a new one;
    // otherwise the existing panel is just unhidden.
    if (!m_networkStats) {
        m_networkStats = KXANetworkStatsViewController::create(m_dataMgr, m_info.latencyWarningLimit, m_info.latencyErrorLimit);
        m_networkStats->setDelegate(std::static_pointer_cast<KXANetworkStatsDelegate>(shared_from_this()));
        auto panel = m_networkStats->view();
        auto frame = panel->frame();
        frame.origin = {10, 10};
        panel->setFrame(frame);
        session->view()->addSubview(panel);
    }
    m_networkStats->view()->setHidden(false);
}

void KXAHeartbeat::cleanup() {
    if (m_networkStats) {
        if (m_dataMgr) m_dataMgr->setDelegate({});
        // viewIfLoaded() avoids loading a view merely to remove it.
        if (auto panel = m_networkStats->viewIfLoaded()) panel->removeFromSuperview();
        m_networkStats.reset();
    }
    if (m_heartbeatTimer) m_heartbeatTimer->invalidate();
    if (m_watchTimer) m_watchTimer->invalidate();
    m_heartbeatTimer.reset();
    m_watchTimer.reset();
    if (m_connectionWarning) m_connectionWarning->removeFromSuperview();
    m_connectionWarning.reset();
    m_lastHeartbeats.clear();
    if (m_timeoutAlert) closeTimeoutAlert();
    m_activeObserver.reset();
    m_backgroundObserver.reset();
}
