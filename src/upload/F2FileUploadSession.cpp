/*
 * Starts a transfer on the channel, or takes up one the channel already holds, and turns the
 * channel's callbacks into delegate calls on the main queue. Both ways meet in didCreateRequest,
 * which stores the request, announces it and only then watches its state. The callbacks hold the
 * session weakly, so a transfer does not keep its session alive and a late callback ends quietly.
 * Replies and errors share requestDidReceiveResponse, where a channel code and a parsed body
 * become one outcome.
 */
#include "src/upload/F2FileUploadSession.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "platform/dispatch/Queue.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/upload/F2FileUploadDelegate.h"
#include "src/upload/F2FileUploadRequest.h"
#include "src/upload/F2FileUploadResponse.h"
#include "src/upload/TarvoWidebandTransport.h"
#include "src/upload/TarvoWidebandTransportRequest.h"
#include "src/upload/TarvoWidebandTransportResponse.h"

namespace {

// Runs `call` with the session and its delegate on the main queue, in the order handed over; a
// session or delegate gone by then hears nothing.
void toSessionDelegate(const std::weak_ptr<F2FileUploadSession>& weak,
                       std::function<void(F2FileUploadSession&, F2FileUploadDelegate&)> call) {
    // The weak pointer is locked when the block runs, not when it is queued, because the session
    // may go away in between.
    platform::dispatch::Queue::main()->async([weak, call = std::move(call)] {
        const auto session = weak.lock();
        if (!session) return;
        session->callDelegate(call);
    });
}

}  // namespace

void F2FileUploadSession::callDelegate(const std::function<void(F2FileUploadSession&, F2FileUploadDelegate&)>& call) {
    if (const auto delegate = delegate_.lock()) call(*this, *delegate);
}

F2FileUploadSession::F2FileUploadSession(const std::shared_ptr<TarvoWidebandTransport>& transport)
    : widebandTransport_(transport) {}

// The request is shared and may outlive the session; without this it would keep an observer that
// has nobody left to tell.
F2FileUploadSession::~F2FileUploadSession() {
    if (request_ && observation_) request_->removeStateObserver(observation_);
}

std::shared_ptr<F2FileUploadSession> F2FileUploadSession::uploadSessionWithData(
    platform::Data data, const std::shared_ptr<TarvoWidebandTransport>& transport, std::int32_t appId) {
    auto session = std::shared_ptr<F2FileUploadSession>(new F2FileUploadSession(transport));
    session->data_ = std::move(data);
    session->appId_ = appId;
    return session;
}

std::shared_ptr<F2FileUploadSession> F2FileUploadSession::uploadSessionWithPersistanceId(
    const std::string& persistanceId, const std::shared_ptr<TarvoWidebandTransport>& transport,
    std::weak_ptr<F2FileUploadDelegate> delegate) {
    if (!transport || persistanceId.empty()) return nullptr;
    auto session = std::shared_ptr<F2FileUploadSession>(new F2FileUploadSession(transport));
    session->appId_ = 0;
    // Set before anything is handed to the main queue, so no other thread reads it yet.
    session->delegate_ = std::move(delegate);
    return session->retrieveRequestWithPersistanceId(persistanceId) ? session : nullptr;
}

// Without a request this enqueues a new upload and returns true even when the channel is gone: the
// delegate then hears ConnectionLost instead. With a request it can only resume, and a channel
// that is gone gives false.
bool F2FileUploadSession::start() {
    if (request_) {
        const auto transport = widebandTransport_.lock();
        return transport && transport->resumeWidebandRequest(request_);
    }
    createAndEnqueue();
    return true;
}

// Acts on a request that is already stored; with none yet, or with the channel gone, it does
// nothing.
void F2FileUploadSession::pause() {
    const auto transport = widebandTransport_.lock();
    if (request_ && transport) transport->pauseWidebandRequest(request_);
}

void F2FileUploadSession::abort() {
    const auto transport = widebandTransport_.lock();
    if (request_ && transport) transport->cancelWidebandRequest(request_);
}

