#pragma once

#include <memory>

#include "src/shell/F2Segue/F2Segue.h"

// Segues that end the process on purpose, at once or after a delay on the main queue.
class F2CrashSegue : public F2Segue {
public:
    static constexpr const char* kExceptionName = "F2CrashSegue";

    // An uncaught platform exception named "F2CrashSegue".
    static std::shared_ptr<F2Segue> unhandledExceptionWithDelay(double delay);
    // A memory-access fault (the segmentation signal).
    static std::shared_ptr<F2Segue> badAccessWithDelay(double delay);
};
