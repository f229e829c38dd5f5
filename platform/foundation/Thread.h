#pragma once

#include <string>

namespace platform {

// Facts about the calling thread. The main thread is the process's first thread (its thread id
// is the process id); it runs the main run loop.
class Thread {
public:
    Thread() = delete;

    static bool isMain();
    // Names the calling thread for debuggers and `top` (the system keeps the first 15 bytes).
    static void setName(const std::string& name);
    static std::string name();
};

inline bool isMainThread() { return Thread::isMain(); }

}  // namespace platform
