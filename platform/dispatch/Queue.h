#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform::dispatch {

enum class Priority { High, Default, Low, Background };

// A dispatch queue, held by shared_ptr.
// - main: its blocks run on the main thread, as performs of RunLoop::main(), so only while the
//   main run loop runs or is pumped.
// - global: concurrent; the four priorities share one small pool of worker threads (higher
//   priorities are taken first).
// - serial: its blocks run one at a time, in the order submitted, on the pool's threads. A serial
//   queue lives while it has blocks to run, even when nobody else holds it.
// The pool's threads and the timer thread behind `after` are started on demand and end at the end
// of the program (endDispatch, PoolActivity.h). A block that throws on a pool thread ends the process (std::terminate), as
// an uncaught exception on any thread would.
// Dispatch-once is std::call_once.
class Queue : public std::enable_shared_from_this<Queue> {
public:
    static std::shared_ptr<Queue> main();
    static std::shared_ptr<Queue> global(Priority priority = Priority::Default);
    static std::shared_ptr<Queue> serial(std::string label);

    struct Passkey;
    enum class Kind { Main, Global, Serial };
    Queue(const Passkey&, Kind kind, std::string label, Priority priority);
    ~Queue();
    Queue(const Queue&) = delete;
    Queue& operator=(const Queue&) = delete;

    void async(std::function<void()> block);
    // Runs `block` on the calling thread and returns when it is done; exceptions reach the caller.
    // On a serial queue it waits for the blocks submitted before and keeps the others out while it
    // runs; from inside a block of the same serial queue it would wait for itself and throws
    // std::logic_error instead. The main queue: from the main thread it runs at once; from another
    // thread it runs on the main thread when the main run loop next serves it, and the caller waits.
    void sync(const std::function<void()>& block);
    // Submits `block` once `delay` seconds of the platform clock have passed (virtual time decides
    // under tests): the main queue through a timer of the main run loop, the others through a
    // timer thread.
    void after(double delay, std::function<void()> block);

    const std::string& label() const;
    Kind kind() const;
    // Whether the calling code runs in a block of this queue (or, for the main queue, on the
    // main thread outside any other queue's block).
    bool isCurrent() const;

private:
    struct Impl;
    void runAsCurrent(const std::function<void()>& block) const;
    void drain();

    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::dispatch