namespace {

struct SessionCallbacks {
    TarvoWidebandTransport::ResponseCallback response;
    TarvoWidebandTransport::ErrorCallback error;
    TarvoWidebandTransport::ProgressCallback progress;
};

}  // namespace

static SessionCallbacks makeSessionCallbacks(const std::weak_ptr<F2FileUploadSession>& weak) {
    SessionCallbacks callbacks;
    callbacks.response = [weak](int, std::shared_ptr<TarvoWidebandTransportRequest> request,
                                std::shared_ptr<TarvoWidebandTransportResponse> response) {
        if (const auto session = weak.lock()) session->requestDidReceiveResponse(request, response, 0, "responseCallback");
    };
    callbacks.error = [weak](int, std::shared_ptr<TarvoWidebandTransportRequest> request,
                             std::shared_ptr<TarvoWidebandTransportResponse> response, unsigned kind) {
        // Code 0 means that a reply came, so an error of kind 0 must not keep its number: it
        // becomes 3, which outcomeForChannelCode maps to Failed. Kind 6 passes unchanged and gives
        // Rejected.
        if (const auto session = weak.lock())
            session->requestDidReceiveResponse(request, response, kind == 0 ? 3 : kind, "errorCallback");
    };
    // The channel gives the total first and the bytes sent second; the delegate takes them the
    // other way round.
    callbacks.progress = [weak](long long total, long long sent, platform::Date) {
        toSessionDelegate(weak, [sent, total](F2FileUploadSession& session, F2FileUploadDelegate& delegate) {
            delegate.fileUploadDidProgress(session, static_cast<std::int64_t>(sent), static_cast<std::int64_t>(total));
        });
    };
    return callbacks;
}

void F2FileUploadSession::createAndEnqueue() {
    const auto transport = widebandTransport_.lock();
    if (!transport) {
        // The channel went with the user: the same as a lost connection.
        toSessionDelegate(weak_from_this(), [](F2FileUploadSession& session, F2FileUploadDelegate& delegate) {
            delegate.fileUploadDidReceiveRespose(session, nullptr, ConnectionLost);
        });
        return;
    }
    auto callbacks = makeSessionCallbacks(weak_from_this());
    platform::Data data = data_ ? std::move(*data_) : platform::Data();
    // A moved-from optional still counts as holding a value, so it is emptied by hand. The bytes
    // now belong to the channel and the session keeps no second copy during the transfer.
    data_.reset();
    const auto request = transport->enqueueUploadForApp(kApplication, appId_, std::move(data), platform::Value(),
                                                        std::move(callbacks.response), std::move(callbacks.error),
                                                        std::move(callbacks.progress));
    if (request) didCreateRequest(request);
}

bool F2FileUploadSession::retrieveRequestWithPersistanceId(const std::string& persistanceId) {
    const auto transport = widebandTransport_.lock();
    if (!transport) return false;
    auto callbacks = makeSessionCallbacks(weak_from_this());
    // Unlike for a new upload, request_ is set at once, because the factory must know straight
    // away whether the request exists and the application number is read from it.
    request_ = transport->requestForPersistanceIdentifier(persistanceId, std::move(callbacks.response),
                                                          std::move(callbacks.error), std::move(callbacks.progress));
    if (!request_) return false;
    appId_ = request_->applicationId();
    didCreateRequest(request_);
    return true;
}

