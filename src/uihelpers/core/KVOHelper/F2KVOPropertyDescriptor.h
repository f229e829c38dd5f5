#pragma once

#include <memory>
#include <string>

#include "platform/foundation/KeyValueObserving.h"

// One property of one object, for F2KVObserver::observeProperty.
struct F2KVOPropertyDescriptor {
    std::shared_ptr<platform::KeyValueObserving> object;
    std::string keyPath;
};
