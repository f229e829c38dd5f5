/*
 * Delivers a transaction result to a stored block, either at once on the calling thread or through
 * a task on the main queue. Both paths end in the same helper, which runs the block under the
 * callback's lock and does nothing once the block is gone. Deregistering and destruction clear the
 * block under that lock, so they wait for a delivery running on another thread.
 */
#include "src/transport/appframe/CocoaTransactionBlockCallback.h"

#include <mutex>
#include <utility>

#include "platform/dispatch/Queue.h"
#include "src/foundation/kxcpplib/threading/CMutex.h"
#include "src/transport/appframe/CocoaTransactionResult.h"
#include "src/transport/appframe/TransactionResult.h"

// Defined only here, so code elsewhere cannot build a key: the constructor is public for
// make_shared, yet objects come from create.
struct CocoaTransactionBlockCallback::Passkey {};

namespace {

// Calls a copy: the block may deregister (and so release the stored block) while it runs.
void cocoaBlockCallbackCall(const CocoaTransactionBlockCallback::Block& stored,
                            const std::shared_ptr<CocoaTransactionResult>& result) {
    if (!stored) return;
    const CocoaTransactionBlockCallback::Block block = stored;
    block(result);
}

}  // namespace

// A block that deregisters while it runs takes this lock again on the same thread, so the lock
// must be recursive.
CocoaTransactionBlockCallback::CocoaTransactionBlockCallback(const Passkey&, Block block, InvokeOnMainThread mode)
    : mMode(mode), mLock(std::make_shared<CMutex>(true)), mBlock(std::move(block)) {}

CocoaTransactionBlockCallback::~CocoaTransactionBlockCallback() {
    std::lock_guard<CMutex> releasing(*mLock);
    mBlock = nullptr;
}

std::shared_ptr<CocoaTransactionBlockCallback> CocoaTransactionBlockCallback::create(Block block,
                                                                                     bool invokeOnMainThread) {
    return create(std::move(block), invokeOnMainThread ? CocoaTransactionCallback::Always
                                                       : CocoaTransactionCallback::Never);
}

std::shared_ptr<CocoaTransactionBlockCallback> CocoaTransactionBlockCallback::create(Block block,
                                                                                     InvokeOnMainThread mode) {
    return std::make_shared<CocoaTransactionBlockCallback>(Passkey{}, std::move(block), mode);
}

void CocoaTransactionBlockCallback::processResponseImp(std::shared_ptr<TransactionResult> result) const {
    processResponseImp(CocoaTransactionResult::create(std::move(result)), false);
}

void CocoaTransactionBlockCallback::processResponseImp(const std::shared_ptr<CocoaTransactionResult>& result,
                                                       bool onThisThread) const {
    // A null result counts as not cached, so under UnlessCached it is queued.
    const auto transactionResult = result ? result->getTransactionResult() : nullptr;
    const bool fromCache = transactionResult && transactionResult->getFromCache();
    if (onThisThread || mMode == CocoaTransactionCallback::Never ||
        (mMode == CocoaTransactionCallback::UnlessCached && fromCache)) {
        std::lock_guard<CMutex> delivering(*mLock);
        cocoaBlockCallbackCall(mBlock, result);
        return;
    }
    {
        std::lock_guard<CMutex> checking(*mLock);
        if (!mBlock) return;
    }
    // The queued task keeps the callback alive until it has run, and looks at the block again then.
    auto self = std::const_pointer_cast<CocoaTransactionBlockCallback>(weak_from_this().lock());
    // Empty once the last owner has let go; the result is then dropped.
    if (!self) return;
    platform::dispatch::Queue::main()->async([self = std::move(self), result]() mutable {
        {
            std::lock_guard<CMutex> delivering(*self->mLock);
            cocoaBlockCallbackCall(self->mBlock, result);
        }
        // After the guard's scope: if this is the last reference, the destructor takes the lock
        // and then frees it, which must not happen while the guard still holds it.
        self.reset();
    });
}

void CocoaTransactionBlockCallback::deRegisterTarget() {
    std::lock_guard<CMutex> deregistering(*mLock);
    mBlock = nullptr;
}