// Deferred to the main queue, so a caller on the main thread has its session back before the
// delegate hears of the request. The block holds the request strongly but the session weakly.
void F2FileUploadSession::didCreateRequest(const std::shared_ptr<TarvoWidebandTransportRequest>& request) {
    platform::dispatch::Queue::main()->async([weak = weak_from_this(), request] {
        const auto session = weak.lock();
        if (!session) return;
        session->request_ = request;
        session->data_.reset();
        F2FileUploadRequest created;
        const auto length = request->bodyLength();
        // The length is clamped before the cast to 32 bits: -1 becomes 0, and 5,000,000,000
        // becomes 4,294,967,295 instead of wrapping round to 705,032,704.
        created.dataLength = static_cast<std::uint32_t>(std::clamp<std::int64_t>(length, 0, UINT32_MAX));
        created.persistanceId = request->persistanceId();
        session->callDelegate([&created](F2FileUploadSession& s, F2FileUploadDelegate& delegate) {
            delegate.fileUploadDidCreateRequest(s, created);
        });
        // Watching starts after the creation notice, so the delegate is not told of an active
        // upload before it knows the request. The direct look at the state below covers a request
        // that was already sending before the observer was added.
        session->observeRequest();
        if (request->state() == TarvoWidebandTransportRequestStateSending)
            session->callDelegate([](F2FileUploadSession& s, F2FileUploadDelegate& delegate) { delegate.fileUploadDidBecomeActive(s); });
    });
}

void F2FileUploadSession::observeRequest() {
    // One observer per session: observation_ has room for a single number, and the destructor
    // removes just that one.
    if (observation_ || !request_) return;
    observation_ = request_->addStateObserver([weak = weak_from_this()](unsigned state) {
        if (state != TarvoWidebandTransportRequestStateSending) return;
        toSessionDelegate(weak, [](F2FileUploadSession& session, F2FileUploadDelegate& delegate) {
            delegate.fileUploadDidBecomeActive(session);
        });
    });
}

// Only code 0 looks at the reply, so an accepted body cannot turn a channel error into Delivered.
// Codes without a case of their own, such as 3 or 7, end as Failed.
int F2FileUploadSession::outcomeForChannelCode(unsigned code, const std::shared_ptr<const F2FileUploadResponse>& response) {
    switch (code) {
        case 0:
            // A reply that is no JSON object names no stored file: mail could not attach it.
            return response && response->isAccepted() ? Delivered : Failed;
        case 1:
        case 2:
        case 5:
        case 9:
            return ConnectionLost;
        case 6:
            return Rejected;
        default:
            return Failed;
    }
}

void F2FileUploadSession::requestDidReceiveResponse(const std::shared_ptr<TarvoWidebandTransportRequest>& request,
                                                    const std::shared_ptr<TarvoWidebandTransportResponse>& reply,
                                                    unsigned code, const char* method) {
    // Off the main thread: only what does not change after creation is read here.
    const std::string self = "F2FileUploadSession[appId:" + std::to_string(appId_.load()) + "]";
    KXLOG_DEBUG(KXConsoleCategory::MESSAGE, "%s %s %s %s %u", self.c_str(), method,
                request ? request->description().c_str() : "(null)", reply ? reply->description().c_str() : "(null)", code);
    std::shared_ptr<const F2FileUploadResponse> response;
    if (code == 0) {
        const auto& body = reply ? reply->responseData() : platform::Data();
        response = F2FileUploadResponse::fromData(body.data(), body.size());
        if (!response) {
            // The body is the service's, not the user's: a short piece of it says what came.
            const std::string text(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(body.size(), 200)));
            KXLOG_ERROR(KXConsoleCategory::MESSAGE, "Failed to parse file upload response %s %s %s", self.c_str(),
                        method, body.empty() ? "(null)" : text.c_str());
        }
    }
    const int outcome = outcomeForChannelCode(code, response);
    // The response is null after a channel error and after a reply that did not parse, so the
    // delegate has to go by the outcome first.
    toSessionDelegate(weak_from_this(), [response, outcome](F2FileUploadSession& session, F2FileUploadDelegate& delegate) {
        delegate.fileUploadDidReceiveRespose(session, response, outcome);
    });
}

std::string F2FileUploadSession::description() const {
    // The fixed text and the longest numbers (11 and 10 characters) come to 68 characters, so 160
    // bytes are enough. The request's text has no known limit and is appended outside the buffer.
    // The data length reads 0 once the bytes were handed to the channel.
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "F2FileUploadSession[appId:%d dataLength:%u request:", appId_.load(),
                  static_cast<unsigned>(data_ ? data_->size() : 0));
    return std::string(buffer) + (request_ ? request_->description() : "(null)") + "]";
}
