#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "src/foundation/kxcpplib/ByteBuffer.h"
#include "src/transport/appframe/Request.h"
#include "src/transport/appframe/Response.h"
#include "src/transport/appframe/transactionServerTransport/TransactionServerRequest.h"
#include "src/transport/appframe/TransportInterface.h"

namespace transport_test {

// A transaction transport that only keeps what it is asked to send; a request is named by its
// '|'-delimited body (after its application id when `withAppId`), which is also its cache key.
class RecordingTransactionTransport : public TransportInterface {
public:
    explicit RecordingTransactionTransport(bool withAppId = false)
        : TransportInterface(TransactionServerRequest::TYPE_NAME), withAppId_(withAppId) {}
    using TransportInterface::getServerRequest;

    void send(std::shared_ptr<Request> request) const override {
        std::lock_guard guard(mutex_);
        sent_.push_back(std::move(request));
    }
    std::string getSerialisedRequest(std::shared_ptr<const Request> request) const override {
        const auto server = std::dynamic_pointer_cast<const TransactionServerRequest>(request->getServerRequest(TransactionServerRequest::TYPE_NAME));
        if (!server) return "other";
        return (withAppId_ ? std::to_string(server->getAppId()) + " " : std::string()) + server->serialise()->toString();
    }
    std::shared_ptr<const ByteBuffer> getSerialisedRequestBlob(std::shared_ptr<const Request> request) const override {
        return std::make_shared<ByteBuffer>(getSerialisedRequest(request));
    }
    std::shared_ptr<const ServerRequest> getServerRequest(std::shared_ptr<const Request> request) const override {
        return request->getServerRequest(TransactionServerRequest::TYPE_NAME);
    }
    void initResponseWithPayload(std::shared_ptr<Response> response, const void* data, std::size_t length) const override {
        response->initWithPayload(static_cast<const char*>(data), length, getServerType());
    }
    std::string getPersistentServerRequestData(std::shared_ptr<const Request>) const override { return {}; }
    std::shared_ptr<const ServerRequest> getServerRequest(std::shared_ptr<const Request>, std::shared_ptr<const ByteBuffer>,
                                                          const std::string&) const override {
        return nullptr;
    }

    std::vector<std::shared_ptr<Request>> requests() const {
        std::lock_guard guard(mutex_);
        return sent_;
    }
    std::vector<std::string> sentBodies() const {
        std::vector<std::string> out;
        for (const auto& request : requests()) out.push_back(getSerialisedRequest(request));
        return out;
    }
    std::shared_ptr<Request> sentAt(std::size_t i) const {
        std::lock_guard guard(mutex_);
        return i < sent_.size() ? sent_[i] : nullptr;
    }

private:
    const bool withAppId_;
    mutable std::mutex mutex_;  // guards sent_
    mutable std::vector<std::shared_ptr<Request>> sent_;
};

}  // namespace transport_test
