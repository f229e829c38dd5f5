/*
 * Keeps a count of work under way and a list of blocks to submit when it reaches zero, both under
 * one mutex. The leave that brings the count to zero takes the whole list and wakes the waiters.
 * Blocks go to their queues only after the mutex is released.
 */
#include "platform/dispatch/Group.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/dispatch/Queue.h"

namespace platform::dispatch {

struct Group::Passkey {};

struct Group::Impl {
    std::mutex countMutex;  // guards pending and notifications
    std::condition_variable emptied;
    long pending = 0;
    std::vector<std::pair<std::shared_ptr<Queue>, std::function<void()>>> notifications;
};

std::shared_ptr<Group> Group::create() { return std::make_shared<Group>(Passkey{}); }

Group::Group(const Passkey&) : impl_(std::make_unique<Impl>()) {}

Group::~Group() = default;

void Group::enter() {
    std::lock_guard lock(impl_->countMutex);
    ++impl_->pending;
}

void Group::leave() {
    std::vector<std::pair<std::shared_ptr<Queue>, std::function<void()>>> due;
    {
        std::lock_guard lock(impl_->countMutex);
        if (impl_->pending == 0) throw std::logic_error("Group::leave without a matching enter");
        if (--impl_->pending > 0) return;
        // Swapped out under the lock, so each block is handed over once and the next round starts
        // empty.
        due.swap(impl_->notifications);
        impl_->emptied.notify_all();
    }
    for (auto& [queue, block] : due) queue->async(std::move(block));
}

void Group::async(const std::shared_ptr<Queue>& queue, std::function<void()> block) {
    // Entered before submitting: a block that ran at once would otherwise leave a count still at
    // zero.
    enter();
    queue->async([self = shared_from_this(), block = std::move(block)] {
        // Leaves from a destructor, so the count falls even when the block throws.
        struct Leave {
            Group& group;
            ~Leave() { group.leave(); }
        } leave{*self};
        block();
    });
}

void Group::notify(const std::shared_ptr<Queue>& queue, std::function<void()> block) {
    {
        std::lock_guard lock(impl_->countMutex);
        if (impl_->pending > 0) {
            impl_->notifications.emplace_back(queue, std::move(block));
            return;
        }
    }
    queue->async(std::move(block));
}

bool Group::wait(double timeoutSeconds) {
    std::unique_lock lock(impl_->countMutex);
    const auto isEmpty = [this] { return impl_->pending == 0; };
    // Negated so that NaN also waits without limit; converting a huge or infinite time to clock
    // ticks could overflow.
    if (!(timeoutSeconds < 1e9)) {
        impl_->emptied.wait(lock, isEmpty);
        return true;
    }
    const auto limit = std::chrono::duration<double>(timeoutSeconds > 0 ? timeoutSeconds : 0.0);
    return impl_->emptied.wait_for(lock, limit, isEmpty);
}

}  // namespace platform::dispatch
