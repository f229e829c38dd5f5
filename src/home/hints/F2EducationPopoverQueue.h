#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/foundation/Object.h"
#include "src/home/hints/F2EducationPopoverActionDelegate.h"
#include "src/home/hints/F2EducationQueuedPopover.h"

class F2EducationPopoverManager;
namespace platform {
class Timer;
}
class F2EducationPopoverPresenter;

// The hints waiting to be shown, shown one at a time: half a second after the last addition the
// front hint goes on screen; a close (tap or the hint's own timer) counts it and shows the next
// at once. A hint waits until the screen it points at is the one on top: while another screen lies
// over it (a page presented over it), the hint keeps its place at the front, and a hint on show
// that such a page comes over goes back there, uncounted; the queue looks again every
// kCoverCheckInterval seconds while a hint shows or waits so. A hint with an action jumps to the front. At most 32 wait. Main thread only; every
// deferred call aimed at the queue is cancelled when it ends.
class F2EducationPopoverQueue : public platform::Object, public F2EducationPopoverActionDelegate {
public:
    static constexpr std::size_t kMaxQueued = 32;
    static constexpr double kProcessDelay = 0.5;
    static constexpr double kCoverCheckInterval = 0.5;

    static std::shared_ptr<F2EducationPopoverQueue> create();
    ~F2EducationPopoverQueue() override;

    // The hint on screen, or null.
    std::shared_ptr<F2EducationPopover> current() const { return m_currentPopover; }
    // On screen or waiting (the same object).
    bool hasPopover(const std::shared_ptr<F2EducationPopover>& popover) const;
    void enqueue(const std::shared_ptr<F2EducationPopover>& popover,
                 const std::shared_ptr<F2EducationPopoverContext>& context,
                 const std::shared_ptr<F2EducationPopoverMode>& mode);
    // Removes what is shown and every waiting entry; a pending automatic close goes too, so that
    // it cannot later close (and count) a hint the user never saw.
    void dequeueAll();

    void popoverActionClose(const std::shared_ptr<F2EducationPopover>& popover) override;
    void popoverActionCloseForEver() override;

    const std::shared_ptr<F2EducationPopoverPresenter>& presenter() const { return m_presenter; }
    void setPresenter(std::shared_ptr<F2EducationPopoverPresenter> presenter) { m_presenter = std::move(presenter); }
    std::shared_ptr<F2EducationPopoverManager> manager() const { return m_manager.lock(); }
    void setManager(const std::shared_ptr<F2EducationPopoverManager>& manager) { m_manager = manager; }

    // The waiting entries, front first.
    const std::vector<F2EducationQueuedPopover>& waiting() const { return m_queue; }

    std::string className() const override { return "F2EducationPopoverQueue"; }

private:
    F2EducationPopoverQueue();
    void processQueueDelayed();
    void checkCover();
    void watchCover();
    void stopWatchingCover();
    void showNextInQueue();
    void popoverAutoDismiss();

    std::vector<F2EducationQueuedPopover> m_queue;
    std::shared_ptr<F2EducationPopover> m_currentPopover;
    F2EducationQueuedPopover m_currentEntry;  // what m_currentPopover was queued with
    std::shared_ptr<platform::Timer> m_coverWatch;
    std::shared_ptr<F2EducationPopoverPresenter> m_presenter;
    std::weak_ptr<F2EducationPopoverManager> m_manager;
    // Distinct targets for the run loop's cancellable performs: the deferred step and the
    // automatic close are cancelled independently.
    char processTag_ = 0;
    char autoDismissTag_ = 0;
};
