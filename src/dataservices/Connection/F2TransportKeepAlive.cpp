/*
 * Lets a transport run on for a limited time after the application enters the background, then
 * stops its connection. Three notification observers steer one optional one-shot timer: entering
 * the background starts it, while entering the foreground or becoming active ends it. The
 * mutex-guarded timer pointer is the whole state, and non-null means a background task is running.
 * Observers, timer and queued blocks hold the shared Impl weakly, so one that runs late finds
 * nothing to do once the object is gone.
 */
#include "src/dataservices/Connection/F2TransportKeepAlive.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "platform/app/Application.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/TarvoTransport/TarvoConnection.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"

struct F2TransportKeepAlive::Impl : std::enable_shared_from_this<Impl> {
    Impl(const std::shared_ptr<TarvoTransport>& transport, double maxKeepAlive)
        : transport(transport), maxKeepAlive(maxKeepAlive) {}

    const std::weak_ptr<TarvoTransport> transport;
    const double maxKeepAlive;

    mutable std::mutex taskMutex;  // guards task
    std::shared_ptr<platform::Timer> task;

    platform::ObserverToken didEnterBackgroundToken;
    platform::ObserverToken willEnterForegroundToken;
    platform::ObserverToken didBecomeActiveToken;

    void beginBackgroundTask() {
        std::weak_ptr<Impl> weakSelf = weak_from_this();
        // A negative limit counts as zero, so -5 gives a timer that is due at once. The capture is
        // weak because the Impl owns the timer: a strong one would make a cycle for as long as the
        // task runs.
        auto timer = platform::Timer::create(std::max(maxKeepAlive, 0.0), false, [weakSelf](platform::Timer& fired) {
            if (auto self = weakSelf.lock()) self->expire(fired);
        });
        {
            std::lock_guard guard(taskMutex);
            // A repeated background notification keeps the first deadline; the timer just made is
            // dropped without being scheduled.
            if (task) return;
            task = timer;
        }
        // Scheduled only after `task` points to it, because expire ignores a timer that is not the
        // current task.
        platform::RunLoop::main().add(timer);
        KXLOG_DEBUG(KXConsoleCategory::TRANSPORT, "Background task began, transport kept alive for at most %f s",
                    maxKeepAlive);
    }

    void endBackgroundTask() {
        std::shared_ptr<platform::Timer> ended;
        {
            std::lock_guard guard(taskMutex);
            // Taken out under the lock and invalidated after it, so of two concurrent callers one
            // gets the timer and the other finds null and returns.
            ended = std::move(task);
            task = nullptr;
        }
        if (!ended) return;
        ended->invalidate();
        KXLOG_DEBUG(KXConsoleCategory::TRANSPORT, "Background task ended");
    }

    void expire(platform::Timer& fired) {
        {
            std::lock_guard guard(taskMutex);
            // A task ended (and perhaps begun again) meanwhile is not this one.
            if (task.get() != &fired) return;
            task = nullptr;
        }
        // The transport may be gone by now, or have no connection; then the task just ends.
        auto locked = transport.lock();
        auto connection = locked ? locked->connection() : nullptr;
        KXLOG_INFO(KXConsoleCategory::TRANSPORT, "Background time ran out, letting the transport stop");
        if (!connection) return;
        // Stopping waits for the connection's thread, whose last reports reach observers that
        // may need the main thread: never wait for it here.
        platform::dispatch::Queue::global(platform::dispatch::Priority::Default)->async([connection] {
            connection->stop();
        });
    }
};

std::shared_ptr<F2TransportKeepAlive> F2TransportKeepAlive::create(const std::shared_ptr<TarvoTransport>& transport,
                                                                   double maxKeepAlive) {
    auto keepAlive = std::make_shared<F2TransportKeepAlive>(Passkey{}, transport, maxKeepAlive);
    auto& center = platform::NotificationCenter::defaultCenter();
    std::weak_ptr<Impl> weakImpl = keepAlive->impl_;
    auto& impl = *keepAlive->impl_;
    impl.didEnterBackgroundToken = center.addObserver(platform::Application::kDidEnterBackgroundNotification,
                                                      [weakImpl](const platform::Notification&) {
                                                          if (auto self = weakImpl.lock()) self->beginBackgroundTask();
                                                      });
    // Serves both foreground notifications: the second to arrive finds no task and does nothing.
    auto endTask = [weakImpl](const platform::Notification&) {
        if (auto self = weakImpl.lock()) self->endBackgroundTask();
    };
    impl.willEnterForegroundToken =
        center.addObserver(platform::Application::kWillEnterForegroundNotification, endTask);
    impl.didBecomeActiveToken = center.addObserver(platform::Application::kDidBecomeActiveNotification, endTask);
    // Made while in the background already: the time counts from now.
    if (platform::Application::shared().state() == platform::Application::State::Background) {
        // The state is read again when the block runs, since the application may have come forward
        // in between. If a notification has started a task by then, beginBackgroundTask keeps that
        // one.
        platform::dispatch::Queue::main()->async([weakImpl] {
            if (auto self = weakImpl.lock())
                if (platform::Application::shared().state() == platform::Application::State::Background)
                    self->beginBackgroundTask();
        });
    }
    return keepAlive;
}

F2TransportKeepAlive::F2TransportKeepAlive(const Passkey&, const std::shared_ptr<TarvoTransport>& transport,
                                           double maxKeepAlive)
    : impl_(std::make_shared<Impl>(transport, maxKeepAlive)) {}

F2TransportKeepAlive::~F2TransportKeepAlive() {
    // The observers go before the task: in the other order, a background notification in between
    // could begin a new one.
    impl_->didEnterBackgroundToken.reset();
    impl_->willEnterForegroundToken.reset();
    impl_->didBecomeActiveToken.reset();
    impl_->endBackgroundTask();
}

void F2TransportKeepAlive::resetBackgroundTask() { impl_->endBackgroundTask(); }

bool F2TransportKeepAlive::hasBackgroundTask() const {
    std::lock_guard guard(impl_->taskMutex);
    return impl_->task != nullptr;
}

double F2TransportKeepAlive::maxKeepAlive() const { return impl_->maxKeepAlive; }
