#pragma once

#include <functional>
#include <memory>

#include "src/transport/appframe/CocoaTransactionCallback.h"
#include "src/transport/appframe/TransactionCallback.h"

class CMutex;
class CocoaTransactionResult;
class TransactionResult;

// Hands transaction results to a block, as a CocoaTransactionResult, on the main thread (queued)
// or on the delivering thread, as the mode says (CocoaTransactionCallback::InvokeOnMainThread).
// After deRegisterTarget the block is released and every later delivery, including one already
// queued for the main thread, is dropped. A queued delivery keeps the callback alive until it has
// run. The lock follows the same rules as CocoaTransactionCallback's: it is held while the block
// runs and never taken while a transaction manager's lock is held.
class CocoaTransactionBlockCallback : public TransactionCallback,
                                      public std::enable_shared_from_this<CocoaTransactionBlockCallback> {
public:
    using InvokeOnMainThread = CocoaTransactionCallback::InvokeOnMainThread;
    using Block = std::function<void(std::shared_ptr<CocoaTransactionResult>)>;

    // Mode Always when `invokeOnMainThread`, else Never.
    static std::shared_ptr<CocoaTransactionBlockCallback> create(Block block, bool invokeOnMainThread);
    static std::shared_ptr<CocoaTransactionBlockCallback> create(Block block, InvokeOnMainThread mode);

    void processResponseImp(std::shared_ptr<TransactionResult> result) const override;
    void processResponseImp(const std::shared_ptr<CocoaTransactionResult>& result, bool onThisThread) const;

    // Releases the block. Cancels nothing: waiting transactions stay and their results are dropped.
    void deRegisterTarget();

    InvokeOnMainThread mode() const { return mMode; }

    struct Passkey;
    CocoaTransactionBlockCallback(const Passkey&, Block block, InvokeOnMainThread mode);
    ~CocoaTransactionBlockCallback() override;

private:
    const InvokeOnMainThread mMode;
    const std::shared_ptr<CMutex> mLock;  // guards mBlock; held while the block runs
    Block mBlock;
};
