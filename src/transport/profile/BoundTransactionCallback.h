#pragma once

#include <functional>
#include <memory>

#include "src/transport/appframe/TransactionCallback.h"

class CMutex;
class TransactionResult;

// A transaction callback that hands every result to a stored function, on the thread that
// delivers the result or, when `background`, on the global queue of default priority. Calls of
// one callback's function never overlap: each runs under the callback's own recursive lock, which
// a posted call shares so that it outlives the callback. An empty function ignores every result.
// An exception of a background call is logged (it would otherwise end the process); one of a call
// on the delivering thread passes to the caller.
class BoundTransactionCallback : public TransactionCallback {
public:
    using Function = std::function<void(std::shared_ptr<TransactionResult>)>;

    BoundTransactionCallback(Function function, bool background);
    ~BoundTransactionCallback() override;

    // Exceptions of the function called on this thread pass to the caller.
    void processResponseImp(std::shared_ptr<TransactionResult> result) const override;

private:
    std::shared_ptr<CMutex> mLock;  // serialises calls of mFunction (recursive)
    bool mBackground;
    Function mFunction;
};
