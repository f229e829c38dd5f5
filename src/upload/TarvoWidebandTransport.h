/*
 * Declares the entry point for wideband requests together with the state they share. Requests come
 * in through the public enqueue calls or are taken up again from persisted records. Private steps
 * then cover the certificate answer, the wait for a flight slot, the return from the sender and
 * the stored records. The state is split into settings, backlog with key pair, requests in flight,
 * requests waiting for flight, and persisted records. Each part has its own mutex, so a change
 * must hold the mutex named beside the members it touches.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "src/upload/TarvoWidebandTransportRequest.h"

class TarvoTransport;
class TarvoWidebandTransportRSAKeyPair;
class TarvoWidebandTransportCertChain;
class TarvoWidebandTransportCertResponse;

namespace platform::dispatch {
class Queue;
}

// The one object through which large requests and uploads go over HTTPS instead of the gateway:
// per request a microsession certificate over the gateway, the body signed into CMS, resumable
// chunked upload, at most two requests and 50 MiB of bodies in flight, unfinished requests kept
// in the user defaults (docs/upload.md). Thread-safe.
class TarvoWidebandTransport : public std::enable_shared_from_this<TarvoWidebandTransport> {
public:
    // 50 * 1024 * 1024 = 52428800. It is signed 64-bit like the result of currentBytesInFlight, so
    // sums and comparisons stay in one type.
    static constexpr std::int64_t kMaxBytesInFlight = 52428800;
    static constexpr std::size_t kMaxRequestsInFlight = 2;
    // Records already stored under this key are found only while the text stays the same.
    static constexpr const char* kPersistedRequestsKey = "TarvoWidebandTransportPersistedRequests";

    using ResponseCallback = TarvoWidebandTransportRequest::ResponseCallback;
    using ErrorCallback = TarvoWidebandTransportRequest::ErrorCallback;
    using ProgressCallback = TarvoWidebandTransportRequest::ProgressCallback;

    // Static, so a caller can ask before create, which throws when the answer is no.
    static bool widebandTransportAvailable();
    // Throws std::logic_error "Wideband Transport unavailble for this platform OS" when unavailable.
    static std::shared_ptr<TarvoWidebandTransport> create();
    // Public because std::make_shared needs an accessible constructor. shared_from_this works only
    // while a shared_ptr owns the object, so an instance on the stack cannot hand out pointers to
    // itself.
    TarvoWidebandTransport();

    std::shared_ptr<TarvoWidebandTransportRequest> enqueueRequestForApp(int application, int appId, platform::Data data,
                                                                        platform::Value metaData, ResponseCallback response,
                                                                        ErrorCallback error, ProgressCallback progress);
    std::shared_ptr<TarvoWidebandTransportRequest> enqueueUploadForApp(int application, int appId, platform::Data data,
                                                                       platform::Value metaData, ResponseCallback response,
                                                                       ErrorCallback error, ProgressCallback progress);
    // Callbacks cannot be kept in the user defaults, so whoever picks up a stored request supplies
    // them anew.
    std::shared_ptr<TarvoWidebandTransportRequest> requestForPersistanceIdentifier(const std::string& identifier,
                                                                                   ResponseCallback response,
                                                                                   ErrorCallback error, ProgressCallback progress);
    // Takes a single set of callbacks for the whole returned list.
    std::vector<std::shared_ptr<TarvoWidebandTransportRequest>> persistedRequestsForApp(int application, ResponseCallback response,
                                                                                        ErrorCallback error,
                                                                                        ProgressCallback progress);
    bool resumeWidebandRequest(const std::shared_ptr<TarvoWidebandTransportRequest>& request);
    bool pauseWidebandRequest(const std::shared_ptr<TarvoWidebandTransportRequest>& request);
    bool cancelWidebandRequest(const std::shared_ptr<TarvoWidebandTransportRequest>& request);
    // Log-off with wipe: live requests are cancelled through their actions, the persisted records
    // forgotten and every body and work file deleted.
    void cancelAllPersistedRequests();
    void generateKeys();
    void clearKeys();
    bool hasKeys() const;

    std::shared_ptr<TarvoTransport> narrowbandTransport() const;
    void setNarrowbandTransport(const std::shared_ptr<TarvoTransport>& transport);
    bool useQA() const;
    void setUseQA(bool useQA);

    // For tests: the requests in flight and waiting for a slot, by identifier.
    std::vector<std::string> requestsInFlightIds() const;
    std::vector<std::string> enqueuedRequestIds() const;

private:
    // Takes the parameters of the two public enqueue calls plus the type. The type matters down to
    // signing: it selects the content type of the signed document and the kind of microsession.
    std::shared_ptr<TarvoWidebandTransportRequest> enqueueForApp(int application, int appId, platform::Data data,
                                                                 platform::Value metaData, ResponseCallback response,
                                                                 ErrorCallback error, ProgressCallback progress,
                                                                 TarvoWidebandTransportRequestType type);
    void enqueueRequest(const std::shared_ptr<TarvoWidebandTransportRequest>& request);
    void generateKeypair();
    void processEnqueuedRequest(const std::shared_ptr<TarvoWidebandTransportRequest>& request);
    // The key pair travels with the response because the certificate belongs to the pair that
    // signed the certificate request. Signing the body with a pair made later would not match that
    // certificate, even if keyPair_ has changed in the meantime.
    void handleCertResponse(const std::shared_ptr<TarvoWidebandTransportCertResponse>& response,
                            const std::shared_ptr<TarvoWidebandTransportRequest>& request,
                            const std::shared_ptr<TarvoWidebandTransportRSAKeyPair>& keyPair);
    bool isAbleToSendRequest(const std::shared_ptr<TarvoWidebandTransportRequest>& request);
    std::int64_t currentBytesInFlight();
    void requestReturnedFromSender(const std::shared_ptr<TarvoWidebandTransportRequest>& request);
    void dequeueRequestsForFlight();
    void saveRequest(const std::shared_ptr<TarvoWidebandTransportRequest>& request);
    void deleteRequest(const std::shared_ptr<TarvoWidebandTransportRequest>& request);
    void writePersistedRequests();
    void performPersistedRequestTidyUp();
    void attachChangeCallback(const std::shared_ptr<TarvoWidebandTransportRequest>& request);
    // The kind is a plain unsigned rather than the enum because gateway error codes are passed
    // through the same channel.
    static void fail(const std::shared_ptr<TarvoWidebandTransportRequest>& request, unsigned kind);

    std::shared_ptr<platform::dispatch::Queue> processQueue_;

    // Mutable so that const getters can lock it, and recursive so that a thread already holding it
    // can lock it again without blocking itself.
    mutable std::recursive_mutex settingsMutex_;  // guards narrowbandTransport_ and useQA_
    // Weak, so this object does not keep the gateway transport alive. Once the owner releases it,
    // locking the pointer gives null, as it does before one is set.
    std::weak_ptr<TarvoTransport> narrowbandTransport_;
    bool useQA_ = false;

    mutable std::recursive_mutex backlogMutex_;  // guards backlog_, keyPair_, keyGenerationInProgress_, keyGeneration_
    std::vector<std::shared_ptr<TarvoWidebandTransportRequest>> backlog_;
    // Shared, so a signing that already holds the pair keeps it alive when this member is reset or
    // replaced. New pairs are delivered on a global queue, so a result can arrive after other
    // threads have changed this state.
    std::shared_ptr<TarvoWidebandTransportRSAKeyPair> keyPair_;
    bool keyGenerationInProgress_ = false;
    std::uint64_t keyGeneration_ = 0;

    // The lists in flight and waiting have separate mutexes. Code that needs both at once must
    // take them in the same order everywhere, or two threads can block each other.
    std::recursive_mutex inFlightMutex_;  // guards requestsInFlight_
    std::vector<std::shared_ptr<TarvoWidebandTransportRequest>> requestsInFlight_;
    std::recursive_mutex enqueuedMutex_;  // guards enqueuedRequestsForFlight_
    std::vector<std::shared_ptr<TarvoWidebandTransportRequest>> enqueuedRequestsForFlight_;
    std::recursive_mutex persistedMutex_;  // guards persistedRequests_ and inMemoryRequests_
    // Stored bytes here and live objects in the map below share one mutex, so a request's entries
    // in both can be changed in one step.
    std::map<std::string, platform::Data> persistedRequests_;
    std::map<std::string, std::shared_ptr<TarvoWidebandTransportRequest>> inMemoryRequests_;
};
