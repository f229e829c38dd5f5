#pragma once

#include <memory>
#include <optional>

#include "platform/foundation/KeyValueObserving.h"
#include "platform/foundation/Value.h"

// One delivery to a callback: the observed object (held weakly) and the values before and after
// (no old value for the initial delivery).
class F2KVObserverEvent {
public:
    F2KVObserverEvent(std::weak_ptr<platform::KeyValueObserving> object, std::optional<platform::Value> oldValue,
                      platform::Value newValue)
        : objectBeingObserved_(std::move(object)), valueOld_(std::move(oldValue)), valueNew_(std::move(newValue)) {}

    std::shared_ptr<platform::KeyValueObserving> objectBeingObserved() const { return objectBeingObserved_.lock(); }
    const std::optional<platform::Value>& valueOld() const { return valueOld_; }
    const platform::Value& valueNew() const { return valueNew_; }

private:
    std::weak_ptr<platform::KeyValueObserving> objectBeingObserved_;
    std::optional<platform::Value> valueOld_;
    platform::Value valueNew_;
};
