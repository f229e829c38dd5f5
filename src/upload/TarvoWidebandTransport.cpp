/*
 * Takes a request from enqueue to delivery: it waits in the backlog until an RSA key pair exists,
 * gets a certificate over the gateway transport, is signed on the process queue, and is then sent
 * or kept waiting until there is room in flight. resumeWidebandRequest is the common gate for
 * newly signed, paused, failed and waiting requests. Signed requests are recorded in the user
 * defaults so that they can be found after a restart. Keys with backlog, the in-flight list, the
 * waiting list and the records each have their own mutex. Callbacks hold the transport weakly, so
 * it must be owned by a shared_ptr.
 */
#include "src/upload/TarvoWidebandTransport.h"

#include <algorithm>
#include <stdexcept>

#include "platform/app/Device.h"
#include "platform/dispatch/Queue.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/UserDefaults.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/transport/TarvoTransport/TarvoTransport.h"
#include "src/transport/TarvoTransport/TarvoTransportUserStore.h"
#include "src/upload/TarvoWidebandTransportCMSRequest.h"
#include "src/upload/TarvoWidebandTransportCertChain.h"
#include "src/upload/TarvoWidebandTransportCertRequest.h"
#include "src/upload/TarvoWidebandTransportCertResponse.h"
#include "src/upload/TarvoWidebandTransportErrorType.h"
#include "src/upload/TarvoWidebandTransportRSAKeyPair.h"
#include "src/upload/TarvoWidebandTransportSender.h"
#include "src/upload/cryptwrapper/CertificateChain.h"
#include "src/upload/cryptwrapper/CryptException.h"
#include "src/upload/cryptwrapper/X509Certificate.h"

namespace {

using RequestPtr = std::shared_ptr<TarvoWidebandTransportRequest>;

// Compares with isEqualToWidebandRequest instead of by pointer, so a second object that compares
// equal counts as already listed. widebandErase uses the same test and removes each match.
bool widebandContains(const std::vector<RequestPtr>& list, const RequestPtr& request) {
    return std::any_of(list.begin(), list.end(), [&](const RequestPtr& r) { return r->isEqualToWidebandRequest(*request); });
}

void widebandErase(std::vector<RequestPtr>& list, const RequestPtr& request) {
    std::erase_if(list, [&](const RequestPtr& r) { return r->isEqualToWidebandRequest(*request); });
}

}  // namespace

bool TarvoWidebandTransport::widebandTransportAvailable() {
    const std::string version = platform::Device::current().systemVersion();
    // atoi stops at the first character that is not a digit, so only the major version counts: 6.1
    // gives 6 and is refused, 7.0 gives 7 and passes. A text without a leading number gives 0 and
    // is refused too.
    return std::atoi(version.c_str()) > 6;
}

// Throws std::logic_error on a system that is too old, before any object exists. The tidy-up has
// to follow construction, because it compares the requests folder with the records the constructor
// loaded. make_shared is what makes weak_from_this work in the later callbacks.
std::shared_ptr<TarvoWidebandTransport> TarvoWidebandTransport::create() {
    if (!widebandTransportAvailable()) throw std::logic_error("Wideband Transport unavailble for this platform OS");
    auto transport = std::make_shared<TarvoWidebandTransport>();
    transport->performPersistedRequestTidyUp();
    return transport;
}

TarvoWidebandTransport::TarvoWidebandTransport()
    : processQueue_(platform::dispatch::Queue::serial("com.kestrolan.mobile.everplace.wideband.process")) {
    // Only the archives are loaded; a request object is built from one when it is looked up.
    // Entries that are not data are skipped and so disappear from the defaults at the next
    // writePersistedRequests.
    if (const auto stored = platform::UserDefaults::standard().dictionary(kPersistedRequestsKey))
        for (const auto& [identifier, value] : *stored)
            if (const auto* data = value.data()) persistedRequests_[identifier] = *data;
    TarvoWidebandTransportCMSRequest::workDirectory();  // empties the signing work files of the last run
}

