/*
 * Sends bookmark changes and relays the replies to queued ones. A direct reply goes to the blocks
 * given with the call, while a late reply comes through the persistent listener, which recovers
 * the story and the change from the request's cookie. Requests speak of deletion and callers of
 * bookmarking, so the flag is inverted on the way out and again on the way back.
 */
#include "src/news/Model/FlagSetters/F2NewsBookmarkedFlagSetter.h"

#include "platform/dispatch/Queue.h"
#include "src/news/Model/Requester/F2NewsTransactionManagerRequester.h"
#include "src/transport/Communication/Requests/BookmarkStoryRequest.h"
#include "src/transport/appframe/CocoaTransactionCallback.h"
#include "src/transport/appframe/CocoaTransactionResult.h"
#include "src/transport/appframe/PersistentRequestManager.h"
#include "src/transport/appframe/TransactionResult.h"

// Defined only in this file, so other code cannot build one and has to go through create, which
// also registers the listener.
struct F2NewsBookmarkedFlagSetter::Passkey {};

std::shared_ptr<F2NewsBookmarkedFlagSetter> F2NewsBookmarkedFlagSetter::create(
    std::shared_ptr<F2NewsTransactionManagerRequester> requester, std::shared_ptr<PersistentRequestManager> persistentRequests) {
    auto setter = std::make_shared<F2NewsBookmarkedFlagSetter>(Passkey{}, std::move(requester), std::move(persistentRequests));
    // Done after construction because the callback needs a shared pointer to the setter, which
    // does not exist inside the constructor.
    setter->transactionManagerCallback_ = CocoaTransactionCallback::create(
        setter, &F2NewsBookmarkedFlagSetter::didReceiveReponseForPersistenRequest, true);
    // With no persistent request manager the setter still sends requests but hears no late
    // replies.
    if (setter->persistentRequests_) setter->persistentRequests_->registerPersistentListener(setter->transactionManagerCallback_);
    return setter;
}

F2NewsBookmarkedFlagSetter::F2NewsBookmarkedFlagSetter(const Passkey&, std::shared_ptr<F2NewsTransactionManagerRequester> requester,
                                                       std::shared_ptr<PersistentRequestManager> persistentRequests)
    : transactionManagerRequester_(std::move(requester)), persistentRequests_(std::move(persistentRequests)) {}

F2NewsBookmarkedFlagSetter::~F2NewsBookmarkedFlagSetter() {
    // Mirrors the registration in create, so the manager does not keep a listener for a setter
    // that is gone.
    if (persistentRequests_ && transactionManagerCallback_) {
        persistentRequests_->deRegisterPersistentListener(transactionManagerCallback_);
    }
}

void F2NewsBookmarkedFlagSetter::setBookmarkedFlag(bool bookmarked, const std::string& suid, std::function<void()> success,
                                                   std::function<void(const platform::Error&)> fail) {
    transactionManagerRequester_->execute(
        BookmarkStoryRequest::create(suid, !bookmarked), true,
        [success](const std::shared_ptr<Response>&, const std::shared_ptr<TransactionResult>&, bool) {
            if (success) success();
        },
        [fail](const platform::Error& error) {
            if (fail) fail(error);
        });
}

void F2NewsBookmarkedFlagSetter::didReceiveReponseForPersistenRequest(const std::shared_ptr<CocoaTransactionResult>& cocoaResult) {
    auto result = cocoaResult ? cocoaResult->getTransactionResult() : nullptr;
    auto request = result ? result->getRequest() : nullptr;
    // Replies to other kinds of persistent request, and results without a request, are dropped
    // here, since their cookies would not hold bookmark parameters.
    if (!request || request->getPersistentRequestType() != BookmarkStoryRequest::getBookmarkPersistentRequestType()) return;
    std::string suid;
    bool isDelete = false;
    BookmarkStoryRequest::getRequestParametersFromCookie(request->getPersistentRequestCookie(), suid, isDelete);
    std::weak_ptr<F2NewsBookmarkedFlagSetter> weakSelf = weak_from_this();
    // Captures values and a weak pointer, so a queued call neither keeps the setter alive nor
    // touches it once destroyed.
    auto tell = [weakSelf, suid, isDelete] {
        auto self = weakSelf.lock();
        if (!self) return;
        self->observers_.performSelector(&F2NewsBookmarkedFlagSetterObserver::bookmarkedFlagSetterDidSendPersistedBookmarkRequest,
                                         *self, suid, !isDelete);
    };
    auto main = platform::dispatch::Queue::main();
    // On the main thread observers are told before this method returns; from another thread they
    // are told later.
    if (main->isCurrent()) tell();
    else main->async(tell);
}
