#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

class ByteBuffer;
class Request;
class Response;
class ServerRequest;
class TransactionManager;
class TransactionRequest;
class TransactionResult;

// The transport under one transaction manager, named by its server type ("TrSv" for the gateway).
// The manager owns it. Replies and failures go back through processResponse/processResponseError,
// which find the manager by server type (not through the stored pointer), so a reply that arrives
// after the managers were deleted (log-off) is dropped.
//
// Implementations that override one getServerRequest overload should bring the other into scope
// (`using TransportInterface::getServerRequest;`).
class TransportInterface {
public:
    explicit TransportInterface(const std::string& serverType);
    virtual ~TransportInterface();
    TransportInterface(const TransportInterface&) = delete;
    TransportInterface& operator=(const TransportInterface&) = delete;

    // Stores / clears the manager this transport serves.
    virtual void startTransportInterface(TransactionManager& manager);
    virtual void stopTransportInterface();
    // Hands the transaction to the stored manager's startTransaction on the calling thread; false
    // when no manager is stored.
    virtual bool postTransactionRequest(std::shared_ptr<TransactionRequest> transaction);

    // Sends the request's server request; the reply or failure comes back through processResponse
    // or processResponseError (possibly on the calling thread, before send returns).
    virtual void send(std::shared_ptr<Request> request) const = 0;
    // The request's identity text: equal for requests the server would answer alike.
    virtual std::string getSerialisedRequest(std::shared_ptr<const Request> request) const = 0;
    // The body to store for a persistent request.
    virtual std::shared_ptr<const ByteBuffer> getSerialisedRequestBlob(std::shared_ptr<const Request> request) const = 0;
    // The key of the response cache and of the persistent queue; by default the identity text.
    virtual std::string getRequestKey(std::shared_ptr<const Request> request) const;
    virtual std::shared_ptr<const ServerRequest> getServerRequest(std::shared_ptr<const Request> request) const = 0;
    // Lets the response parse a payload (the cache re-parses stored payloads through it).
    virtual void initResponseWithPayload(std::shared_ptr<Response> response, const void* data,
                                         std::size_t length) const = 0;
    // What besides the body is needed to rebuild the server request of a persistent request.
    virtual std::string getPersistentServerRequestData(std::shared_ptr<const Request> request) const = 0;
    // Rebuilds a server request from stored data.
    virtual std::shared_ptr<const ServerRequest> getServerRequest(std::shared_ptr<const Request> request,
                                                                  std::shared_ptr<const ByteBuffer> body,
                                                                  const std::string& persistentData) const = 0;

    const std::string& getServerType() const { return serverType_; }

    // A reply for the request: passed to the manager registered under this server type.
    void processResponse(std::shared_ptr<Request> request, const void* data, std::size_t length) const;
    // A failure result: passed to that manager's notifyTransactionFinished.
    void processResponseError(std::shared_ptr<TransactionResult> result) const;

    // The same, for callbacks that must not refer to the transport object itself (it may be
    // deleted with its manager before a late reply arrives): only the server type is needed.
    static void processResponse(const std::string& serverType, std::shared_ptr<Request> request, const void* data,
                                std::size_t length);
    static void processResponseError(const std::string& serverType, std::shared_ptr<TransactionResult> result);

protected:
    // The manager stored by startTransportInterface, null when stopped.
    TransactionManager* getTransactionManager() const { return manager_.load(); }

private:
    std::atomic<TransactionManager*> manager_{nullptr};
    const std::string serverType_;
};
