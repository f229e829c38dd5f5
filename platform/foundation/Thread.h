#pragma once

#include <string>
#include <vector>

namespace platform {

// Facts about the calling thread. The main thread is the process's first thread (its thread id
// is the process id); it runs the main run loop.
//
// Every other thread of the process takes part in its orderly end: its body holds a
// `Thread::Running` for as long as it runs, so that the end of the program can wait until none is
// left and name those that are (docs/startup.md, "Quitting").
class Thread {
public:
    Thread() = delete;

    static bool isMain();
    // Names the calling thread for debuggers and `top` (the system keeps the first 15 bytes).
    static void setName(const std::string& name);
    static std::string name();

    // Held by a thread's body from its first line to its last: the thread counts as running.
    class Running {
    public:
        Running();
        ~Running();
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

    private:
        unsigned long handle_;
    };

    // The names the running threads gave themselves (setName), in the order they started.
    static std::vector<std::string> runningThreads();
    // Waits until no thread runs or `seconds` have passed; on the main thread the main run loop
    // runs meanwhile, so that a thread that hands its last work to the main queue can finish.
    // The names of the threads still running (empty when all ended).
    static std::vector<std::string> waitUntilNoneRunning(double seconds);
};

inline bool isMainThread() { return Thread::isMain(); }

}  // namespace platform
