/*
 * Runs one view request at a time, with current_ naming the request whose reply is awaited. A
 * start first looks for a stored reply and, unless a young one ends the matter, sends a request;
 * when that was for parameters, its reply leads to a second request for the view itself. Replies
 * enter through onTransResponse, and errors go to fail, which either sends again or reports to the
 * client. Loading stays true across both steps and the silent retries, so observers see one change
 * to true and one to false.
 */
#include "src/dataservices/ViewLib/ViewLibDataProvider.h"

#include <exception>
#include <utility>

#include "platform/foundation/Date.h"
#include "platform/foundation/ThreadChecker.h"
#include "src/dataservices/ViewLib/ViewData.h"
#include "src/dataservices/ViewLib/ViewLibDataProviderUICallback.h"
#include "src/dataservices/ViewLib/ViewLibRequest.h"
#include "src/dataservices/ViewLib/ViewLibResponse.h"
#include "src/dataservices/ViewLib/kxNotifyAuthManagerTerminalLockNeeded.h"
#include "src/foundation/kxcpplib/KXException.h"
#include "src/foundation/kxcpplib/KXInvalidArgumentException.h"
#include "src/foundation/kxcpplib/viewlib/ParameterFactory.h"
#include "src/foundation/kxlib/KXCustomLocalizedStringWithTable.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/appframe/CocoaTransactionCallback.h"
#include "src/transport/appframe/CocoaTransactionResult.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/transport/appframe/TransactionManagerFactory.h"
#include "src/transport/appframe/TransactionResult.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"

// Complete only here: the constructor is public for std::make_shared, but code elsewhere cannot
// make the Passkey it asks for.
struct ViewLibDataProvider::Passkey {};

namespace {

constexpr int kViewLibMarketDataLocked = -5;
constexpr int kViewLibAskAgain = 2;

double viewLibNow() { return platform::Date::now().secondsSince1970; }

// Code 2 has no case of its own: once the silent retries are used up it takes the default, type 1,
// as does the -1 this class raises itself.
std::int32_t viewLibFailureType(int errorCode) {
    switch (errorCode) {
        case kViewLibMarketDataLocked: return 0;
        case 1: return 4;
        case 6: return 2;
        case 101: return 5;
        case 102: return 3;
        default: return 1;
    }
}

// Looked up for each use and may be null: storedReply then finds nothing and send fails with "Not
// connected".
std::shared_ptr<TransactionManager> viewLibTransactionManager() {
    return TransactionManagerFactory::getFactory()->findInstance(TransactionServerRequest::TYPE_NAME);
}

}  // namespace

ViewLibDataProvider::ViewLibDataProvider(const Passkey&) {}

std::shared_ptr<ViewLibDataProvider> ViewLibDataProvider::create() {
    auto provider = std::make_shared<ViewLibDataProvider>(Passkey{});
    // Made after construction because it needs the provider's shared pointer, which does not exist
    // until make_shared has returned.
    provider->transactionCallback_ =
        CocoaTransactionCallback::create(provider, &ViewLibDataProvider::onTransResponse, true);
    return provider;
}

ViewLibDataProvider::~ViewLibDataProvider() {
    // The pointer is still null if creating the callback threw in create.
    if (transactionCallback_) transactionCallback_->deRegisterTarget();
}

void ViewLibDataProvider::setUiCallback(std::weak_ptr<ViewLibDataProviderUICallback> callback) {
    uiCallback_ = std::move(callback);
}

std::shared_ptr<void> ViewLibDataProvider::addObserver(const std::string& key, std::function<void(bool)> observer) {
    if (key != kLoadingKey) throw KXInvalidArgumentException("Not an observable key of ViewLibDataProvider: " + key);
    // The handle owns the observer and the list keeps a weak pointer to it, so dropping the handle
    // is all it takes to unsubscribe.
    auto handle = std::make_shared<std::function<void(bool)>>(std::move(observer));
    loadingObservers_.push_back(handle);
    return handle;
}

void ViewLibDataProvider::setLoading(bool loading) {
    // Comparing with the old value keeps repeats quiet: the send that follows a parameters reply
    // sets true again and returns here.
    if (loading_.exchange(loading) == loading) return;
    // A snapshot: an observer may add or drop observers while it is told.
    std::vector<std::shared_ptr<std::function<void(bool)>>> live;
    for (auto it = loadingObservers_.begin(); it != loadingObservers_.end();) {
        if (auto observer = it->lock()) {
            live.push_back(std::move(observer));
            ++it;
        } else {
            it = loadingObservers_.erase(it);
        }
    }
    // The strong pointers in the snapshot keep each observer alive through this loop, so one whose
    // handle is dropped by an earlier observer is still told this time.
    for (const auto& observer : live) {
        if (*observer) (*observer)(loading);
    }
}

// The second request and a retry start from a reply, not from a caller's arguments, so they take
// these values from here.
void ViewLibDataProvider::remember(const std::string& viewKey, std::int32_t appId, const std::string& deviceModel) {
    viewKey_ = viewKey;
    appId_ = appId;
    deviceModel_ = deviceModel;
}

