#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

class F2FileUploadDelegate;
class F2FileUploadResponse;
class TarvoWidebandTransport;
class TarvoWidebandTransportRequest;
class TarvoWidebandTransportResponse;

// Carries one document's bytes over the secure upload channel and tells its delegate, on the main
// queue and in order, that the request exists, that it is being sent, how far it went and how it
// ended, as one of four outcomes. Made from bytes or from a request the channel kept across a
// restart. It decides nothing about retries. Main thread, except the channel's callbacks.
class F2FileUploadSession : public std::enable_shared_from_this<F2FileUploadSession> {
public:
    enum Outcome { Delivered = 0, ConnectionLost = 1, Rejected = 2, Failed = 3 };
    // Application number of file uploads: part of the channel's persisted identifiers.
    static constexpr int kApplication = 2;

    static std::shared_ptr<F2FileUploadSession> uploadSessionWithData(platform::Data data,
                                                                      const std::shared_ptr<TarvoWidebandTransport>& transport,
                                                                      std::int32_t appId);
    // None when the channel does not have that request. The request's creation is told at once
    // (on the main queue), so the delegate is given here: set later, it would miss that notice.
    static std::shared_ptr<F2FileUploadSession> uploadSessionWithPersistanceId(
        const std::string& persistanceId, const std::shared_ptr<TarvoWidebandTransport>& transport,
        std::weak_ptr<F2FileUploadDelegate> delegate = {});
    // The outcome of a channel error code (0: a reply came) and the reply's body.
    static int outcomeForChannelCode(unsigned code, const std::shared_ptr<const F2FileUploadResponse>& response);

    ~F2FileUploadSession();

    // Starts, or resumes the request it has; false when the channel refuses to resume it.
    bool start();
    void pause();
    void abort();

    void setDelegate(std::weak_ptr<F2FileUploadDelegate> delegate) { delegate_ = std::move(delegate); }
    std::int32_t appId() const { return appId_; }
    const std::shared_ptr<TarvoWidebandTransportRequest>& request() const { return request_; }
    std::string description() const;

    // The channel's callbacks end here (any thread): the reply parsed, the outcome mapped, and the
    // delegate told on the main queue.
    void requestDidReceiveResponse(const std::shared_ptr<TarvoWidebandTransportRequest>& request,
                                   const std::shared_ptr<TarvoWidebandTransportResponse>& response, unsigned code,
                                   const char* method);
    // Calls the delegate when it is still there (main thread).
    void callDelegate(const std::function<void(F2FileUploadSession&, F2FileUploadDelegate&)>& call);

private:
    explicit F2FileUploadSession(const std::shared_ptr<TarvoWidebandTransport>& transport);
    void createAndEnqueue();
    bool retrieveRequestWithPersistanceId(const std::string& persistanceId);
    void didCreateRequest(const std::shared_ptr<TarvoWidebandTransportRequest>& request);
    void observeRequest();

    std::weak_ptr<F2FileUploadDelegate> delegate_;
    std::optional<platform::Data> data_;
    std::weak_ptr<TarvoWidebandTransport> widebandTransport_;
    std::atomic<std::int32_t> appId_{0};
    std::shared_ptr<TarvoWidebandTransportRequest> request_;
    int observation_ = 0;  // the request's state observer, 0 when not watching
};
