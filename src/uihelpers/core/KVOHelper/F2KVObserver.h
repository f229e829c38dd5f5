#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/KeyValueObserving.h"
#include "src/uihelpers/core/KVOHelper/F2KVOPropertyDescriptor.h"
#include "src/uihelpers/core/KVOHelper/F2KVObserverCallbackList.h"
#include "src/uihelpers/core/KVOHelper/F2KVObserverEvent.h"

namespace platform::dispatch {
class Queue;
}

// Watches properties of objects with callbacks: each key path of each object has a list of
// callbacks, run in registration order with an event carrying the old and new value. One platform
// observation serves every callback of an object and key path. All registrations end together when
// the observer is destroyed, also when an observed object is already gone. The observer keeps no
// observed object alive. Registration belongs to the owning thread; deliveries come on the thread
// where the property changed. A dotted key path ("account.name") is followed through the
// observable children (`observableChildForKey`): a change anywhere along it delivers the path's
// new value, and a new child is followed from then on. Callbacks run there at once when no callback queue is set, or when
// the queue is the main queue and the change happens on the main thread; otherwise each callback
// is queued on the callback queue.
class F2KVObserver {
public:
    using Callback = F2KVObserverCallbackList::Callback;

    F2KVObserver();
    ~F2KVObserver();
    F2KVObserver(const F2KVObserver&) = delete;
    F2KVObserver& operator=(const F2KVObserver&) = delete;

    void observeKeyPath(const std::string& keyPath, const std::shared_ptr<platform::KeyValueObserving>& object, Callback callback);
    // The key path is the selector's name.
    void observeSelector(const std::string& selector, const std::shared_ptr<platform::KeyValueObserving>& object, Callback callback) {
        observeKeyPath(selector, object, std::move(callback));
    }
    void observeProperty(const F2KVOPropertyDescriptor& property, Callback callback) {
        observeKeyPath(property.keyPath, property.object, std::move(callback));
    }

    // Read at delivery.
    const std::shared_ptr<platform::dispatch::Queue>& callbackQueue() const { return callbackQueue_; }
    void setCallbackQueue(std::shared_ptr<platform::dispatch::Queue> queue);
    // Read at registration; on at first.
    bool sendsInitialValues() const { return sendsInitialValues_; }
    void setSendsInitialValues(bool sends) { sendsInitialValues_ = sends; }

private:
    struct Shared;
    class PathLink;
    // One platform observation of an object's key path: a token for a plain key, or a chain of
    // them through the observable children for a dotted path.
    struct Registration {
        platform::KeyValueObservation token;
        std::shared_ptr<PathLink> path;
    };
    struct Observed {
        std::weak_ptr<platform::KeyValueObserving> object;
        std::map<std::string, Registration> keyPathsBeingObserved;
    };

    bool sendsInitialValues_ = true;
    std::shared_ptr<platform::dispatch::Queue> callbackQueue_;
    std::shared_ptr<Shared> shared_;
    std::map<const void*, Observed> objectsToKeyPathsBeingObserved_;
};