// Reports failures from before the transfer: the callback gets the application id and the kind,
// but null for both request and response. Errors from the sender pass the request itself. Without
// an error callback nothing is reported.
void TarvoWidebandTransport::fail(const RequestPtr& request, unsigned kind) {
    if (auto callback = request->errorCallback()) callback(request->applicationId(), nullptr, nullptr, kind);
}

std::shared_ptr<TarvoWidebandTransportRequest> TarvoWidebandTransport::enqueueRequestForApp(
    int application, int appId, platform::Data data, platform::Value metaData, ResponseCallback response, ErrorCallback error,
    ProgressCallback progress) {
    return enqueueForApp(application, appId, std::move(data), std::move(metaData), std::move(response), std::move(error),
                         std::move(progress), TarvoWidebandTransportRequestTypeJSON);
}

std::shared_ptr<TarvoWidebandTransportRequest> TarvoWidebandTransport::enqueueUploadForApp(
    int application, int appId, platform::Data data, platform::Value metaData, ResponseCallback response, ErrorCallback error,
    ProgressCallback progress) {
    return enqueueForApp(application, appId, std::move(data), std::move(metaData), std::move(response), std::move(error),
                         std::move(progress), TarvoWidebandTransportRequestTypeUpload);
}

// The callback is stored in the request itself, so a strong pointer to the request would form a
// cycle that keeps it alive for ever. Each reported change refreshes the record through
// saveRequest.
void TarvoWidebandTransport::attachChangeCallback(const RequestPtr& request) {
    std::weak_ptr<TarvoWidebandTransport> weakSelf = weak_from_this();
    std::weak_ptr<TarvoWidebandTransportRequest> weakRequest = request;
    request->setChangedCallback([weakSelf, weakRequest] {
        const auto self = weakSelf.lock();
        const auto live = weakRequest.lock();
        if (self && live) self->saveRequest(live);
    });
}

std::shared_ptr<TarvoWidebandTransportRequest> TarvoWidebandTransport::enqueueForApp(
    int application, int appId, platform::Data data, platform::Value metaData, ResponseCallback response, ErrorCallback error,
    ProgressCallback progress, TarvoWidebandTransportRequestType type) {
    auto request = TarvoWidebandTransportRequest::initWithRequestType(type, application, appId, std::move(data),
                                                                      std::move(metaData), std::move(response),
                                                                      std::move(error), std::move(progress));
    // Attached before enqueuing, so that changes made during processing are saved too. When a key
    // pair exists, processing starts on this thread, and the error callback can run before the
    // caller has the returned request.
    attachChangeCallback(request);
    enqueueRequest(request);
    return request;
}

// With a pair the request goes on at once; while one is being made it joins the backlog; otherwise
// it joins the backlog and starts the generation. The choice is made under the lock but acted on
// after it, because processEnqueuedRequest and generateKeypair take backlogMutex_ themselves.
void TarvoWidebandTransport::enqueueRequest(const RequestPtr& request) {
    bool generate = false;
    bool process = false;
    {
        std::lock_guard lock(backlogMutex_);
        if (keyGenerationInProgress_) {
            backlog_.push_back(request);
        } else if (keyPair_) {
            process = true;
        } else {
            backlog_.push_back(request);
            generate = true;
        }
    }
    if (process) processEnqueuedRequest(request);
    if (generate) generateKeypair();
}

// Has the pair made ahead of the first request, so that this request need not wait for it. Does
// nothing when a pair exists or is on its way.
void TarvoWidebandTransport::generateKeys() {
    {
        std::lock_guard lock(backlogMutex_);
        if (keyPair_ || keyGenerationInProgress_) return;
    }
    generateKeypair();
}

