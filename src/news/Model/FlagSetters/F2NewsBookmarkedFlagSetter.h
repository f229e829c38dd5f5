#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Error.h"
#include "platform/foundation/Object.h"
#include "src/theme/core/Observers/F2Observers.h"

class CocoaTransactionResult;
class F2NewsBookmarkedFlagSetter;
class F2NewsTransactionManagerRequester;
class PersistentRequestManager;
class TransactionCallback;

// Hears the late replies of queued bookmark requests.
class F2NewsBookmarkedFlagSetterObserver {
public:
    virtual ~F2NewsBookmarkedFlagSetterObserver() = default;
    virtual void bookmarkedFlagSetterDidSendPersistedBookmarkRequest(F2NewsBookmarkedFlagSetter& setter,
                                                                     const std::string& suid, bool bookmarked) = 0;
};

// Sets or clears a story bookmark on the server with a persistent request (kept until the server
// answers, across lost connections), and tells its observers, on the main thread, of each late
// reply to a queued bookmark request. It listens to the persistent request manager from create
// until it is destroyed.
class F2NewsBookmarkedFlagSetter : public std::enable_shared_from_this<F2NewsBookmarkedFlagSetter> {
public:
    static std::shared_ptr<F2NewsBookmarkedFlagSetter> create(std::shared_ptr<F2NewsTransactionManagerRequester> requester,
                                                              std::shared_ptr<PersistentRequestManager> persistentRequests);
    struct Passkey;
    F2NewsBookmarkedFlagSetter(const Passkey&, std::shared_ptr<F2NewsTransactionManagerRequester> requester,
                               std::shared_ptr<PersistentRequestManager> persistentRequests);
    ~F2NewsBookmarkedFlagSetter();

    void setBookmarkedFlag(bool bookmarked, const std::string& suid, std::function<void()> success,
                           std::function<void(const platform::Error&)> fail);

    void addPersistentRequestObserver(const std::shared_ptr<platform::Object>& observer) { observers_.addObserver(observer); }
    void removePersistenRequestObserver(const platform::Object* observer) { observers_.removeObserver(observer); }

    // The persistent listener's entry point (main thread).
    void didReceiveReponseForPersistenRequest(const std::shared_ptr<CocoaTransactionResult>& result);

private:
    const std::shared_ptr<F2NewsTransactionManagerRequester> transactionManagerRequester_;
    const std::shared_ptr<PersistentRequestManager> persistentRequests_;
    std::shared_ptr<TransactionCallback> transactionManagerCallback_;
    F2Observers observers_;
};
