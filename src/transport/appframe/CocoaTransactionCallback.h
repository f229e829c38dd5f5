#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/foundation/Object.h"
#include "src/transport/appframe/TransactionCallback.h"

class CMutex;
class CocoaTransactionResult;
class KXCallbackTarget;
class TransactionResult;

// Hands transaction results to a method of a target object, as a CocoaTransactionResult, on the
// main thread (queued, never called directly) or on the delivering thread, as the mode says. The
// target is held weakly through a KXCallbackTarget: a target that is gone or has deregistered is
// never messaged, including by a delivery already queued for the main thread.
//
//     auto callback = CocoaTransactionCallback::create(self, &QuoteModel::onTransResponse, true);
//     manager.startTransaction(request, callback, {});
//     ...
//     callback->deRegisterTarget();  // in the model's teardown
//
// Locking. The callback's lock (recursive) serialises deliveries with deregistration, so the
// target is never messaged after deRegisterTarget has returned; a delivery holds it while the
// target's method runs (the method may deregister, or start transactions). The lock is only ever
// taken before the transaction manager's lock, never after it:
//   - deRegisterTarget cancels the waiting transactions after releasing the callback's lock;
//   - queuing a result for the main thread takes no lock at all (the proxy is fixed at creation);
//   - the transaction manager calls callbacks with none of its own locks held.
// So no thread can hold the manager's lock while it waits for a callback's lock, and the two
// can never wait on each other.
class CocoaTransactionCallback : public TransactionCallback,
                                 public std::enable_shared_from_this<CocoaTransactionCallback> {
public:
    enum InvokeOnMainThread {
        Always = 0,        // on the main thread, asynchronously
        UnlessCached = 1,  // on the delivering thread for a cached result, else as Always
        Never = 2,         // on the delivering thread, synchronously
    };

    // The "selector": sends the result to a live target.
    using Selector = std::function<void(const std::shared_ptr<void>& target,
                                        const std::shared_ptr<CocoaTransactionResult>& result)>;

    // A method of `target` taking the result (by value or const reference). Mode Always when
    // `invokeOnMainThread`, else Never.
    template <class T, class Argument>
    static std::shared_ptr<CocoaTransactionCallback> create(const std::shared_ptr<T>& target,
                                                            void (T::*method)(Argument), bool invokeOnMainThread) {
        return create(target, method, invokeOnMainThread ? Always : Never);
    }
    template <class T, class Argument>
    static std::shared_ptr<CocoaTransactionCallback> create(const std::shared_ptr<T>& target,
                                                            void (T::*method)(Argument), InvokeOnMainThread mode) {
        std::string targetClass;
        if (target) {
            if constexpr (std::is_base_of_v<platform::Object, T>) targetClass = target->className();
            else targetClass = typeid(T).name();
        }
        return createWithSelector(
            target, std::move(targetClass),
            [method](const std::shared_ptr<void>& object, const std::shared_ptr<CocoaTransactionResult>& result) {
                (static_cast<T*>(object.get())->*method)(result);
            },
            mode);
    }
    // The general form. An expired or empty target: results are accepted and dropped.
    static std::shared_ptr<CocoaTransactionCallback> createWithSelector(std::weak_ptr<void> target,
                                                                        std::string targetClass, Selector selector,
                                                                        InvokeOnMainThread mode);

    // Wraps the result and delivers it (onThisThread false).
    void processResponseImp(std::shared_ptr<TransactionResult> result) const override;
    // The delivery: at once on this thread when `onThisThread`, in mode Never, or in mode
    // UnlessCached for a cached result; otherwise queued for the main thread.
    void processResponseImp(const std::shared_ptr<CocoaTransactionResult>& result, bool onThisThread) const;

    // Forgets the target (deliveries still queued are dropped), then cancels this callback's
    // waiting transactions in every transaction manager. Outstanding ones complete and are dropped.
    void deRegisterTarget();

    InvokeOnMainThread mode() const { return mMode; }

    struct Passkey;
    CocoaTransactionCallback(const Passkey&, std::weak_ptr<void> target, std::string targetClass, Selector selector,
                             InvokeOnMainThread mode);
    // Waits for a delivery in progress on another thread.
    ~CocoaTransactionCallback() override;

private:
    const Selector mSelector;
    const InvokeOnMainThread mMode;
    const std::shared_ptr<KXCallbackTarget> mTarget;  // null when created with no target
    const std::shared_ptr<CMutex> mLock;              // serialises deliveries and deregistration
};
