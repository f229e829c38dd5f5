#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "src/chat/core/observable/ListenerSnapshot.h"
#include "src/chat/core/observable/RecursiveLock.h"

namespace KestrolanLP::observable {

template <typename T>
class ObserverCollection;

// One registered observer: held weakly, so an observer that went away is skipped and pruned.
template <typename T>
struct InternalObserver {
    int id = 0;
    std::weak_ptr<T> observer;
    bool operator<(const InternalObserver& other) const { return id < other.id; }
};

// What registering hands back. Destroying it does not deregister (the entry goes with its observer,
// at the next notification); deregister() removes the entry at once.
template <typename T>
class ObserverRegistration {
public:
    virtual void deregister() {}
    virtual ~ObserverRegistration() = default;
    ObserverRegistration(const ObserverRegistration&) = delete;
    ObserverRegistration& operator=(const ObserverRegistration&) = delete;

protected:
    ObserverRegistration(InternalObserver<T> entry, std::weak_ptr<ObserverCollection<T>> collection)
        : entry_(std::move(entry)), collection_(std::move(collection)) {}
    void deregister(const std::shared_ptr<T>& observer) {
        if (!observer) return;
        if (auto collection = collection_.lock()) collection->removeObserver(entry_);
    }

private:
    InternalObserver<T> entry_;
    std::weak_ptr<ObserverCollection<T>> collection_;
};

// A registration that also keeps its observer alive until it is deregistered or destroyed.
template <typename T>
class RetainedObserverRegistration : public ObserverRegistration<T> {
public:
    RetainedObserverRegistration(std::shared_ptr<T> observer, InternalObserver<T> entry,
                                 std::weak_ptr<ObserverCollection<T>> collection)
        : ObserverRegistration<T>(std::move(entry), std::move(collection)), observer_(std::move(observer)) {}
    void deregister() override {
        ObserverRegistration<T>::deregister(observer_);
        observer_.reset();
    }

private:
    std::shared_ptr<T> observer_;
};

// Observers held weakly, called in registration order. Usable from several threads: the set has
// its own lock, and notifications are serialised by a second, recursive one (an observer may
// notify the same collection again). Made only by create().
template <typename T>
class ObserverCollection {
public:
    using Entry = InternalObserver<T>;

    static std::shared_ptr<ObserverCollection> create() {
        std::shared_ptr<ObserverCollection> collection(new ObserverCollection());
        collection->self_ = collection;
        return collection;
    }

    std::shared_ptr<ObserverRegistration<T>> registerRetainedObserver(const std::shared_ptr<T>& observer) {
        std::lock_guard guard(setMutex_);
        Entry entry{nextId_++, observer};
        auto registration =
            std::make_shared<RetainedObserverRegistration<T>>(observer, entry, self_);
        observers_.insert(entry);
        count_.store(observers_.size(), std::memory_order_release);
        return registration;
    }

    // Calls `function` with each live observer, in registration order; entries whose observer is
    // gone are removed afterwards. Observers registered meanwhile are not called by this pass.
    template <typename Function>
    void notifyObservers(const Function& function) {
        // With no observer there is nothing to call or prune: no lock is taken. (An observer
        // registered on another thread at this moment would not be called by this pass either.)
        if (count_.load(std::memory_order_acquire) == 0) return;
        std::lock_guard notifying(notifyMutex_);
        // A copy in registration order, in place for the usual few observers (no allocation).
        const auto copy = [this] {
            std::lock_guard guard(setMutex_);
            return ListenerSnapshot<Entry>(observers_);
        }();
        std::vector<Entry> dead;
        for (const Entry& entry : copy) {
            if (auto observer = entry.observer.lock()) {
                function(observer);
            } else {
                dead.push_back(entry);
            }
        }
        for (const Entry& entry : dead) removeObserver(entry);
    }

    void copyObservers(std::set<Entry>& out) const {
        std::lock_guard guard(setMutex_);
        out = observers_;
    }
    bool removeObserver(const Entry& entry) {
        std::lock_guard guard(setMutex_);
        const bool removed = observers_.erase(entry) > 0;
        count_.store(observers_.size(), std::memory_order_release);
        return removed;
    }
    std::size_t size() const {
        std::lock_guard guard(setMutex_);
        return observers_.size();
    }

private:
    ObserverCollection() = default;

    std::weak_ptr<ObserverCollection> self_;
    std::set<Entry> observers_;
    RecursiveLock notifyMutex_;     // held for a whole notification
    mutable RecursiveLock setMutex_;  // guards observers_ and nextId_
    std::atomic<std::size_t> count_{0};  // observers_.size(), written under setMutex_
    int nextId_ = 0;
};

}  // namespace KestrolanLP::observable
