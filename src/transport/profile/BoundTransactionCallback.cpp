#include "src/transport/profile/BoundTransactionCallback.h"

#include <exception>
#include <mutex>
#include <utility>

#include "platform/dispatch/Queue.h"
#include "src/foundation/kxcpplib/threading/CMutex.h"
#include "src/foundation/logging/KXConsole.h"

BoundTransactionCallback::BoundTransactionCallback(Function function, bool background)
    : mLock(std::make_shared<CMutex>(true)), mBackground(background), mFunction(std::move(function)) {}

BoundTransactionCallback::~BoundTransactionCallback() = default;

void BoundTransactionCallback::processResponseImp(std::shared_ptr<TransactionResult> result) const {
    if (!mFunction) return;
    if (!mBackground) {
        std::lock_guard<CMutex> guard(*mLock);
        const Function call = mFunction;
        call(std::move(result));
        return;
    }
    // The posted block holds the lock and its own copy of the function, so it runs correctly
    // even after the callback (and the transactions holding it) are gone.
    platform::dispatch::Queue::global(platform::dispatch::Priority::Default)
        ->async([lock = mLock, call = mFunction, result = std::move(result)]() mutable {
            std::lock_guard<CMutex> guard(*lock);
            // An exception escaping a pool thread would end the process: log it instead.
            try {
                call(std::move(result));
            } catch (const std::exception& e) {
                KXLOG_ERROR(KXConsoleCategory::LOG, "BoundTransactionCallback function failed: %s", e.what());
            } catch (...) {
                KXLOG_ERROR(KXConsoleCategory::LOG, "BoundTransactionCallback function failed");
            }
        });
}
