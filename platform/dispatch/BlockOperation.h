#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/dispatch/Operation.h"

namespace platform::dispatch {

// A synchronous operation that runs its blocks in the order added. Cancelled before it starts, it
// finishes without running any of them.
class BlockOperation : public Operation {
public:
    static std::shared_ptr<BlockOperation> create(std::function<void()> block);

    void addExecutionBlock(std::function<void()> block);
    void main() override;

private:
    std::vector<std::function<void()>> blocks_;  // set before start; read by main only
};

}  // namespace platform::dispatch
