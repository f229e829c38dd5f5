#pragma once

#include <memory>
#include <utility>

class TransactionResult;

// The receiver of results. The transaction layer never calls it while holding a lock of its own;
// it may be called on any thread (cached results on the starting thread, others on the
// transport's delivery threads).
class TransactionCallback {
public:
    virtual ~TransactionCallback();

    virtual void processResponseImp(std::shared_ptr<TransactionResult> result) const = 0;
    void processResponse(std::shared_ptr<TransactionResult> result) const { processResponseImp(std::move(result)); }
};