void TarvoWidebandTransport::clearKeys() {
    std::vector<RequestPtr> waiting;
    {
        std::lock_guard lock(backlogMutex_);
        keyPair_.reset();
        ++keyGeneration_;  // a pair still being made for the old login is dropped when it arrives
        // When no generation is running the backlog stays. A request found there was just added by
        // an enqueueRequest that is about to call generateKeypair, and that generation will carry
        // the new number and serve it.
        if (keyGenerationInProgress_) waiting.swap(backlog_);
        keyGenerationInProgress_ = false;
    }
    // Requests that waited for the dropped pair would otherwise wait for ever.
    for (const auto& request : waiting) fail(request, TarvoWidebandTransportErrorSigningFailed);
}

bool TarvoWidebandTransport::hasKeys() const {
    std::lock_guard lock(backlogMutex_);
    return static_cast<bool>(keyPair_);
}

void TarvoWidebandTransport::generateKeypair() {
    std::uint64_t generation;
    {
        std::lock_guard lock(backlogMutex_);
        // Checked again here because two callers can both have decided to generate before either
        // took this lock; only the first may start.
        if (keyGenerationInProgress_) return;
        keyGenerationInProgress_ = true;
        // Ties the pair to the login it is made for. A generation started at 4 whose keys are
        // cleared meanwhile finds 5 on arrival and is dropped, without touching the flag or the
        // backlog, which may belong to a newer generation by then.
        generation = keyGeneration_;
    }
    std::weak_ptr<TarvoWidebandTransport> weakSelf = weak_from_this();
    // A pair for a login that ended (keys cleared) or for a transport that is gone would only be
    // dropped when it arrives: its generation stops instead of holding a processor for tens of
    // milliseconds while the next login starts.
    auto wanted = [weakSelf, generation] {
        const auto self = weakSelf.lock();
        if (!self) return false;
        std::lock_guard lock(self->backlogMutex_);
        return generation == self->keyGeneration_;
    };
    TarvoWidebandTransportRSAKeyPair::generateKeyPairWithCallback([weakSelf, generation](auto pair) {
        const auto self = weakSelf.lock();
        if (!self) return;
        std::vector<RequestPtr> waiting;
        {
            std::lock_guard lock(self->backlogMutex_);
            if (generation != self->keyGeneration_) return;  // cleared meanwhile: this pair is dropped
            self->keyGenerationInProgress_ = false;
            self->keyPair_ = pair;
            waiting.swap(self->backlog_);
        }
        // Drained outside the lock: processing may call a caller's error callback at once (kinds 8
        // and 9). Taken together with the pair, no request arriving meanwhile is left behind.
        for (const auto& request : waiting) {
            // Without a pair nothing can be signed: every waiting request hears so, and the next
            // enqueue tries again.
            if (pair)
                self->processEnqueuedRequest(request);
            else
                fail(request, TarvoWidebandTransportErrorSigningFailed);
        }
    }, std::move(wanted));
}

void TarvoWidebandTransport::processEnqueuedRequest(const RequestPtr& request) {
    std::shared_ptr<TarvoWidebandTransportRSAKeyPair> keyPair;
    {
        std::lock_guard lock(backlogMutex_);
        // An own reference to the pair: the certificate request and the later signing must use the
        // same keys, even if clearKeys drops the shared pair while the gateway is answering.
        keyPair = keyPair_;
    }
    if (!keyPair) return;
    const auto gateway = narrowbandTransport();
    if (!gateway) return fail(request, TarvoWidebandTransportErrorNoGatewayTransport);
    if (!gateway->isReadyForRequests()) return fail(request, TarvoWidebandTransportErrorGatewayNotReady);
    const auto uuid = static_cast<unsigned>(TarvoTransportUserStore::userUuid());
    const auto certificateRequest =
        request->requestType() == TarvoWidebandTransportRequestTypeUpload
            ? TarvoWidebandTransportCertRequest::uploadRequestWithUUID(uuid, gateway->deviceId(),
                                                                       static_cast<unsigned>(request->applicationId()), keyPair)
            : TarvoWidebandTransportCertRequest::requestWithUUID(uuid, gateway->deviceId(),
                                                                 static_cast<unsigned>(request->applicationId()), keyPair);
    std::vector<std::uint8_t> body;
    try {
        body = certificateRequest->requestData();
    } catch (const KestrolanLP::security::cryptwrapper::CryptException& error) {
        KXLOG_ERROR(KXConsoleCategory::WIDEBAND, "Unable to build certificate request: %s", error.what());
        return fail(request, TarvoWidebandTransportErrorSigningFailed);
    }
    // The callbacks own the request, and the reply's callback the pair, but not the transport. If
    // the transport is gone, an arriving certificate is ignored, while a gateway error still
    // reaches the caller, its code passed on as the kind.
    std::weak_ptr<TarvoWidebandTransport> weakSelf = weak_from_this();
    gateway->enqueueRequestForAppId(
        certificateRequest->requestAppId(), 0, platform::Data(body.begin(), body.end()),
        [weakSelf, request, keyPair](std::int32_t, const platform::Data&, const platform::Data& reply, platform::Date) {
            if (auto self = weakSelf.lock())
                self->handleCertResponse(TarvoWidebandTransportCertResponse::initWithResponseData(reply), request, keyPair);
        },
        [request](std::int32_t, const platform::Data&, int code) { fail(request, static_cast<unsigned>(code)); });
}

