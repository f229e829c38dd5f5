/*
 * Decides when a hint goes on screen and what follows its end. enqueue restarts a short delay,
 * after which showNextInQueue offers entries to the presenter until one is shown or found covered.
 * A close reports to the manager, counts the hint and calls showNextInQueue again, so one hint
 * leads to the next without a new enqueue. Beside this, a repeating timer drives checkCover, which
 * takes back a covered hint and retries a waiting one. m_currentPopover and m_currentEntry are set
 * and cleared together.
 */
#include "src/home/hints/F2EducationPopoverQueue.h"

#include <algorithm>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "src/home/hints/F2EducationPopover.h"
#include "src/home/hints/F2EducationPopoverManager.h"
#include "src/home/hints/F2EducationPopoverPresenter.h"

std::shared_ptr<F2EducationPopoverQueue> F2EducationPopoverQueue::create() {
    return std::shared_ptr<F2EducationPopoverQueue>(new F2EducationPopoverQueue());
}

// One slot more than the limit, as enqueue adds the new entry before it drops the surplus one.
F2EducationPopoverQueue::F2EducationPopoverQueue() { m_queue.reserve(kMaxQueued + 1); }

F2EducationPopoverQueue::~F2EducationPopoverQueue() {
    stopWatchingCover();
    platform::RunLoop::main().cancelPerforms(&processTag_);
    platform::RunLoop::main().cancelPerforms(&autoDismissTag_);
}

bool F2EducationPopoverQueue::hasPopover(const std::shared_ptr<F2EducationPopover>& popover) const {
    if (!popover) return false;
    if (m_currentPopover == popover) return true;
    return std::any_of(m_queue.begin(), m_queue.end(),
                       [&](const F2EducationQueuedPopover& entry) { return entry.popover == popover; });
}

void F2EducationPopoverQueue::enqueue(const std::shared_ptr<F2EducationPopover>& popover,
                                      const std::shared_ptr<F2EducationPopoverContext>& context,
                                      const std::shared_ptr<F2EducationPopoverMode>& mode) {
    if (!popover) return;
    auto& loop = platform::RunLoop::main();
    // Each addition restarts the wait: with hints queued at 0 and 0.3 seconds, the queue is first
    // looked at after 0.8.
    loop.cancelPerforms(&processTag_);
    F2EducationQueuedPopover entry{popover, context, mode};
    const bool toFront = popover->action() && !popover->action()->empty();
    if (toFront) {
        // An action hint already waiting is moved, not doubled, and takes the new context and
        // mode. Hints without an action are appended with no such check.
        const auto same = std::find_if(m_queue.begin(), m_queue.end(),
                                       [&](const F2EducationQueuedPopover& e) { return e.popover == popover; });
        if (same != m_queue.end()) m_queue.erase(same);
        m_queue.insert(m_queue.begin(), std::move(entry));
    } else {
        m_queue.push_back(std::move(entry));
    }
    // Over capacity the oldest entry goes; a hint just put at the front keeps its place (the
    // oldest other entry goes instead).
    while (m_queue.size() > kMaxQueued) m_queue.erase(m_queue.begin() + (toFront ? 1 : 0));
    std::weak_ptr<F2EducationPopoverQueue> weakSelf = std::static_pointer_cast<F2EducationPopoverQueue>(shared_from_this());
    loop.performAfter(
        kProcessDelay,
        [weakSelf] {
            if (auto self = weakSelf.lock()) self->processQueueDelayed();
        },
        &processTag_);
}

void F2EducationPopoverQueue::processQueueDelayed() {
    if (m_queue.empty()) return;
    // With a hint on show, its close calls showNextInQueue, so the waiting entries get their turn
    // then.
    if (m_presenter && m_presenter->isPresenting()) return;
    showNextInQueue();
}

