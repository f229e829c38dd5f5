#pragma once

#include <memory>

#include "src/dataservices/Request/F2AsyncTaskBlock.h"

// A task that keeps an object alive as long as itself (the delegate a weakly holding service
// reports to). Cancelling releases it: a cancelled task delivers nothing more.
class F2AsyncRetainingTaskBlock : public F2AsyncTaskBlock {
public:
    static std::shared_ptr<F2AsyncRetainingTaskBlock> task() { return std::make_shared<F2AsyncRetainingTaskBlock>(); }

    const std::shared_ptr<void>& retainedObject() const { return retainedObject_; }
    void setRetainedObject(std::shared_ptr<void> object) { retainedObject_ = std::move(object); }
    void cancel() override {
        F2AsyncTaskBlock::cancel();
        retainedObject_.reset();
    }

private:
    std::shared_ptr<void> retainedObject_;
};