// Signs the request with the issued certificate and the pair it was asked for, then hands it on
// for sending. The work runs on the serial queue, so bodies are signed one at a time, and sync
// makes signedOk final before it is read below. Exceptions are caught inside the block and end as
// a signing failure.
void TarvoWidebandTransport::handleCertResponse(const std::shared_ptr<TarvoWidebandTransportCertResponse>& response,
                                                const RequestPtr& request,
                                                const std::shared_ptr<TarvoWidebandTransportRSAKeyPair>& keyPair) {
    if (!response) return fail(request, TarvoWidebandTransportErrorCertificateUnavailable);
    const auto chain = response->certificateChain();
    bool signedOk = false;
    processQueue_->sync([&] {
        try {
            TarvoWidebandTransportCMSRequest::initWithCertificateChain(chain, keyPair)->encryptRequest(request);
            // The request's own state decides, so an encryptRequest that returns without having
            // signed is treated as a failure as well.
            signedOk = request->isSigned();
        } catch (const KestrolanLP::security::cryptwrapper::CryptException& error) {
            long notBefore = 0;
            long notAfter = 0;
            // The validity is read for the log only. If reading it throws, the times not yet read
            // stay 0 and the first error is still the one logged.
            try {
                const auto primary = chain->certificateChain()->getPrimaryCert();
                notBefore = primary->getValidityNotBefore();
                notAfter = primary->getValidityNotAfter();
            } catch (const std::exception&) {
            }
            // The request's identity, state and length only: its body stays out of the log.
            KXLOG_ERROR(KXConsoleCategory::TRANSPORT,
                        "Unable to generate CMS, X509: %s, validity not before: %d, validity not after: %d, request is %s",
                        error.what(), notBefore, notAfter, request->description());
        } catch (const std::exception& error) {
            KXLOG_ERROR(KXConsoleCategory::TRANSPORT, "Unable to generate CMS: %s, request is %s", error.what(),
                        request->description());
        } catch (...) {
            KXLOG_ERROR(KXConsoleCategory::TRANSPORT, "Unable to generate CMS, request is %s", request->description());
        }
        // Recorded before it is sent, so that a process ending during the transfer leaves a signed
        // request that can be looked up again.
        if (signedOk) saveRequest(request);
    });
    if (!signedOk) {
        // Never sent unsigned: the request fails here and a resume starts again at the certificate.
        request->setState(TarvoWidebandTransportRequestStateFailed);
        return fail(request, TarvoWidebandTransportErrorSigningFailed);
    }
    // This sends the request on only if signing has moved its state off New; a request still New
    // would be taken back to the certificate step.
    resumeWidebandRequest(request);
}