void F2EducationPopoverQueue::showNextInQueue() {
    auto& loop = platform::RunLoop::main();
    // Otherwise the previous hint's timer could close the next one: a 5 second hint tapped away
    // after 2 would end its successor 3 seconds later.
    loop.cancelPerforms(&autoDismissTag_);
    m_currentPopover.reset();
    m_currentEntry = {};
    if (m_presenter) m_presenter->dismissPopovers();
    while (!m_queue.empty()) {
        F2EducationQueuedPopover entry = std::move(m_queue.front());
        m_queue.erase(m_queue.begin());
        const auto outcome = m_presenter ? m_presenter->presentPopover(entry.popover, entry.context, entry.mode)
                                         : F2EducationPopoverPresenter::Outcome::Refused;
        if (outcome == F2EducationPopoverPresenter::Outcome::Covered) {
            // Entries behind a covered one are not tried, which keeps the order; checkCover comes
            // back for it.
            m_queue.insert(m_queue.begin(), std::move(entry));
            watchCover();
            return;
        }
        // A refused hint is dropped uncounted, and the next entry gets its chance in the same
        // pass.
        if (outcome == F2EducationPopoverPresenter::Outcome::Refused) continue;
        m_currentPopover = entry.popover;
        // Context and mode are kept so that checkCover can queue the hint again as it was.
        m_currentEntry = entry;
        watchCover();
        const double autoDismiss = entry.popover->autoDismiss();
        if (autoDismiss > 0) {
            std::weak_ptr<F2EducationPopoverQueue> weakSelf =
                std::static_pointer_cast<F2EducationPopoverQueue>(shared_from_this());
            loop.performAfter(
                autoDismiss,
                [weakSelf] {
                    if (auto self = weakSelf.lock()) self->popoverAutoDismiss();
                },
                &autoDismissTag_);
        }
        return;
    }
}

void F2EducationPopoverQueue::watchCover() {
    // One timer serves showing and waiting alike, so a second call must not start another.
    if (m_coverWatch) return;
    std::weak_ptr<F2EducationPopoverQueue> weakSelf = std::static_pointer_cast<F2EducationPopoverQueue>(shared_from_this());
    m_coverWatch = platform::RunLoop::main().scheduleTimer(kCoverCheckInterval, true, [weakSelf](platform::Timer&) {
        if (auto self = weakSelf.lock()) self->checkCover();
    });
}

void F2EducationPopoverQueue::stopWatchingCover() {
    if (m_coverWatch) m_coverWatch->invalidate();
    m_coverWatch.reset();
}

// Each tick meets one of three states: a hint on show, which may have to go back; nothing shown or
// waiting, which ends the timer; or entries waiting, which are tried again.
void F2EducationPopoverQueue::checkCover() {
    if (m_currentPopover) {
        if (!m_presenter || !m_presenter->isShownHotspotCovered()) return;
        // Another screen came over the one the hint points at: the hint goes back to the front
        // of the queue, uncounted, and its automatic close with it.
        platform::RunLoop::main().cancelPerforms(&autoDismissTag_);
        m_presenter->dismissPopovers();
        m_queue.insert(m_queue.begin(), std::move(m_currentEntry));
        m_currentEntry = {};
        m_currentPopover.reset();
        return;
    }
    if (m_queue.empty()) {
        stopWatchingCover();
        return;
    }
    if (m_presenter && m_presenter->isPresenting()) return;
    showNextInQueue();
}

void F2EducationPopoverQueue::popoverAutoDismiss() {
    // The manager's bookkeeping runs in the close itself.
    if (m_currentPopover) popoverActionClose(m_currentPopover);
}

void F2EducationPopoverQueue::dequeueAll() {
    platform::RunLoop::main().cancelPerforms(&processTag_);
    platform::RunLoop::main().cancelPerforms(&autoDismissTag_);
    stopWatchingCover();
    if (m_presenter) m_presenter->dismissPopovers();
    m_queue.clear();
    m_currentPopover.reset();
    m_currentEntry = {};
}

void F2EducationPopoverQueue::popoverActionClose(const std::shared_ptr<F2EducationPopover>& popover) {
    if (auto manager = m_manager.lock()) manager->popoverFullyPresented();
    // Counted before showNextInQueue because popoverAutoDismiss passes m_currentPopover by
    // reference, and that step resets it.
    if (popover) popover->incrementDisplayCount();
    showNextInQueue();
}

void F2EducationPopoverQueue::popoverActionCloseForEver() {
    auto manager = m_manager.lock();
    if (manager) {
        manager->popoverFullyPresented();
        manager->disablePopovers();
    }
    // Has to come before the message, since it empties the container the message is shown in.
    dequeueAll();
    if (m_presenter) m_presenter->presentPopoversTurnedOffMessage();
}