void ViewLibDataProvider::startViewRequest(const std::string& viewKey, std::int32_t appId,
                                           const std::string& deviceModel, int maxCacheAge) {
    platform::assertMainThread("ViewLibDataProvider::startViewRequest");
    if (loading()) return;
    // Reset here and not in beginViewRequest, which fail can also call for a retry: a reset there
    // would let the retries go on without end.
    silentRetries_ = 0;
    beginViewRequest(viewKey, appId, deviceModel, maxCacheAge);
}

void ViewLibDataProvider::beginViewRequest(const std::string& viewKey, std::int32_t appId,
                                           const std::string& deviceModel, int maxCacheAge) {
    auto self = shared_from_this();  // the client may drop the provider while it is told
    remember(viewKey, appId, deviceModel);
    auto parametersRequest = ViewLibRequest::createParametersRequest(viewKey, appId, deviceModel);
    if (maxCacheAge > 0) {
        // The stored reply of the view is the one for the arguments the client would give now,
        // starting from the stored parameters.
        if (auto storedParameters = storedReply(parametersRequest)) {
            // The client edits a copy, so the parameters inside the stored reply keep their values
            // for the next lookup.
            ParameterList parameters = f2DeepCopy(storedParameters->viewData()->parameters());
            // On false, fail has already told the client, so nothing more is sent.
            if (!provideArguments(parameters)) return;
            auto viewRequest = ViewLibRequest::createViewAndDataRequest(
                viewKey, parameters, storedParameters->viewData()->version(), appId, deviceModel);
            if (deliverStored(viewRequest, maxCacheAge)) return;
            if (loading()) return;  // the client started another request meanwhile
        }
    }
    // The live route begins with the parameters again even if stored ones were found, so the
    // client can be asked for its arguments twice in one start.
    send(std::move(parametersRequest));
}

void ViewLibDataProvider::startViewRequestWithParameters(const std::string& viewKey, const ParameterList& parameters,
                                                         std::int32_t parameterVersion, std::int32_t appId,
                                                         const std::string& deviceModel, int maxCacheAge) {
    platform::assertMainThread("ViewLibDataProvider::startViewRequestWithParameters");
    if (loading()) return;
    auto self = shared_from_this();
    silentRetries_ = 0;
    remember(viewKey, appId, deviceModel);
    auto request = ViewLibRequest::createViewAndDataRequest(viewKey, parameters, parameterVersion, appId, deviceModel);
    // Looked up at age 0 too, unlike in startViewRequest: a stored reply is then delivered as
    // incomplete and the live request follows.
    if (deliverStored(request, maxCacheAge)) return;
    // The client was called during delivery and may have started a request of its own, which must
    // not be replaced.
    if (loading()) return;
    send(std::move(request));
}

void ViewLibDataProvider::startDataRequest(const std::shared_ptr<ViewData>& viewData, std::int32_t appId,
                                           const std::string& deviceModel, int maxCacheAge) {
    if (!viewData) return;
    startViewRequestWithParameters(viewData->name(), viewData->parameters(), viewData->version(), appId, deviceModel,
                                   maxCacheAge);
}

std::shared_ptr<ViewLibResponse> ViewLibDataProvider::storedReply(const std::shared_ptr<ViewLibRequest>& request) const {
    auto manager = viewLibTransactionManager();
    if (!manager) return nullptr;
    std::shared_ptr<ViewLibResponse> reply;
    try {
        // The cast gives null both for no stored response and for one of another type; a read
        // error is logged and also counts as nothing stored, so the live request still goes out.
        reply = std::dynamic_pointer_cast<ViewLibResponse>(manager->getCachedResponse(request));
    } catch (const KXException& e) {
        KXLOG_ERROR(KXConsoleCategory::VIEWLIB, "Stored view reply not read: %s", e.reason());
        return nullptr;
    }
    if (!reply || !reply->viewData()) return nullptr;
    // A reply stamped in the future says nothing about its age.
    if (static_cast<double>(reply->getUpdateTime()) > viewLibNow()) return nullptr;
    return reply;
}

bool ViewLibDataProvider::deliverStored(const std::shared_ptr<ViewLibRequest>& request, int maxCacheAge) {
    auto reply = storedReply(request);
    if (!reply) return false;
    const double updated = static_cast<double>(reply->getUpdateTime());
    // Strictly less than, in seconds: with an age of 60 and a reply stamped 1000, it is young at
    // 1059 but no longer at 1060.
    const bool young = viewLibNow() - updated < static_cast<double>(maxCacheAge);
    deliver(reply->viewData()->copyWithOwnParameters(), updated, young);
    return young;
}