// True means the request was accepted: it was handed to the sender, waits for room, or went back
// for a certificate. False means there is nothing to start: it is null, already sending or in
// flight, cancelled or finished.
bool TarvoWidebandTransport::resumeWidebandRequest(const RequestPtr& request) {
    if (!request) return false;
    const unsigned state = request->state();
    if (state == TarvoWidebandTransportRequestStateSending || state == TarvoWidebandTransportRequestStateCancelled ||
        state == TarvoWidebandTransportRequestStateFinished)
        return false;
    // A request whose signing failed is set back to New and passes through keys, certificate and
    // signing again. A signed one that was paused or failed keeps its signature and skips straight
    // to the transfer.
    if (state == TarvoWidebandTransportRequestStateNew || !request->isSigned()) {
        if (state != TarvoWidebandTransportRequestStateNew) request->setState(TarvoWidebandTransportRequestStateNew);
        attachChangeCallback(request);
        enqueueRequest(request);
        return true;
    }
    // In flight, it is on its way: the worker marks it sending only a moment later, and two looks
    // at the waiting requests (two requests returning at once) may both resume it.
    {
        std::lock_guard lock(inFlightMutex_);
        if (widebandContains(requestsInFlight_, request)) return false;
    }
    request->setState(TarvoWidebandTransportRequestStateReady);
    bool start = false;
    {
        // The room is checked and taken, and the request moved between the lists, at once: two
        // resumes never both take the last room, nor leave it waiting while it goes out.
        std::lock_guard lock(inFlightMutex_);
        if (widebandContains(requestsInFlight_, request)) return false;
        // isAbleToSendRequest and currentBytesInFlight lock inFlightMutex_ again on this thread,
        // so it has to stay a recursive mutex. The waiting list is locked inside it; code that
        // ever needs both must keep this order.
        start = isAbleToSendRequest(request);
        if (start) requestsInFlight_.push_back(request);
        std::lock_guard waiting(enqueuedMutex_);
        if (start)
            widebandErase(enqueuedRequestsForFlight_, request);
        else if (!widebandContains(enqueuedRequestsForFlight_, request))
            enqueuedRequestsForFlight_.push_back(request);
    }
    if (start) {
        std::weak_ptr<TarvoWidebandTransport> weakSelf = weak_from_this();
        // Both callbacks first give back the room, which may start waiting requests, and only then
        // tell the caller. Success also deletes the record; an error keeps it, so that the request
        // can be resumed. The caller hears the outcome even when the transport is gone.
        TarvoWidebandTransportSender::asyncEnqueueRequest(
            request,
            [weakSelf](RequestPtr sent, std::shared_ptr<TarvoWidebandTransportResponse> response) {
                if (auto self = weakSelf.lock()) {
                    self->requestReturnedFromSender(sent);
                    self->deleteRequest(sent);
                }
                if (auto callback = sent->responseCallback()) callback(sent->applicationId(), sent, response);
            },
            [weakSelf](RequestPtr sent, std::shared_ptr<TarvoWidebandTransportResponse> response, unsigned kind) {
                if (auto self = weakSelf.lock()) self->requestReturnedFromSender(sent);
                if (auto callback = sent->errorCallback()) callback(sent->applicationId(), sent, response, kind);
            },
            request->progressCallback(), useQA());
    } else {
        // There was no room: the request stays in the waiting list until dequeueRequestsForFlight
        // resumes it.
        request->storeData();
    }
    return true;
}

std::int64_t TarvoWidebandTransport::currentBytesInFlight() {
    std::lock_guard lock(inFlightMutex_);
    std::int64_t total = 0;
    for (const auto& request : requestsInFlight_) total += request->bodyLength();
    return total;
}

// An empty channel takes a request of whatever size, or one larger than kMaxBytesInFlight would
// wait for ever. Otherwise both limits apply: if the limit were 100 bytes with 70 in flight, a
// body of 30 would fit and one of 31 would wait, and the number of requests must be below its
// maximum too.
bool TarvoWidebandTransport::isAbleToSendRequest(const RequestPtr& request) {
    std::lock_guard lock(inFlightMutex_);
    if (requestsInFlight_.empty()) return true;
    return currentBytesInFlight() + request->bodyLength() <= kMaxBytesInFlight &&
           requestsInFlight_.size() < kMaxRequestsInFlight;
}

