#pragma once

#include <functional>
#include <memory>

namespace platform::dispatch {

class Queue;

// Counts work under way (enter/leave, or blocks submitted through `async`) and tells when all of
// it is done: `notify` submits a block to a queue once the count falls to zero (at once when it
// is zero already); `wait` blocks the calling thread for it. Thread-safe.
class Group : public std::enable_shared_from_this<Group> {
public:
    static std::shared_ptr<Group> create();

    struct Passkey;
    explicit Group(const Passkey&);
    ~Group();
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

    void enter();
    // One leave per enter; one more throws std::logic_error.
    void leave();

    // Enters, submits `block` to `queue`, and leaves when the block is done.
    void async(const std::shared_ptr<Queue>& queue, std::function<void()> block);
    // Each notify block is submitted once, the next time the count falls to zero.
    void notify(const std::shared_ptr<Queue>& queue, std::function<void()> block);
    // Waits up to `timeoutSeconds` of real time (infinity: no limit) for the count to fall to zero;
    // returns whether it did.
    bool wait(double timeoutSeconds);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::dispatch
