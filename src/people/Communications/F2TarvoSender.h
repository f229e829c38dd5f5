#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/foundation/Value.h"

namespace Tarvo {
class Sender;
}
class F2TarvoSenderQuery;
class TarvoTransport;

// One question to a JSON service: its query, the sender it went out on, and what to do with the
// reply (on the main thread). A request is listed on its sender from `doRequest` until its answer
// has been handled; the sender's list is its only owner, so a sender that goes away drops the
// replies still on their way.
class F2TarvoSenderJsonRequest : public std::enable_shared_from_this<F2TarvoSenderJsonRequest> {
public:
    F2TarvoSenderJsonRequest(std::shared_ptr<const F2TarvoSenderQuery> query, std::int32_t applicationId)
        : query_(std::move(query)), applicationId_(applicationId) {}
    virtual ~F2TarvoSenderJsonRequest() = default;

    const std::shared_ptr<const F2TarvoSenderQuery>& query() const { return query_; }
    std::int32_t applicationId() const { return applicationId_; }
    // The reply document (main thread).
    virtual void handleResponse(const platform::Value& /*reply*/) {}
    // A question that failed on the way, as an error of "TarvoSenderDomain" (main thread).
    virtual void failedWithError(const platform::Error& /*error*/) {}
    // The domain of the error a failure on the way becomes.
    virtual const char* transportErrorDomain() const;

private:
    const std::shared_ptr<const F2TarvoSenderQuery> query_;
    const std::int32_t applicationId_;
};

// Asks a JSON service one question at a time over the user's transport and keeps the questions in
// flight. The replies come back on the main queue, in the order they arrive: the reply thread
// never waits for the main thread. Any thread.
class F2TarvoSender : public std::enable_shared_from_this<F2TarvoSender> {
public:
    explicit F2TarvoSender(std::shared_ptr<Tarvo::Sender> sender);
    explicit F2TarvoSender(const std::shared_ptr<TarvoTransport>& transport);
    virtual ~F2TarvoSender();

    // Lists the request and sends its query's body on its application id.
    void doRequest(const std::shared_ptr<F2TarvoSenderJsonRequest>& request);
    void releaseRequest(const F2TarvoSenderJsonRequest* request);
    std::vector<std::shared_ptr<F2TarvoSenderJsonRequest>> requests() const;
    // Replaces the list of requests in flight; a request taken off it that no one else holds is
    // gone, and so is its answer.
    void setRequests(std::vector<std::shared_ptr<F2TarvoSenderJsonRequest>> requests);
    const std::shared_ptr<Tarvo::Sender>& sender() const { return sender_; }

private:
    const std::shared_ptr<Tarvo::Sender> sender_;
    mutable std::recursive_mutex requestsMutex_;  // guards requests_
    std::vector<std::shared_ptr<F2TarvoSenderJsonRequest>> requests_;
};