// Erasing does nothing when a pause or cancel has already taken the request out. Both locks are
// released before the freed room is offered to the waiting requests.
void TarvoWidebandTransport::requestReturnedFromSender(const RequestPtr& request) {
    {
        std::lock_guard lock(inFlightMutex_);
        widebandErase(requestsInFlight_, request);
    }
    {
        // A final reply that crossed a pause finds the request among the waiting ones.
        std::lock_guard lock(enqueuedMutex_);
        widebandErase(enqueuedRequestsForFlight_, request);
    }
    dequeueRequestsForFlight();
}

// Walks over a copy, because resumeWidebandRequest changes the list and takes its lock. The walk
// does not stop at a request that does not fit, so a smaller one further back may overtake it.
void TarvoWidebandTransport::dequeueRequestsForFlight() {
    std::vector<RequestPtr> waiting;
    {
        std::lock_guard lock(enqueuedMutex_);
        waiting = enqueuedRequestsForFlight_;
    }
    for (const auto& request : waiting) {
        // A paused request waits for an explicit resume. Without this test pauseWidebandRequest,
        // which ends by calling this method, could restart the very request it has just paused.
        if (request->state() == TarvoWidebandTransportRequestStatePaused) continue;
        bool nothingInFlight;
        {
            std::lock_guard lock(inFlightMutex_);
            nothingInFlight = requestsInFlight_.empty();
        }
        // A first sieve by size only. resumeWidebandRequest checks size and count again under the
        // lock when it claims the room, and leaves the request in the list if it no longer fits.
        if (nothingInFlight || kMaxBytesInFlight - currentBytesInFlight() >= request->bodyLength()) resumeWidebandRequest(request);
    }
}

// If the request itself declines to pause, no list is touched. One that was in flight moves to the
// end of the waiting list, erased first so that it stands there once, and its room is offered to
// the others. One that was not in flight keeps its place.
bool TarvoWidebandTransport::pauseWidebandRequest(const RequestPtr& request) {
    if (!request || !request->pauseRequest()) return false;
    bool wasInFlight;
    {
        std::lock_guard lock(inFlightMutex_);
        wasInFlight = widebandContains(requestsInFlight_, request);
        widebandErase(requestsInFlight_, request);
    }
    if (wasInFlight) {
        {
            std::lock_guard lock(enqueuedMutex_);
            widebandErase(enqueuedRequestsForFlight_, request);
            enqueuedRequestsForFlight_.push_back(request);
        }
        dequeueRequestsForFlight();
    }
    return true;
}

// If the request itself declines to cancel, nothing changes. Otherwise it leaves both lists and
// loses its record before the freed room is offered, so the dequeue at the end does not find it
// among the waiting ones.
bool TarvoWidebandTransport::cancelWidebandRequest(const RequestPtr& request) {
    if (!request || !request->cancelRequest()) return false;
    {
        std::lock_guard lock(inFlightMutex_);
        widebandErase(requestsInFlight_, request);
    }
    {
        std::lock_guard lock(enqueuedMutex_);
        widebandErase(enqueuedRequestsForFlight_, request);
    }
    deleteRequest(request);
    dequeueRequestsForFlight();
    return true;
}

// The caller must hold persistedMutex_. The whole dictionary is written each time, which is how
// erased records disappear from the defaults; each change therefore costs a full rewrite.
void TarvoWidebandTransport::writePersistedRequests() {
    platform::Value::Dictionary stored;
    for (const auto& [identifier, data] : persistedRequests_) stored[identifier] = platform::Value(data);
    platform::UserDefaults::standard().set(kPersistedRequestsKey, platform::Value(std::move(stored)));
    platform::UserDefaults::standard().synchronize();
}

