/*
 * Routes property changes to callback lists through a Shared block that outlives no observer.
 * observeKeyPath adds the callback to the list first and then, for a key path not yet observed,
 * makes one platform observation whose handler calls invokeCallbacks. Plain keys hold a token;
 * dotted paths hold a PathLink that re-attaches itself as children change. The maps in
 * F2KVObserver itself have no lock, while whatever a delivery reads sits in Shared behind
 * callbacksMutex.
 */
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

    // Copies the callbacks and the queue under the lock and calls them after releasing it.
    // callbacksMutex is not recursive, so a callback that registers another one or changes the
    // queue would otherwise lock it twice on the same thread.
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

// Follows a dotted key path from a root object through its observable children: one platform
// observation per step, rebuilt whenever a step changes (the child under it may be another one);
// every change delivers the path's value before and after.
class F2KVObserver::PathLink : public std::enable_shared_from_this<PathLink> {
public:
    using Deliver = std::function<void(const platform::KeyValueChange&)>;

    PathLink(std::weak_ptr<platform::KeyValueObserving> root, std::string path, Deliver deliver)
        : root_(std::move(root)), path_(std::move(path)), deliver_(std::move(deliver)) {}

    // Starts following; the path's current value.
    platform::Value start() {
        // Attaching and the first read happen under one lock, so a change arriving from another
        // thread waits and then compares against a last_ that is already set.
        std::lock_guard lock(linkMutex_);
        attachLocked();
        auto root = root_.lock();
        last_ = root ? root->valueForKeyPath(path_) : platform::Value();
        return last_;
    }
    void stop() {
        std::lock_guard lock(linkMutex_);
        tokens_.clear();
    }

private:
    // Observes each key on the object that owns it. For "account.name" the first pass observes
    // "account" on the root and moves to its child, and the second observes "name" there and
    // stops, as no dot is left. A null child ends the chain early, with the steps before it still
    // observed.
    void attachLocked() {
        tokens_.clear();
        // The tokens belong to this link, so a strong capture in their handlers would keep the
        // link alive through itself. weak_from_this is empty during construction, which is why
        // attaching waits for start().
        std::weak_ptr<PathLink> weakSelf = weak_from_this();
        auto object = root_.lock();
        std::string remaining = path_;
        while (object) {
            const std::size_t dot = remaining.find('.');
            const std::string key = remaining.substr(0, dot);
            tokens_.push_back(object->keyValueObservable().observe(key, [weakSelf](const platform::KeyValueChange&) {
                if (auto self = weakSelf.lock()) self->changed();
            }));
            if (dot == std::string::npos) break;
            object = object->observableChildForKey(key);
            remaining = remaining.substr(dot + 1);
        }
    }
    void changed() {
        platform::KeyValueChange change;
        {
            std::lock_guard lock(linkMutex_);
            // The chain is rebuilt before the value is read, so the steps observed match the
            // children now in place.
            attachLocked();
            auto root = root_.lock();
            change.oldValue = last_;
            change.newValue = root ? root->valueForKeyPath(path_) : platform::Value();
            // A new child with an equal value at the end of the path delivers nothing: swapping
            // one account for another, both named "A", still re-attaches but stops here.
            if (change.oldValue == change.newValue) return;
            last_ = change.newValue;
        }
        // Runs outside linkMutex_, so the callbacks do not hold up other threads working on this
        // link.
        deliver_(change);
    }

    std::weak_ptr<platform::KeyValueObserving> root_;
    std::string path_;
    Deliver deliver_;
    std::recursive_mutex linkMutex_;  // guards tokens_ and last_
    std::vector<platform::KeyValueObservation> tokens_;
    platform::Value last_;
};

F2KVObserver::F2KVObserver() : shared_(std::make_shared<Shared>()) {}

F2KVObserver::~F2KVObserver() {
    {
        // Emptying the lists first means that a delivery which already holds Shared, but has not
        // yet copied its callbacks, finds none.
        std::lock_guard lock(shared_->callbacksMutex);
        shared_->objectToCallbackList.clear();
    }
    // The tokens end the observations; an object already gone has nothing left to end.
    for (auto& [object, observed] : objectsToKeyPathsBeingObserved_) {
        for (auto& [keyPath, registration] : observed.keyPathsBeingObserved) {
            if (registration.path) registration.path->stop();
        }
    }
    objectsToKeyPathsBeingObserved_.clear();
}

void F2KVObserver::setCallbackQueue(std::shared_ptr<platform::dispatch::Queue> queue) {
    // Kept twice: this copy answers the getter without a lock, and the one in Shared is what
    // deliveries read.
    callbackQueue_ = queue;
    std::lock_guard lock(shared_->callbacksMutex);
    shared_->callbackQueue = std::move(queue);
}

void F2KVObserver::observeKeyPath(const std::string& keyPath, const std::shared_ptr<platform::KeyValueObserving>& object,
                                  Callback callback) {
    if (!object) return;
    const void* key = object.get();
    auto& observed = objectsToKeyPathsBeingObserved_[key];
    // The map key is a bare address, which a later object can reuse. Comparing the locked weak
    // pointer with the object tells the two apart, so callbacks of the old object are not run for
    // the new one.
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
    // A further callback on an observed key path shares the existing observation and returns here,
    // so it gets no initial delivery and first runs at the next change.
    if (observed.keyPathsBeingObserved.count(keyPath)) return;

    std::weak_ptr<Shared> weakShared = shared_;
    std::weak_ptr<platform::KeyValueObserving> weakObject = object;
    // Everything is captured weakly except the address in key, which serves for lookup and is
    // never dereferenced.
    auto handler = [weakShared, weakObject, key, keyPath](const platform::KeyValueChange& change) {
        auto shared = weakShared.lock();
        if (!shared) return;
        std::optional<platform::Value> old;
        if (!change.initial) old = change.oldValue;
        shared->invokeCallbacks(F2KVObserverEvent(weakObject, std::move(old), change.newValue), key, keyPath);
    };
    if (keyPath.find('.') != std::string::npos) {
        auto link = std::make_shared<PathLink>(object, keyPath, handler);
        Registration registration;
        registration.path = link;
        // Stored before the initial delivery below, so a callback that registers on the same path
        // again finds it observed. References into a std::map stay valid when other entries are
        // inserted.
        auto& stored = observed.keyPathsBeingObserved.emplace(keyPath, std::move(registration)).first->second;
        const platform::Value current = stored.path->start();
        if (sendsInitialValues_) handler(platform::KeyValueChange{platform::Value(), current, true});
        return;
    }
    platform::Value initial;
    if (sendsInitialValues_) initial = object->valueForKeyPath(keyPath);
    Registration registration;
    registration.token = object->keyValueObservable().observe(keyPath, std::move(handler), sendsInitialValues_ ? &initial : nullptr);
    observed.keyPathsBeingObserved.emplace(keyPath, std::move(registration));
}
