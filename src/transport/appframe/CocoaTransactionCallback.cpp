#include "src/transport/appframe/CocoaTransactionCallback.h"

#include <exception>
#include <mutex>
#include <utility>

#include "platform/dispatch/Queue.h"
#include "src/foundation/kxcpplib/threading/CMutex.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/appframe/CocoaTransactionResult.h"
#include "src/transport/appframe/KXCallbackTarget.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/TransactionResult.h"

struct CocoaTransactionCallback::Passkey {};

namespace {

void cocoaCallbackSend(const KXCallbackTarget& proxy, const CocoaTransactionCallback::Selector& selector,
                       const std::shared_ptr<CocoaTransactionResult>& result) {
    proxy.forwardInvocation([&](const std::shared_ptr<void>& target) { selector(target, result); });
}

}  // namespace

CocoaTransactionCallback::CocoaTransactionCallback(const Passkey&, std::weak_ptr<void> target, std::string targetClass,
                                                   Selector selector, InvokeOnMainThread mode)
    : mSelector(std::move(selector)),
      mMode(mode),
      mTarget(target.expired() ? nullptr : KXCallbackTarget::create(std::move(target), std::move(targetClass))),
      mLock(std::make_shared<CMutex>(true)) {}

CocoaTransactionCallback::~CocoaTransactionCallback() {
    // A delivery on another thread holds the lock: let it finish before the members go.
    std::lock_guard<CMutex> wait(*mLock);
}

std::shared_ptr<CocoaTransactionCallback> CocoaTransactionCallback::createWithSelector(std::weak_ptr<void> target,
                                                                                       std::string targetClass,
                                                                                       Selector selector,
                                                                                       InvokeOnMainThread mode) {
    return std::make_shared<CocoaTransactionCallback>(Passkey{}, std::move(target), std::move(targetClass),
                                                      std::move(selector), mode);
}

void CocoaTransactionCallback::processResponseImp(std::shared_ptr<TransactionResult> result) const {
    processResponseImp(CocoaTransactionResult::create(std::move(result)), false);
}

void CocoaTransactionCallback::processResponseImp(const std::shared_ptr<CocoaTransactionResult>& result,
                                                  bool onThisThread) const {
    if (!mTarget || !mSelector) return;
    const auto transactionResult = result ? result->getTransactionResult() : nullptr;
    const bool fromCache = transactionResult && transactionResult->getFromCache();
    if (onThisThread || mMode == Never || (mMode == UnlessCached && fromCache)) {
        std::lock_guard<CMutex> delivering(*mLock);
        cocoaCallbackSend(*mTarget, mSelector, result);
        return;
    }
    if (!mTarget->isRegistered()) return;
    // Queued without taking the lock (see the header). The task holds the proxy, the lock and the
    // selector, not the callback, and asks the proxy again when it runs on the main thread.
    platform::dispatch::Queue::main()->async([proxy = mTarget, lock = mLock, selector = mSelector, result] {
        std::lock_guard<CMutex> delivering(*lock);
        cocoaCallbackSend(*proxy, selector, result);
    });
}

void CocoaTransactionCallback::deRegisterTarget() {
    {
        std::lock_guard<CMutex> deregistering(*mLock);
        if (mTarget) mTarget->deRegisterTarget();
    }
    // After the callback's lock is released: cancelling takes each manager's lock, and a callback's
    // lock is never taken after a manager's (see the header).
    const auto self = weak_from_this().lock();
    if (!self) return;
    try {
        TransactionManagerFactory::getFactory()->cancelAllTransactions(self);
    } catch (const std::exception& e) {
        KXLOG_ERROR(KXConsoleCategory::LOG, "deRegisterTarget could not cancel transactions: %s", e.what());
    }
}