void TarvoWidebandTransport::saveRequest(const RequestPtr& request) {
    if (!request) return;
    std::lock_guard lock(persistedMutex_);
    // Stored before the record is made, since the tidy-up at the next start drops a record whose
    // identifier has no file in the requests folder. If no archive can be made, the earlier record
    // stays as it was.
    request->storeData();
    const auto archive = TarvoWidebandTransportRequest::serializeRequest(request);
    if (!archive) return;
    persistedRequests_[request->persistanceId()] = *archive;
    // This strong reference keeps the request alive after the caller lets it go, until
    // deleteRequest or cancelAllPersistedRequests removes it.
    inMemoryRequests_[request->persistanceId()] = request;
    writePersistedRequests();
}

void TarvoWidebandTransport::deleteRequest(const RequestPtr& request) {
    if (!request) return;
    std::lock_guard lock(persistedMutex_);
    persistedRequests_.erase(request->persistanceId());
    inMemoryRequests_.erase(request->persistanceId());
    writePersistedRequests();
}

// Brings folder and records into step in both directions. With files A and B and valid records B
// and C, A is removed, B stays, and C is cancelled and its record erased. If the folder cannot be
// listed nothing is changed, as every record would then seem to lack its file.
void TarvoWidebandTransport::performPersistedRequestTidyUp() {
    std::lock_guard lock(persistedMutex_);
    const std::string folder = TarvoWidebandTransportRequest::requestsDirectory();
    const auto files = platform::FileManager::contentsOfDirectory(folder);
    if (!files) return;
    // The folder is the channel's own: anything without a record goes, a body's half-written copy
    // left by a process that died mid-write included (it can be as large as the body).
    for (const auto& name : *files)
        if (!persistedRequests_.count(name)) platform::FileManager::remove(folder + "/" + name);
    for (auto it = persistedRequests_.begin(); it != persistedRequests_.end();) {
        // A record whose identifier is not of the generated form names no file: it is dropped
        // without touching any path.
        const bool valid = TarvoWidebandTransportRequest::isValidPersistanceId(it->first);
        if (valid && std::find(files->begin(), files->end(), it->first) != files->end()) {
            ++it;
            continue;
        }
        // Decoded without the caller's callbacks and without attachChangeCallback, so cancelling
        // it does not lead back into saveRequest while persistedMutex_ is held here.
        if (valid)
            if (auto decoded = TarvoWidebandTransportRequest::deserializeRequestFromData(it->second, nullptr, nullptr, nullptr))
                decoded->cancelRequest();
        it = persistedRequests_.erase(it);
    }
    writePersistedRequests();
}

std::shared_ptr<TarvoWidebandTransportRequest> TarvoWidebandTransport::requestForPersistanceIdentifier(
    const std::string& identifier, ResponseCallback response, ErrorCallback error, ProgressCallback progress) {
    std::lock_guard lock(persistedMutex_);
    // A live request keeps the callbacks it already has; the ones passed in are used only when the
    // request is rebuilt from its archive.
    if (const auto it = inMemoryRequests_.find(identifier); it != inMemoryRequests_.end()) return it->second;
    const auto stored = persistedRequests_.find(identifier);
    if (stored == persistedRequests_.end()) return nullptr;
    auto request = TarvoWidebandTransportRequest::deserializeRequestFromData(stored->second, std::move(response),
                                                                             std::move(error), std::move(progress));
    // An archive that decodes to a different identifier is refused, because later saves and
    // deletes would use that identifier and miss this record.
    if (!request || request->persistanceId() != identifier) return nullptr;
    attachChangeCallback(request);
    // The live object from now on: a second look-up gives this one, never a second copy of the
    // same request that could be resumed and sent twice.
    inMemoryRequests_[identifier] = request;
    return request;
}

