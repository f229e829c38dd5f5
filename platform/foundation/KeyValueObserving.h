#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace platform {

// One change of an observed property: the value before and after; `initial` for the delivery
// made when the observation starts (no old value then).
struct KeyValueChange {
    Value oldValue;
    Value newValue;
    bool initial = false;
};

class KeyValueObservable;

// An observation: it ends when the token is destroyed or reset, also after the observed object is
// gone (then there is nothing left to end).
class KeyValueObservation {
public:
    KeyValueObservation() = default;
    KeyValueObservation(KeyValueObservation&& other) noexcept;
    KeyValueObservation& operator=(KeyValueObservation&& other) noexcept;
    KeyValueObservation(const KeyValueObservation&) = delete;
    KeyValueObservation& operator=(const KeyValueObservation&) = delete;
    ~KeyValueObservation() { reset(); }

    void reset();
    bool isActive() const;

private:
    friend class KeyValueObservable;
    struct Registry;
    KeyValueObservation(std::weak_ptr<Registry> registry, std::uint64_t id) : registry_(std::move(registry)), id_(id) {}

    std::weak_ptr<Registry> registry_;
    std::uint64_t id_ = 0;
};

// The observable half of an object with key-value observed properties (held as a member). Its
// owner calls `didChangeValueForKey` when a property changes; observers registered for that key
// (or for a key path that starts with it) are called in registration order, outside the lock, on
// the changing thread. Thread-safe.
class KeyValueObservable {
public:
    using Handler = std::function<void(const KeyValueChange& change)>;

    KeyValueObservable();
    ~KeyValueObservable();
    KeyValueObservable(const KeyValueObservable&) = delete;
    KeyValueObservable& operator=(const KeyValueObservable&) = delete;

    // Observes `keyPath` ("hidden", or a dotted path whose first key is the property); with
    // `initialValue` the handler is called at once with that value as the new value.
    [[nodiscard]] KeyValueObservation observe(const std::string& keyPath, Handler handler, const Value* initialValue = nullptr);

    // Tells the observers of `key`; nothing when the value did not change.
    void didChangeValueForKey(const std::string& key, const Value& oldValue, const Value& newValue);
    // Tells them on every set, the same value included: a property its setter announces, or one
    // whose value (an object's data) can stay equal while the object changes.
    void didSetValueForKey(const std::string& key, const Value& oldValue, const Value& newValue);
    std::size_t observerCount(const std::string& key) const;

private:
    std::shared_ptr<KeyValueObservation::Registry> registry_;
};

// An object whose properties can be observed by key path: its observable half and, for the
// delivery of the current value when an observation starts, the value at a key path.
class KeyValueObserving {
public:
    virtual ~KeyValueObserving() = default;
    virtual KeyValueObservable& keyValueObservable() = 0;
    // The current value at `keyPath`; null when the object does not know the path.
    virtual Value valueForKeyPath(const std::string& keyPath) const {
        (void)keyPath;
        return {};
    }
    // The observable object a property holds, for observing dotted key paths through it ("a.b":
    // the "b" of the child under "a"); null when the property holds none.
    virtual std::shared_ptr<KeyValueObserving> observableChildForKey(const std::string& key) const {
        (void)key;
        return nullptr;
    }
};

}  // namespace platform
