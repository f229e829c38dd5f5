#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "src/dataservices/Request/F2AsyncTask.h"

// A cancellable task handle whose completion is a block run through `execute`. Both flags are
// atomics read and written sequentially consistent, so any thread may call any operation.
class F2AsyncTaskBlock : public F2AsyncTask {
public:
    // A new task: pending, not cancelled.
    static std::shared_ptr<F2AsyncTaskBlock> task();

    F2AsyncTaskBlock() = default;
    ~F2AsyncTaskBlock() override;
    F2AsyncTaskBlock(const F2AsyncTaskBlock&) = delete;
    F2AsyncTaskBlock& operator=(const F2AsyncTaskBlock&) = delete;

    // Runs `block` at once on the calling thread unless the task was cancelled (an empty block is
    // skipped), then marks the task not pending. It may be called again and runs the block again.
    void execute(const std::function<void()>& block);

    // Marks the task cancelled and not pending.
    void cancel() override;
    bool isPending() const override { return pending_.load(); }
    bool canceled() const { return canceled_.load(); }

private:
    std::atomic<bool> pending_{true};
    std::atomic<bool> canceled_{false};
};
