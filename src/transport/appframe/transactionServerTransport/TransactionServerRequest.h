#pragma once

#include <memory>

#include "src/transport/appframe/ServerRequest.h"

class ByteBuffer;
class Request;

// The gateway's server request: the application id that receives it, whether it goes with the
// frame flag "once", and the body sent.
class TransactionServerRequest : public ServerRequest,
                                 public std::enable_shared_from_this<TransactionServerRequest> {
public:
    // The server type of the gateway transport.
    static constexpr const char* TYPE_NAME = "TrSv";

    static std::shared_ptr<TransactionServerRequest> createTransactionServerRequest(
        std::shared_ptr<const Request> request, int appId, std::shared_ptr<const ByteBuffer> body);
    static std::shared_ptr<TransactionServerRequest> createOnceTransactionServerRequest(
        std::shared_ptr<const Request> request, int appId, std::shared_ptr<const ByteBuffer> body);
    // A new buffer (capacity 64) holding the decimal text of `first` and "|".
    static std::shared_ptr<ByteBuffer> createByteBuffer(int first);

    TransactionServerRequest(std::shared_ptr<const Request> request, int appId, bool once,
                             std::shared_ptr<const ByteBuffer> body);
    ~TransactionServerRequest() override;

    // The body (never null: an absent body is an empty one).
    virtual std::shared_ptr<const ByteBuffer> serialise() const;
    virtual int getAppId() const;
    virtual bool flagOnce() const;

private:
    int appId_;
    bool once_;
    std::shared_ptr<const ByteBuffer> body_;
};
