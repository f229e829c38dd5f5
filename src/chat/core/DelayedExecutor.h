#pragma once

#include <functional>
#include <memory>

// A one-shot, cancellable timer of the chat code: onExecute runs on the main thread after a delay
// of the platform clock. A new executeAfter replaces a pending run; cancelling or destroying the
// executor makes a pending run do nothing. Main thread only.
class DelayedExecutor {
public:
    DelayedExecutor() = default;
    virtual ~DelayedExecutor();
    DelayedExecutor(const DelayedExecutor&) = delete;
    DelayedExecutor& operator=(const DelayedExecutor&) = delete;

    void executeAfter(double seconds);
    void cancel();
    bool isPending() const { return static_cast<bool>(pending_); }

protected:
    virtual void onExecute() = 0;

private:
    // Called with true: only marks the run cancelled. With false: runs it unless cancelled.
    std::function<void(bool cancel)> pending_;
};