std::vector<std::shared_ptr<TarvoWidebandTransportRequest>> TarvoWidebandTransport::persistedRequestsForApp(
    int application, ResponseCallback response, ErrorCallback error, ProgressCallback progress) {
    // Only the identifiers are collected under the lock, because requestForPersistanceIdentifier
    // takes persistedMutex_ itself. A request deleted in between, or one that cannot be decoded,
    // gives null and is left out.
    std::vector<std::string> identifiers;
    {
        std::lock_guard lock(persistedMutex_);
        for (const auto& [identifier, data] : persistedRequests_)
            if (TarvoWidebandTransportRequest::applicationFromPersistanceId(identifier) == application)
                identifiers.push_back(identifier);
    }
    std::vector<RequestPtr> found;
    for (const auto& identifier : identifiers)
        if (auto request = requestForPersistanceIdentifier(identifier, response, error, progress)) found.push_back(request);
    return found;
}

// Empties the lists, the records and the backlog, taking one lock after another and never two
// together. Requests in the backlog are dropped without a call to their error callback. The key
// pair stays; clearKeys is the method that drops it.
void TarvoWidebandTransport::cancelAllPersistedRequests() {
    std::vector<RequestPtr> live;
    {
        std::lock_guard lock(inFlightMutex_);
        live = requestsInFlight_;
        requestsInFlight_.clear();
    }
    {
        std::lock_guard lock(enqueuedMutex_);
        live.insert(live.end(), enqueuedRequestsForFlight_.begin(), enqueuedRequestsForFlight_.end());
        enqueuedRequestsForFlight_.clear();
    }
    {
        std::lock_guard lock(persistedMutex_);
        for (const auto& [identifier, request] : inMemoryRequests_) live.push_back(request);
        persistedRequests_.clear();
        inMemoryRequests_.clear();
        writePersistedRequests();
    }
    for (const auto& request : live) {
        // Detached first, or a change reported by the cancel would let saveRequest write the
        // record back after the clearing above. The same request can stand in live twice, once
        // from a list and once from inMemoryRequests_.
        request->setChangedCallback(nullptr);
        request->cancelRequest();  // stops a running transfer through the sender's action
    }
    {
        std::lock_guard lock(backlogMutex_);
        backlog_.clear();
    }
    // Signed bodies and signing work files of this user go with the log-off.
    platform::FileManager::removeContents(TarvoWidebandTransportRequest::requestsDirectory());
    platform::FileManager::removeContents(TarvoWidebandTransportCMSRequest::workDirectory());
}

// Null when no gateway was set or it has been destroyed; processEnqueuedRequest turns that into an
// error for the caller. The weak reference keeps this class from prolonging the gateway's life.
std::shared_ptr<TarvoTransport> TarvoWidebandTransport::narrowbandTransport() const {
    std::lock_guard lock(settingsMutex_);
    return narrowbandTransport_.lock();
}
void TarvoWidebandTransport::setNarrowbandTransport(const std::shared_ptr<TarvoTransport>& transport) {
    std::lock_guard lock(settingsMutex_);
    narrowbandTransport_ = transport;
}
// Read each time a transfer starts, so a change made by setUseQA applies to later transfers and
// not to those already handed to the sender.
bool TarvoWidebandTransport::useQA() const {
    std::lock_guard lock(settingsMutex_);
    return useQA_;
}
void TarvoWidebandTransport::setUseQA(bool useQA) {
    std::lock_guard lock(settingsMutex_);
    useQA_ = useQA;
}

std::vector<std::string> TarvoWidebandTransport::requestsInFlightIds() const {
    // The cast is there only to lock the mutex from a const method. The result is a snapshot and
    // may be out of date as soon as the lock is released.
    auto& self = const_cast<TarvoWidebandTransport&>(*this);
    std::lock_guard lock(self.inFlightMutex_);
    std::vector<std::string> ids;
    for (const auto& request : requestsInFlight_) ids.push_back(request->persistanceId());
    return ids;
}

std::vector<std::string> TarvoWidebandTransport::enqueuedRequestIds() const {
    auto& self = const_cast<TarvoWidebandTransport&>(*this);
    std::lock_guard lock(self.enqueuedMutex_);
    std::vector<std::string> ids;
    for (const auto& request : enqueuedRequestsForFlight_) ids.push_back(request->persistanceId());
    return ids;
}