void ViewLibDataProvider::send(std::shared_ptr<ViewLibRequest> request) {
    auto manager = viewLibTransactionManager();
    // Set before the transaction starts, so that a reply is matched against this request however
    // early it comes.
    current_ = request;
    setLoading(true);
    bool started = false;
    if (manager) {
        try {
            // The age is judged here, so the manager never answers from its cache itself.
            started = manager->startTransaction(request, transactionCallback_, {.allowCachedResponse = false});
        } catch (const KXException& e) {
            KXLOG_ERROR(KXConsoleCategory::VIEWLIB, "View request did not start: %s", e.reason());
        }
    }
    // If current_ has changed, the request was already dealt with during the start, and failing
    // here would report it twice or hit its successor.
    if (!started && current_ == request) fail(-1, manager ? "No response from server" : "Not connected");
}

void ViewLibDataProvider::onTransResponse(const std::shared_ptr<CocoaTransactionResult>& wrapped) {
    platform::assertMainThread("ViewLibDataProvider::onTransResponse");
    auto result = wrapped ? wrapped->getTransactionResult() : nullptr;
    if (!result) return;
    auto request = std::dynamic_pointer_cast<ViewLibRequest>(result->getRequest());
    // Requests are compared by pointer, so an earlier request with equal contents still does not
    // match.
    if (!request || request != current_) return;  // the late answer to an earlier request
    auto self = shared_from_this();

    if (result->getErrorCode() != 0) {
        fail(result->getErrorCode(), result->getErrorMessage());
        return;
    }
    auto reply = std::dynamic_pointer_cast<ViewLibResponse>(result->getResponse());
    if (!reply || !reply->viewData()) {
        fail(-1, "No response from server");
        return;
    }
    // A parameters reply is not shown to the client. An incomplete one is passed over, and the
    // request stays current until the complete one arrives.
    if (request->kind() == ViewLibRequest::Kind::Parameters) {
        if (result->getComplete()) requestViewAfterParameters(reply->viewData());
        return;
    }
    const bool complete = result->getComplete();
    // The state is cleared before delivery so that the client can start its next request from
    // inside the callback; with loading still true that start would be ignored. An incomplete
    // reply is delivered too but leaves the request running.
    if (complete) {
        current_.reset();
        silentRetries_ = 0;
        setLoading(false);
    }
    deliver(reply->viewData()->copyWithOwnParameters(), static_cast<double>(reply->getUpdateTime()), complete);
}

void ViewLibDataProvider::requestViewAfterParameters(const std::shared_ptr<ViewData>& parametersView) {
    ParameterList parameters = f2DeepCopy(parametersView->parameters());
    if (!provideArguments(parameters)) return;
    // The version must come from the same reply as the parameters. Sending replaces current_, so
    // anything further for the parameters request is dropped.
    send(ViewLibRequest::createViewAndDataRequest(viewKey_, parameters, parametersView->version(), appId_,
                                                  deviceModel_));
}

bool ViewLibDataProvider::provideArguments(ParameterList& parameters) {
    auto callback = client();
    // With no client the parameters go out with the values they came with.
    if (!callback) return true;
    try {
        callback->provideArgumentsForParameters(parameters);
        return true;
    } catch (const std::exception& e) {
        // A value the parameter refused: the request cannot go out as the client meant it.
        fail(-1, e.what());
        return false;
    }
}

void ViewLibDataProvider::fail(int errorCode, const std::string& message) {
    auto failed = std::move(current_);
    current_.reset();
    // If the server keeps answering 2, the first three answers raise the counter to 1, 2 and 3 and
    // send again; the fourth finds it at 3 and is reported.
    if (errorCode == kViewLibAskAgain && silentRetries_ < kMaxSilentRetries) {
        // Asked for again at once, still loading: the observers see no change. The request that
        // failed goes again as it was, with the arguments the client gave it.
        ++silentRetries_;
        KXLOG_DEBUG(KXConsoleCategory::VIEWLIB, "View %s asked for again (%d)", viewKey_.c_str(), silentRetries_);
        if (failed) {
            send(std::move(failed));
        } else {
            beginViewRequest(viewKey_, appId_, deviceModel_, 0);
        }
        return;
    }
    // Counter and loading are settled before the client is told, so it may start a new request
    // from the failure callback with a full set of retries.
    silentRetries_ = 0;
    setLoading(false);
    const std::int32_t type = viewLibFailureType(errorCode);
    const std::string reason =
        errorCode == kViewLibMarketDataLocked ? KXCustomLocalizedStringWithTable("Market Data Locked") : message;
    KXLOG_INFO(KXConsoleCategory::VIEWLIB, "View %s failed: code %d, type %d", viewKey_.c_str(), errorCode, type);
    if (errorCode == kViewLibMarketDataLocked) kxNotifyAuthManagerTerminalLockNeeded(true);
    if (auto callback = client()) callback->dataProviderLoadingFailedWithType(*this, type, reason);
}

void ViewLibDataProvider::deliver(const std::shared_ptr<ViewData>& viewData, double timestamp, bool complete) {
    // Locking the weak pointer keeps the client alive for the call; if it is already gone, the
    // view is dropped without an error.
    if (auto callback = client()) callback->dataProviderLoadedViewData(*this, viewData, timestamp, complete);
}
