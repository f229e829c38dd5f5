#include "src/uihelpers/core/KVOHelper/F2KVObserver.h"

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Thread.h"

// What deliveries reach: the callback lists and the queue, behind a lock because deliveries come
// from any thread while the owner registers. Deliveries hold it weakly, so none runs once the
// observer is gone.
struct F2KVObserver::Shared {
    std::mutex callbacksMutex;  // guards objectToCallbackList and callbackQueue
    std::map<const void*, F2KVObserverCallbackList> objectToCallbackList;
    std::shared_ptr<platform::dispatch::Queue> callbackQueue;

    void invokeCallbacks(const F2KVObserverEvent& event, const void* object, const std::string& keyPath) {
        std::vector<Callback> callbacks;
        std::shared_ptr<platform::dispatch::Queue> queue;
        {
            std::lock_guard lock(callbacksMutex);
            auto list = objectToCallbackList.find(object);
            if (list == objectToCallbackList.end()) return;
            if (const auto* found = list->second.callbacksForKeyPath(keyPath)) callbacks = *found;
            queue = callbackQueue;
        }
        const bool direct = !queue || (queue == platform::dispatch::Queue::main() && platform::Thread::isMain());
        for (auto& callback : callbacks) {
            if (direct) {
                callback(event);
            } else {
                queue->async([callback, event] { callback(event); });
            }
        }
    }
};

F2KVObserver::F2KVObserver() : shared_(std::make_shared<Shared>()) {}

F2KVObserver::~F2KVObserver() {
    {
        std::lock_guard lock(shared_->callbacksMutex);
        shared_->objectToCallbackList.clear();
    }
    // The tokens end the observations; an object already gone has nothing left to end.
    objectsToKeyPathsBeingObserved_.clear();
}

void F2KVObserver::setCallbackQueue(std::shared_ptr<platform::dispatch::Queue> queue) {
    callbackQueue_ = queue;
    std::lock_guard lock(shared_->callbacksMutex);
    shared_->callbackQueue = std::move(queue);
}

void F2KVObserver::observeKeyPath(const std::string& keyPath, const std::shared_ptr<platform::KeyValueObserving>& object,
                                  Callback callback) {
    if (!object) return;
    const void* key = object.get();
    auto& observed = objectsToKeyPathsBeingObserved_[key];
    if (observed.object.expired() || observed.object.lock() != object) {
        // A new object, or one at the address of an object that is gone: start afresh.
        observed = Observed{object, {}};
        std::lock_guard lock(shared_->callbacksMutex);
        shared_->objectToCallbackList.erase(key);
    }
    {
        std::lock_guard lock(shared_->callbacksMutex);
        shared_->objectToCallbackList[key].addCallback(std::move(callback), keyPath);
    }
    if (observed.keyPathsBeingObserved.count(keyPath)) return;

    std::weak_ptr<Shared> weakShared = shared_;
    std::weak_ptr<platform::KeyValueObserving> weakObject = object;
    auto handler = [weakShared, weakObject, key, keyPath](const platform::KeyValueChange& change) {
        auto shared = weakShared.lock();
        if (!shared) return;
        std::optional<platform::Value> old;
        if (!change.initial) old = change.oldValue;
        shared->invokeCallbacks(F2KVObserverEvent(weakObject, std::move(old), change.newValue), key, keyPath);
    };
    platform::Value initial;
    if (sendsInitialValues_) initial = object->valueForKeyPath(keyPath);
    observed.keyPathsBeingObserved.emplace(
        keyPath, object->keyValueObservable().observe(keyPath, std::move(handler), sendsInitialValues_ ? &initial : nullptr));
}
